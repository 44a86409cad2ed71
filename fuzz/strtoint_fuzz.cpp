// Fuzzes the strict text-to-integer conversion of the size cells: it either
// returns the integer the text spells or raises EConvertError, never anything
// else, and never crashes.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/convert.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const int value = StrToInt(text);
        // Whatever was accepted must be the decimal integer it reads as.
        const QString trimmed = text.trimmed();
        bool ok = false;
        const long long back = trimmed.toLongLong(&ok, 10);
        if (!ok || back != value) std::abort();
    } catch (const EConvertError& e) {
        if (std::string(e.what()).empty()) std::abort();
    }
    return 0;
}
