// libFuzzer target: any bytes as the text of an answer field. No crash, no hang, and every result
// in lowest terms with a positive denominator unless its denominator is 0.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "ratcalc/ratcalc.h"

namespace {

// The diagnostic lines would drown the fuzzer's own output.
class NullBuffer : public std::streambuf {
  protected:
    int overflow(int c) override { return c == traits_type::eof() ? 0 : c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

std::size_t noteCount = 0;
void CountNote(const std::string& utf8) {
    if (utf8.empty()) std::abort();
    ++noteCount;
}

bool Sound(const Verylong& v) {
    const std::string& d = v.GetDigits();
    if (d.empty() || static_cast<int>(d.size()) != v.GetLength()) return false;
    for (char c : d) {
        if (c < '0' || c > '9') return false;
    }
    if (d.size() > 1 && d.back() == '0') return false;
    return !(v.IsZero() && v.IsNegative());
}

Verylong ReferenceGcd(Verylong a, Verylong b) {
    a = Abs(a);
    b = Abs(b);
    while (!b.IsZero()) {
        Verylong r = a % b;
        a = b;
        b = r;
    }
    return a;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static NullBuffer null;
    std::cerr.rdbuf(&null);
    SetNoteSink(&CountNote);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The exact bytes, with no terminator after them, so that a read past the
    // end is caught; a NUL among them is one more character of the text.
    noteCount = 0;
    const Rational r =
        EvaluateExpression(std::string_view(reinterpret_cast<const char*>(data), size));
    const Verylong& n = r.Numerator();
    const Verylong& d = r.Denominator();
    if (!Sound(n) || !Sound(d)) std::abort();
    if (!d.IsZero()) {
        if (d.IsNegative()) std::abort();
        if (!ReferenceGcd(n, d).IsOne()) std::abort();
        if (n.GetLength() > EvalMaxDigits || d.GetLength() > EvalMaxDigits) std::abort();
    }
    // One note per character read at most, plus one for a bound: no flood.
    if (noteCount > size + 1) std::abort();
    (void)ToDouble(r);
    (void)ToString(r);
    return 0;
}
