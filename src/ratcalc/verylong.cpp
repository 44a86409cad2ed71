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

inline int Dig(char c) { return c - '0'; }
inline char Chr(int d) { return static_cast<char>('0' + d); }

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

bool FitsU64(const std::string& s) { return s.size() <= 18; }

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

// Schoolbook multiplication: the column sums are gathered first and carried once at the end.
std::string MulMag(const std::string& a, const std::string& b) {
    if ((a.size() == 1 && a[0] == '0') || (b.size() == 1 && b[0] == '0')) return "0";
    if (a.size() + b.size() <= 19) {  // the product fits 64 bits
        return FromU64(ToU64(a) * ToU64(b));
    }
    const std::string& outer = a.size() >= b.size() ? b : a;
    const std::string& inner = a.size() >= b.size() ? a : b;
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

// Long division of magnitudes, v not zero. Each quotient digit is found by subtracting v from the
// running remainder in place, at most nine times. Divisors of up to 18 digits take one pass with
// machine division instead.
void DivModMag(const std::string& u, const std::string& v, std::string* q, std::string* r) {
    if (CompareMag(u, v) < 0) {
        if (q) *q = "0";
        if (r) *r = u;
        return;
    }
    if (FitsU64(v)) {
        const std::uint64_t d = ToU64(v);
        std::uint64_t rem = 0;
        if (q) q->assign(u.size(), '0');
        for (std::size_t i = u.size(); i-- > 0;) {
            rem = rem * 10 + static_cast<std::uint64_t>(Dig(u[i]));
            if (q) (*q)[i] = Chr(static_cast<int>(rem / d));
            rem %= d;
        }
        if (q) Trim(*q);
        if (r) *r = FromU64(rem);
        return;
    }
    const std::size_t lu = u.size();
    const std::size_t lv = v.size();
    std::string rem = u;
    rem.push_back('0');  // room for the window's top digit
    if (q) q->assign(lu - lv + 1, '0');
    for (std::size_t k = lu - lv + 1; k-- > 0;) {
        char* w = rem.data() + k;  // window w[0..lv], least significant first
        int d = 0;
        for (;;) {
            // Is the window at least v?
            bool ge = w[lv] != '0';
            if (!ge) {
                int c = 0;
                for (std::size_t j = lv; j-- > 0;) {
                    if (w[j] != v[j]) {
                        c = w[j] < v[j] ? -1 : 1;
                        break;
                    }
                }
                ge = c >= 0;
            }
            if (!ge) break;
            int borrow = 0;
            for (std::size_t j = 0; j < lv; ++j) {
                int x = Dig(w[j]) - Dig(v[j]) - borrow;
                borrow = x < 0;
                w[j] = Chr(x + 10 * borrow);
            }
            w[lv] = Chr(Dig(w[lv]) - borrow);
            ++d;
        }
        if (q) (*q)[k] = Chr(d);
    }
    if (q) Trim(*q);
    if (r) {
        rem.resize(lv);
        Trim(rem);
        *r = std::move(rem);
    }
}

void ReportDivisionByZero() { std::cerr << "Error : division by zero" << std::endl; }

bool IsZeroMag(const std::string& s) { return s.size() == 1 && s[0] == '0'; }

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
    return c > 32 && c < 127 && !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                                  (c >= 'A' && c <= 'Z'));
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

bool operator!=(const Verylong& a, const Verylong& b) { return !(a == b); }

bool operator<(const Verylong& a, const Verylong& b) {
    if (a.negative && !b.negative) return true;
    if (b.negative && !a.negative) return false;
    const int c = CompareMag(a.vlstr, b.vlstr);
    if (c == 0) return false;
    return a.negative ? c > 0 : c < 0;
}

bool operator>(const Verylong& a, const Verylong& b) { return !(a < b) && !(a == b); }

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
