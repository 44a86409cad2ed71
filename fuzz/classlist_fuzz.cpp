// libFuzzer target: any bytes as a teacher's class list, read as --assign,
// --verify --class and --grade --class read it. No crash and no hang; a list
// that is taken keeps its bounds (rows, the length of a name); every one of
// its students gets a code that reads back to its variant and seed.
#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/csv.h"
#include "model/classlist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const std::optional<TCsvTable> table = ReadClassList(bytes, &error);
    if (!table) {
        if (error.isEmpty() && !bytes.isEmpty()) std::abort();
        return 0;
    }
    if (table->Rows.size() > kMostClassRows) std::abort();
    const int name = table->Column(QStringLiteral("name"));
    const int group = table->Column(QStringLiteral("group"));
    std::vector<TClassMember> members;
    for (const QStringList& row : table->Rows) {
        if (row.size() < table->Header.size()) std::abort();
        if (name < 0) continue;
        if (row[name].size() > kLongestClassName) std::abort();
        const QString n = row[name].simplified();
        if (n.isEmpty()) continue;
        members.push_back(
            {n.toStdString(), group < 0 ? std::string() : row[group].simplified().toStdString()});
    }
    const std::vector<TAssigned> assigned = AssignClass(members, "2026-12-01");
    if (assigned.size() != members.size()) std::abort();
    for (const TAssigned& a : assigned) {
        const std::string key = IdentityKey(a.Name);
        const std::optional<TCodeContent> code = ReadCode(a.Code, key);
        if (!code || code->Variant != a.Variant || code->Seed != a.Seed) std::abort();
    }
    return 0;
}
