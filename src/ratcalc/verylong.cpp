#include "ratcalc/verylong.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <utility>
#include <vector>

// The digits stay decimal characters, least significant first, as the rest of the unit expects;
// but every loop below works on one buffer per result instead of building a new value for each
// digit, so that a number of a few thousand digits costs milliseconds, not seconds.

const Verylong Zero("0");
const Verylong One("1");
const Verylong Two("2");

namespace {

inline int Dig(char c) {
    return c - '0';
}
inline char Chr(int d) {
    return static_cast<char>('0' + d);
}

// Drops high-order zero digits, keeping at least one digit.
void Trim(std::string& s) {
    std::size_t n = s.size();
    while (n > 1 && s[n - 1] == '0') --n;
    s.resize(n == 0 ? 1 : n, '0');
}

// Order of two magnitudes: -1, 0 or 1.
int CompareMag(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i]) {
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
        }
    }
    return 0;
}

std::string AddMag(const std::string& a, const std::string& b) {
    const std::string& l = a.size() >= b.size() ? a : b;
    const std::string& s = a.size() >= b.size() ? b : a;
    std::string r(l.size() + 1, '0');
    int carry = 0;
    std::size_t i = 0;
    for (; i < s.size(); ++i) {
        int v = Dig(l[i]) + Dig(s[i]) + carry;
        carry = v >= 10;
        r[i] = Chr(v - 10 * carry);
    }
    for (; i < l.size(); ++i) {
        int v = Dig(l[i]) + carry;
        carry = v >= 10;
        r[i] = Chr(v - 10 * carry);
    }
    if (carry) {
        r[l.size()] = '1';
    } else {
        r.pop_back();
    }
    return r;
}

// a - b for magnitudes with a >= b.
std::string SubMag(const std::string& a, const std::string& b) {
    std::string r = a;
    int borrow = 0;
    std::size_t i = 0;
    for (; i < b.size(); ++i) {
        int v = Dig(r[i]) - Dig(b[i]) - borrow;
        borrow = v < 0;
        r[i] = Chr(v + 10 * borrow);
    }
    for (; borrow && i < r.size(); ++i) {
        int v = Dig(r[i]) - borrow;
        borrow = v < 0;
        r[i] = Chr(v + 10 * borrow);
    }
    Trim(r);
    return r;
}

bool FitsU64(const std::string& s) {
    return s.size() <= 18;
}

std::uint64_t ToU64(const std::string& s) {
    std::uint64_t v = 0;
    for (std::size_t i = s.size(); i-- > 0;) v = v * 10 + static_cast<std::uint64_t>(Dig(s[i]));
    return v;
}

std::string FromU64(std::uint64_t v) {
    std::string r;
    do {
        r.push_back(Chr(static_cast<int>(v % 10)));
        v /= 10;
    } while (v != 0);
    return r;
}

// Long divisors are divided in base 10^9: the digit text is grouped into limbs of nine digits,
// divided limb by limb (each quotient limb estimated from the two top limbs and corrected at most
// twice), and the results are written back as digit text. Compared with subtracting the divisor
// digit by digit up to nine times per quotient digit this is some hundred times faster, and the
// common divisors of long fractions, which are long divisions in a loop, depend on it.
using Limbs = std::vector<std::uint32_t>;  // least significant limb first, no high zero limb
constexpr std::uint64_t kBase = 1000000000;

Limbs ToLimbs(const std::string& s) {
    Limbs r((s.size() + 8) / 9, 0);
    for (std::size_t i = 0; i < r.size(); ++i) {
        const std::size_t lo = 9 * i;
        const std::size_t hi = std::min(s.size(), lo + 9);
        std::uint32_t v = 0;
        for (std::size_t k = hi; k-- > lo;) v = v * 10 + static_cast<std::uint32_t>(Dig(s[k]));
        r[i] = v;
    }
    return r;
}

std::string FromLimbs(const Limbs& l) {
    std::string r(l.size() * 9, '0');
    for (std::size_t i = 0; i < l.size(); ++i) {
        std::uint32_t v = l[i];
        for (std::size_t k = 0; k < 9 && v != 0; ++k) {
            r[9 * i + k] = Chr(static_cast<int>(v % 10));
            v /= 10;
        }
    }
    Trim(r);
    return r;
}

void TrimLimbs(Limbs& l) {
    while (l.size() > 1 && l.back() == 0) l.pop_back();
}

bool IsZeroLimbs(const Limbs& l) {
    return l.size() == 1 && l[0] == 0;
}

int CompareLimbs(const Limbs& a, const Limbs& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

// u divided by a one-limb divisor d in place; the remainder is returned.
std::uint32_t DivSmall(Limbs& u, std::uint32_t d) {
    std::uint64_t rem = 0;
    for (std::size_t i = u.size(); i-- > 0;) {
        const std::uint64_t cur = rem * kBase + u[i];
        u[i] = static_cast<std::uint32_t>(cur / d);
        rem = cur % d;
    }
    TrimLimbs(u);
    return static_cast<std::uint32_t>(rem);
}

// The digit text u modulo d (d not zero), nine digits at a time from the most significant.
std::uint32_t ModSmall(const std::string& u, std::uint32_t d) {
    static constexpr std::uint64_t kPow10[] = {1,      10,      100,      1000,      10000,
                                               100000, 1000000, 10000000, 100000000, kBase};
    std::uint64_t rem = 0;
    std::uint64_t chunk = 0;
    int count = 0;
    for (std::size_t i = u.size(); i-- > 0;) {
        chunk = chunk * 10 + static_cast<std::uint64_t>(Dig(u[i]));
        if (++count == 9 || i == 0) {
            rem = (rem * kPow10[count] + chunk) % d;
            chunk = 0;
            count = 0;
        }
    }
    return static_cast<std::uint32_t>(rem);
}

// u = q * v + r with 0 <= r < v, for v of two limbs or more (schoolbook division with the
// quotient limb estimated from the top limbs after scaling v so that its top limb is at least
// half the base). Either output may be null.
void DivModLimbs(const Limbs& u, const Limbs& v, Limbs* q, Limbs* r) {
    if (CompareLimbs(u, v) < 0) {
        if (q) *q = Limbs{0};
        if (r) *r = u;
        return;
    }
    const std::size_t n = v.size();
    const std::size_t m = u.size() - n;
    const std::uint64_t scale = kBase / (static_cast<std::uint64_t>(v[n - 1]) + 1);
    Limbs un(u.size() + 1);
    Limbs vn(n);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < u.size(); ++i) {
        const std::uint64_t p = u[i] * scale + carry;
        un[i] = static_cast<std::uint32_t>(p % kBase);
        carry = p / kBase;
    }
    un[u.size()] = static_cast<std::uint32_t>(carry);
    carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t p = v[i] * scale + carry;
        vn[i] = static_cast<std::uint32_t>(p % kBase);
        carry = p / kBase;
    }
    if (q) q->assign(m + 1, 0);
    const std::uint64_t top = vn[n - 1];
    const std::uint64_t next = vn[n - 2];
    for (std::size_t j = m + 1; j-- > 0;) {
        const std::uint64_t num = un[j + n] * kBase + un[j + n - 1];
        std::uint64_t qhat = num / top;
        std::uint64_t rhat = num % top;
        while (qhat >= kBase || qhat * next > rhat * kBase + un[j + n - 2]) {
            --qhat;
            rhat += top;
            if (rhat >= kBase) break;
        }
        // un[j .. j+n] -= qhat * vn
        std::int64_t borrow = 0;
        carry = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t p = qhat * vn[i] + carry;
            carry = p / kBase;
            std::int64_t t = static_cast<std::int64_t>(un[i + j]) -
                             static_cast<std::int64_t>(p % kBase) - borrow;
            borrow = t < 0;
            if (t < 0) t += static_cast<std::int64_t>(kBase);
            un[i + j] = static_cast<std::uint32_t>(t);
        }
        std::int64_t t =
            static_cast<std::int64_t>(un[j + n]) - static_cast<std::int64_t>(carry) - borrow;
        if (t < 0) {  // the estimate was one too large: add vn back
            --qhat;
            std::uint64_t c = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const std::uint64_t s = static_cast<std::uint64_t>(un[i + j]) + vn[i] + c;
                un[i + j] = static_cast<std::uint32_t>(s % kBase);
                c = s / kBase;
            }
            t += static_cast<std::int64_t>(c);
        }
        un[j + n] = static_cast<std::uint32_t>(t);
        if (q) (*q)[j] = static_cast<std::uint32_t>(qhat);
    }
    if (q) TrimLimbs(*q);
    if (r) {
        r->assign(n, 0);
        std::uint64_t rem = 0;
        for (std::size_t i = n; i-- > 0;) {
            const std::uint64_t cur = rem * kBase + un[i];
            (*r)[i] = static_cast<std::uint32_t>(cur / scale);
            rem = cur % scale;
        }
        TrimLimbs(*r);
    }
}

// Schoolbook multiplication of limbs, one row per limb of a with its carry run at once.
Limbs MulLimbs(const Limbs& a, const Limbs& b) {
    Limbs r(a.size() + b.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::uint64_t x = a[i];
        if (x == 0) continue;
        std::uint64_t carry = 0;
        std::uint32_t* row = r.data() + i;
        for (std::size_t j = 0; j < b.size(); ++j) {
            const std::uint64_t t = row[j] + x * b[j] + carry;  // below 10^18 + 2 * 10^9
            row[j] = static_cast<std::uint32_t>(t % kBase);
            carry = t / kBase;
        }
        row[b.size()] = static_cast<std::uint32_t>(carry);
    }
    TrimLimbs(r);
    return r;
}

// Schoolbook multiplication. Short factors: digit by digit, the column sums gathered first and
// carried once at the end. When both are long, nine digits at a time through the limbs, some ten
// times faster for factors of a thousand digits.
std::string MulMag(const std::string& a, const std::string& b) {
    if ((a.size() == 1 && a[0] == '0') || (b.size() == 1 && b[0] == '0')) return "0";
    if (a.size() + b.size() <= 19) {  // the product fits 64 bits
        return FromU64(ToU64(a) * ToU64(b));
    }
    const std::string& outer = a.size() >= b.size() ? b : a;
    const std::string& inner = a.size() >= b.size() ? a : b;
    if (outer.size() == 1 && outer[0] == '1') return inner;
    if (outer.size() <= 9) {
        // A factor of one limb: a single pass with its carry over the digits of the other.
        const std::uint64_t m = ToU64(outer);
        std::string r(inner.size() + outer.size(), '0');
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < inner.size(); ++i) {
            const std::uint64_t t = m * static_cast<std::uint64_t>(Dig(inner[i])) + carry;
            r[i] = Chr(static_cast<int>(t % 10));
            carry = t / 10;
        }
        for (std::size_t i = inner.size(); carry != 0; ++i) {
            r[i] = Chr(static_cast<int>(carry % 10));
            carry /= 10;
        }
        Trim(r);
        return r;
    }
    if (outer.size() >= 60) return FromLimbs(MulLimbs(ToLimbs(a), ToLimbs(b)));
    // A column gathers at most 81 per digit of the shorter factor, far below 2^32 for any size
    // that fits in memory as text.
    std::vector<std::uint32_t> acc(a.size() + b.size(), 0);
    const std::size_t n = inner.size();
    std::vector<std::uint8_t> in(n);
    for (std::size_t j = 0; j < n; ++j) in[j] = static_cast<std::uint8_t>(Dig(inner[j]));
    for (std::size_t i = 0; i < outer.size(); ++i) {
        const std::uint32_t d = static_cast<std::uint32_t>(Dig(outer[i]));
        if (d == 0) continue;
        std::uint32_t* col = acc.data() + i;
        for (std::size_t j = 0; j < n; ++j) col[j] += d * in[j];
    }
    std::string r(acc.size(), '0');
    std::uint64_t carry = 0;
    for (std::size_t k = 0; k < acc.size(); ++k) {
        std::uint64_t t = acc[k] + carry;
        r[k] = Chr(static_cast<int>(t % 10));
        carry = t / 10;
    }
    Trim(r);
    return r;
}

// Long division of magnitudes, v not zero, through the limbs unless both fit 64 bits.
void DivModMag(const std::string& u, const std::string& v, std::string* q, std::string* r) {
    if (CompareMag(u, v) < 0) {
        if (q) q->assign(1, '0');  // assign, not = "0": GCC 12 warns falsely on the literal
        if (r) *r = u;
        return;
    }
    if (FitsU64(u)) {  // both fit 64 bits: one machine division
        const std::uint64_t x = ToU64(u);
        const std::uint64_t d = ToU64(v);
        if (q) *q = FromU64(x / d);
        if (r) *r = FromU64(x % d);
        return;
    }
    if (v.size() <= 9 && q == nullptr) {  // a remainder alone needs no quotient text
        if (r) *r = FromU64(ModSmall(u, static_cast<std::uint32_t>(ToU64(v))));
        return;
    }
    if (v.size() <= 9) {  // one limb: one machine division per nine digits
        Limbs lq = ToLimbs(u);
        const std::uint32_t rem = DivSmall(lq, static_cast<std::uint32_t>(ToU64(v)));
        if (q) *q = FromLimbs(lq);
        if (r) *r = FromU64(rem);
        return;
    }
    Limbs lq;
    Limbs lr;
    DivModLimbs(ToLimbs(u), ToLimbs(v), q ? &lq : nullptr, r ? &lr : nullptr);
    if (q) *q = FromLimbs(lq);
    if (r) *r = FromLimbs(lr);
}

// Euclid's remainder loop on the limbs of two magnitudes: while b is not zero, (a, b) becomes
// (b, a mod b). Once both fit 64 bits it goes on in machine integers.
std::string GcdMag(const std::string& x, const std::string& y) {
    // A short one (a common case: a long denominator and a small one) takes one pass over the
    // digits of the long one, without limbs.
    const std::string& longer = x.size() >= y.size() ? x : y;
    const std::string& shorter = x.size() >= y.size() ? y : x;
    if (shorter.size() <= 9 && !(shorter.size() == 1 && shorter[0] == '0')) {
        std::uint64_t s = ToU64(shorter);
        std::uint64_t t = ModSmall(longer, static_cast<std::uint32_t>(s));
        while (t != 0) {
            const std::uint64_t m = s % t;
            s = t;
            t = m;
        }
        return FromU64(s);
    }
    Limbs a = ToLimbs(x);
    Limbs b = ToLimbs(y);
    Limbs r;
    while (!IsZeroLimbs(b)) {
        if (a.size() <= 2 && b.size() <= 2) {
            std::uint64_t s = a[0] + (a.size() > 1 ? a[1] * kBase : 0);
            std::uint64_t t = b[0] + (b.size() > 1 ? b[1] * kBase : 0);
            while (t != 0) {
                const std::uint64_t m = s % t;
                s = t;
                t = m;
            }
            return FromU64(s);
        }
        if (b.size() == 1) {
            r.assign(1, DivSmall(a, b[0]));
        } else {
            DivModLimbs(a, b, nullptr, &r);
        }
        a.swap(b);
        b.swap(r);
    }
    return FromLimbs(a);
}

void ReportDivisionByZero() {
    std::cerr << "Error : division by zero" << std::endl;
}

bool IsZeroMag(const std::string& s) {
    return s.size() == 1 && s[0] == '0';
}

// Halves a magnitude in place and tells whether it was odd.
bool HalveMag(std::string& s) {
    int rem = 0;
    for (std::size_t i = s.size(); i-- > 0;) {
        int cur = rem * 10 + Dig(s[i]);
        s[i] = Chr(cur / 2);
        rem = cur % 2;
    }
    Trim(s);
    return rem != 0;
}

bool IsPunctAscii(unsigned char c) {
    return c > 32 && c < 127 &&
           !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
}

}  // namespace

Verylong::Verylong() : vlstr("0"), length(1), negative(0) {}

Verylong::Verylong(const char* text) : vlstr("0"), length(1), negative(0) {
    if (text == nullptr) return;
    const char* p = text;
    int neg = *p == '-';
    if (IsPunctAscii(static_cast<unsigned char>(*p))) ++p;
    while (*p == '0') ++p;
    const char* start = p;
    while (*p >= '0' && *p <= '9') ++p;
    if (p == start) return;  // no significant digit: zero, never negative
    vlstr.assign(std::make_reverse_iterator(p), std::make_reverse_iterator(start));
    length = static_cast<int>(vlstr.size());
    negative = neg;
}

Verylong::Verylong(const std::string& text) : Verylong(text.c_str()) {}

Verylong::Verylong(int n) : negative(n < 0) {
    long long m = n;
    if (m < 0) m = -m;
    vlstr = FromU64(static_cast<std::uint64_t>(m));
    length = static_cast<int>(vlstr.size());
}

Verylong::Verylong(std::string digits, int neg) : vlstr(std::move(digits)) {
    length = static_cast<int>(vlstr.size());
    negative = (neg && !IsZeroMag(vlstr)) ? 1 : 0;
}

Verylong::Verylong(Verylong&& other) noexcept
    : vlstr(std::move(other.vlstr)), length(other.length), negative(other.negative) {
    // A moved-from value stays a valid zero.
    other.vlstr.assign(1, '0');
    other.length = 1;
    other.negative = 0;
}

Verylong& Verylong::operator=(Verylong&& other) noexcept {
    if (this != &other) {
        vlstr.swap(other.vlstr);
        std::swap(length, other.length);
        std::swap(negative, other.negative);
    }
    return *this;
}

Verylong Verylong::operator-() const {
    Verylong r(*this);
    if (!r.IsZero()) r.negative = negative ? 0 : 1;
    return r;
}

Verylong Verylong::operator/=(const Verylong& divisor) {
    *this = *this / divisor;
    return *this;
}

Verylong operator+(const Verylong& a, const Verylong& b) {
    if (a.negative == b.negative) return Verylong(AddMag(a.vlstr, b.vlstr), a.negative);
    const int c = CompareMag(a.vlstr, b.vlstr);
    if (c == 0) return Verylong();
    if (c > 0) return Verylong(SubMag(a.vlstr, b.vlstr), a.negative);
    return Verylong(SubMag(b.vlstr, a.vlstr), b.negative);
}

Verylong operator-(const Verylong& a, const Verylong& b) {
    if (a.negative != b.negative) return Verylong(AddMag(a.vlstr, b.vlstr), a.negative);
    const int c = CompareMag(a.vlstr, b.vlstr);
    if (c == 0) return Verylong();
    if (c > 0) return Verylong(SubMag(a.vlstr, b.vlstr), a.negative);
    return Verylong(SubMag(b.vlstr, a.vlstr), a.negative ? 0 : 1);
}

Verylong operator*(const Verylong& a, const Verylong& b) {
    return Verylong(MulMag(a.vlstr, b.vlstr), a.negative != b.negative);
}

Verylong operator/(const Verylong& u, const Verylong& v) {
    if (v.IsZero()) {
        ReportDivisionByZero();
        return Verylong();
    }
    std::string q;
    DivModMag(u.vlstr, v.vlstr, &q, nullptr);
    return Verylong(std::move(q), u.negative != v.negative);
}

Verylong operator%(const Verylong& u, const Verylong& v) {
    if (v.IsZero()) {
        ReportDivisionByZero();
        return u;
    }
    std::string r;
    DivModMag(u.vlstr, v.vlstr, nullptr, &r);
    return Verylong(std::move(r), u.negative);
}

bool operator==(const Verylong& a, const Verylong& b) {
    return a.negative == b.negative && a.vlstr == b.vlstr;
}

bool operator!=(const Verylong& a, const Verylong& b) {
    return !(a == b);
}

bool operator<(const Verylong& a, const Verylong& b) {
    if (a.negative && !b.negative) return true;
    if (b.negative && !a.negative) return false;
    const int c = CompareMag(a.vlstr, b.vlstr);
    if (c == 0) return false;
    return a.negative ? c > 0 : c < 0;
}

bool operator>(const Verylong& a, const Verylong& b) {
    return !(a < b) && !(a == b);
}

Verylong Abs(const Verylong& v) {
    Verylong r(v);
    r.negative = 0;
    return r;
}

Verylong Pow(const Verylong& base, const Verylong& exponent) {
    // Local constants rather than One and Zero, so that Pow is safe even from another unit's
    // start-up code.
    if (exponent.IsZero()) return Verylong(1);
    if (exponent.negative) return Verylong();
    // Bases 0, 1 and -1 need no loop, however long the exponent.
    if (base.IsZero()) return Verylong();
    if (base.length == 1 && base.vlstr[0] == '1') {
        return Verylong((base.negative && Dig(exponent.vlstr[0]) % 2 == 1) ? -1 : 1);
    }
    Verylong acc(1);
    Verylong run = base;
    if (FitsU64(exponent.vlstr)) {
        std::uint64_t n = ToU64(exponent.vlstr);
        for (;;) {
            if (n & 1) {
                acc = acc * run;
                n >>= 1;
                if (n == 0) return acc;
            } else {
                n >>= 1;
            }
            run = run * run;
        }
    }
    std::string n = exponent.vlstr;
    for (;;) {
        if (HalveMag(n)) {
            acc = acc * run;
            if (IsZeroMag(n)) return acc;
        }
        run = run * run;
    }
}

Verylong Gcd(const Verylong& a, const Verylong& b) {
    return Verylong(GcdMag(a.vlstr, b.vlstr), 0);
}

double ToDouble(const Verylong& v) {
    double p = 1.0;
    double sum = Dig(v.vlstr[0]);
    for (int i = 1; i < v.length; ++i) {
        p *= 10.0;
        const int d = Dig(v.vlstr[static_cast<std::size_t>(i)]);
        // Adding a zero digit changes nothing; skipping it keeps 0 * infinity out of the sum.
        if (d != 0) sum += d * p;
    }
    return v.negative ? -sum : sum;
}

std::string ToString(const Verylong& v) {
    std::string s;
    s.reserve(v.vlstr.size() + 1);
    if (v.negative) s.push_back('-');
    s.append(v.vlstr.rbegin(), v.vlstr.rend());
    return s;
}
