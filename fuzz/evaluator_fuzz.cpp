// libFuzzer target: any bytes as the text of an answer field. No crash, no hang, and every result
// in lowest terms with a positive denominator unless its denominator is 0; the evaluation that
// returns its notes gives the same value and the same notes as the one that files them; a value
// held in machine words is one whose parts fit them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "ratcalc/ratcalc.h"

namespace {

// The diagnostic lines would drown the fuzzer's own output.
class NullBuffer : public std::streambuf {
  protected:
    int overflow(int c) override { return c == traits_type::eof() ? 0 : c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

std::vector<std::string> filed;
void FileNote(const std::string& utf8) {
    if (utf8.empty()) std::abort();
    filed.push_back(utf8);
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
    SetNoteSink(&FileNote);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The exact bytes, with no terminator after them, so that a read past the
    // end is caught; a NUL among them is one more character of the text.
    filed.clear();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Rational r = EvaluateExpression(text);
    const Verylong n = r.GetNumerator();
    const Verylong d = r.GetDenominator();
    if (!Sound(n) || !Sound(d)) std::abort();
    if (!d.IsZero()) {
        if (d.IsNegative()) std::abort();
        if (!ReferenceGcd(n, d).IsOne()) std::abort();
        if (n.GetLength() > EvalMaxDigits || d.GetLength() > EvalMaxDigits) std::abort();
    }
    // One note per character read at most, plus one for a bound: no flood.
    if (filed.size() > size + 1) std::abort();
    const EvalResult silent = EvaluateWithNotes(text);
    if (silent.Notes != filed || ToString(silent.Value) != ToString(r)) std::abort();
    // Held in words exactly when both parts fit them.
    const Verylong limit("9223372036854775807");
    const bool fits = !d.IsZero() && !(Abs(n) > limit) && !(d > limit);
    if (r.IsSmall() != fits) std::abort();
    (void)ToDouble(r);
    (void)ToString(r);
    return 0;
}
