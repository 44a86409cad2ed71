#include "ratcalc/verylong.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <iostream>
#include <utility>
#include <vector>

// The magnitude is a vector of 32-bit limbs, least significant first; the loops that cost the
// most take them two at a time as 64-bit words, with 128-bit products: schoolbook
// multiplication and squaring for short factors and Karatsuba's three half-size products above
// a threshold; long division as Knuth's algorithm D on words (the divisor scaled so that its
// top bit is set, each quotient word estimated from the top two words and corrected at most
// twice, an add-back when the estimate was still one too large); Lehmer's greatest common
// divisor, from the leading 124 bits of long numbers. Decimal text is read nine digits at a time
// and written by division by 10^9; long texts are split in halves at a power of ten both ways, so
// that the conversions ride on the fast multiplication and division.

const Verylong Zero(0);
const Verylong One(1);
const Verylong Two(2);

namespace {

using Limb = Verylong::Limb;
using Wide = std::uint64_t;
using Mag = std::vector<Limb>;
__extension__ typedef unsigned __int128 UWide2;
__extension__ typedef __int128 SWide2;

constexpr Limb kDecimalLimb = 1000000000;  // 10^9, the nine-digit group of the decimal form
// Below these sizes the schoolbook forms are faster (measured by bench/bench_longnumbers).
constexpr std::size_t kKaratsubaLimbs = 100;
constexpr std::size_t kKaratsubaSquareLimbs = 100;
constexpr std::size_t kFromDecimalSplitDigits = 300;
constexpr std::size_t kToDecimalSplitLimbs = 16;
constexpr std::size_t kGcdWideLimbs = 100;

void Trim(Mag& m) {
    while (!m.empty() && m.back() == 0) m.pop_back();
}

std::size_t Significant(const Limb* a, std::size_t n) {
    while (n > 0 && a[n - 1] == 0) --n;
    return n;
}

// Order of two trimmed magnitudes: -1, 0 or 1.
int Compare(const Mag& a, const Mag& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

Mag FromWord(Wide v) {
    Mag m;
    while (v != 0) {
        m.push_back(static_cast<Limb>(v));
        v >>= 32;
    }
    return m;
}

bool ToWord(const Mag& m, Wide& out) {
    if (m.size() > 2) return false;
    out = 0;
    for (std::size_t i = m.size(); i-- > 0;) out = (out << 32) | m[i];
    return true;
}

std::size_t Bits(const Mag& m) {
    if (m.empty()) return 0;
    return 32 * m.size() - static_cast<std::size_t>(__builtin_clz(m.back()));
}

// x[0, nx) += y[0, ny) for ny <= nx; the carry out of x is returned.
Limb AddTo(Limb* x, std::size_t nx, const Limb* y, std::size_t ny) {
    Wide c = 0;
    std::size_t i = 0;
    for (; i < ny; ++i) {
        c += Wide{x[i]} + y[i];
        x[i] = static_cast<Limb>(c);
        c >>= 32;
    }
    for (; c != 0 && i < nx; ++i) {
        c += x[i];
        x[i] = static_cast<Limb>(c);
        c >>= 32;
    }
    return static_cast<Limb>(c);
}

// x[0, nx) -= y[0, ny) for ny <= nx; the borrow out of x is returned.
Limb SubFrom(Limb* x, std::size_t nx, const Limb* y, std::size_t ny) {
    Wide b = 0;
    std::size_t i = 0;
    for (; i < ny; ++i) {
        const Wide t = Wide{x[i]} - y[i] - b;
        x[i] = static_cast<Limb>(t);
        b = (t >> 32) & 1;
    }
    for (; b != 0 && i < nx; ++i) {
        const Wide t = Wide{x[i]} - b;
        x[i] = static_cast<Limb>(t);
        b = (t >> 32) & 1;
    }
    return static_cast<Limb>(b);
}

Mag AddMag(const Mag& a, const Mag& b) {
    const Mag& l = a.size() >= b.size() ? a : b;
    const Mag& s = a.size() >= b.size() ? b : a;
    Mag r(l.size() + 1, 0);
    std::copy(l.begin(), l.end(), r.begin());
    r[l.size()] = AddTo(r.data(), l.size(), s.data(), s.size());
    Trim(r);
    return r;
}

// a - b for a >= b.
Mag SubMag(const Mag& a, const Mag& b) {
    Mag r = a;
    SubFrom(r.data(), r.size(), b.data(), b.size());
    Trim(r);
    return r;
}

// The heavy loops (the schoolbook product, long division) run on 64-bit words, two limbs each:
// a quarter of the products of 32-bit limbs for a product, half the rows for a quotient. The
// words are packed from the limbs on the way in and unpacked on the way out, which costs a
// pass over the operands against the many a product or a quotient makes over them.
using Words = std::vector<Wide>;

// Limb pairs as words, least significant first; an odd last limb makes a word of its own.
void Pack(Wide* w, const Limb* a, std::size_t n) {
    for (std::size_t i = 0; i + 1 < n; i += 2) w[i / 2] = Wide{a[i]} | (Wide{a[i + 1]} << 32);
    if (n % 2 != 0) w[n / 2] = a[n - 1];
}

// The first n limbs of the words.
void Unpack(Limb* r, const Wide* w, std::size_t n) {
    for (std::size_t i = 0; i + 1 < n; i += 2) {
        r[i] = static_cast<Limb>(w[i / 2]);
        r[i + 1] = static_cast<Limb>(w[i / 2] >> 32);
    }
    if (n % 2 != 0) r[n - 1] = static_cast<Limb>(w[n / 2]);
}

// r[0, na + nb) = a * b, one row per word of a with its carry run at once.
void MulSchool(Limb* r, const Limb* a, std::size_t na, const Limb* b, std::size_t nb) {
    const std::size_t wa = (na + 1) / 2;
    const std::size_t wb = (nb + 1) / 2;
    // The words of both factors and of the product; the leaves of a Karatsuba product are
    // small enough for the stack.
    constexpr std::size_t kOnStack = 256;
    Wide stack[kOnStack];
    Words heap;
    Wide* x = stack;
    if (2 * (wa + wb) > kOnStack) {
        heap.resize(2 * (wa + wb));
        x = heap.data();
    }
    Wide* y = x + wa;
    Wide* z = y + wb;
    Pack(x, a, na);
    Pack(y, b, nb);
    std::fill(z, z + wa + wb, 0);
    for (std::size_t i = 0; i < wa; ++i) {
        const Wide f = x[i];
        if (f == 0) continue;
        Wide c = 0;
        Wide* row = z + i;
        for (std::size_t j = 0; j < wb; ++j) {
            // at most (2^64 - 1)^2 + 2 (2^64 - 1) = 2^128 - 1
            const UWide2 t = static_cast<UWide2>(f) * y[j] + row[j] + c;
            row[j] = static_cast<Wide>(t);
            c = static_cast<Wide>(t >> 64);
        }
        row[wb] = c;
    }
    // The product has na + nb limbs: the words above them are zero.
    Unpack(r, z, na + nb);
}

// r[0, na + nb) = a * b; r overlaps neither factor.
void Mul(Limb* r, const Limb* a, std::size_t na, const Limb* b, std::size_t nb) {
    if (na < nb) {
        std::swap(a, b);
        std::swap(na, nb);
    }
    if (nb < kKaratsubaLimbs) {
        MulSchool(r, b, nb, a, na);  // one row per limb of the shorter factor
        return;
    }
    if (na >= 2 * nb) {
        // A long factor by a short one: slices of the long one as long as the short one.
        std::fill(r, r + na + nb, 0);
        Mag t(2 * nb);
        for (std::size_t i = 0; i < na; i += nb) {
            const std::size_t len = std::min(nb, na - i);
            Mul(t.data(), a + i, len, b, nb);
            AddTo(r + i, na + nb - i, t.data(), len + nb);
        }
        return;
    }
    // a = a1 B^h + a0, b = b1 B^h + b0 with h < nb: a b = z2 B^2h + z1 B^h + z0 where
    // z1 = (a0 + a1)(b0 + b1) - z0 - z2.
    const std::size_t h = na / 2;
    const std::size_t na1 = na - h;
    const std::size_t nb1 = nb - h;
    Mul(r, a, h, b, h);                      // z0 in r[0, 2h)
    Mul(r + 2 * h, a + h, na1, b + h, nb1);  // z2 in r[2h, na + nb)
    Mag sa(na1 + 1, 0);
    std::copy(a + h, a + na, sa.begin());
    sa[na1] = AddTo(sa.data(), na1, a, h);
    const std::size_t nsb = std::max(h, nb1);
    Mag sb(nsb + 1, 0);
    if (nb1 >= h) {
        std::copy(b + h, b + nb, sb.begin());
        sb[nsb] = AddTo(sb.data(), nsb, b, h);
    } else {
        std::copy(b, b + h, sb.begin());
        sb[nsb] = AddTo(sb.data(), nsb, b + h, nb1);
    }
    Mag z1(sa.size() + sb.size());
    Mul(z1.data(), sa.data(), Significant(sa.data(), sa.size()), sb.data(),
        Significant(sb.data(), sb.size()));
    // A factor with no significant limb leaves its part of z1 unwritten.
    const std::size_t written =
        Significant(sa.data(), sa.size()) + Significant(sb.data(), sb.size());
    std::fill(z1.begin() + static_cast<std::ptrdiff_t>(written), z1.end(), 0);
    SubFrom(z1.data(), z1.size(), r, 2 * h);
    SubFrom(z1.data(), z1.size(), r + 2 * h, na1 + nb1);
    AddTo(r + h, na + nb - h, z1.data(), Significant(z1.data(), z1.size()));
}

// r[0, 2n) = a^2 on words: each cross product once, doubled, and the squares of the words
// added.
void SqrSchool(Limb* r, const Limb* a, std::size_t n) {
    const std::size_t w = (n + 1) / 2;
    constexpr std::size_t kOnStack = 192;
    Wide stack[kOnStack];
    Words heap;
    Wide* x = stack;
    if (3 * w > kOnStack) {
        heap.resize(3 * w);
        x = heap.data();
    }
    Wide* z = x + w;
    Pack(x, a, n);
    std::fill(z, z + 2 * w, 0);
    for (std::size_t i = 0; i + 1 < w; ++i) {
        const Wide f = x[i];
        if (f == 0) continue;
        Wide c = 0;
        for (std::size_t j = i + 1; j < w; ++j) {
            const UWide2 t = static_cast<UWide2>(f) * x[j] + z[i + j] + c;
            z[i + j] = static_cast<Wide>(t);
            c = static_cast<Wide>(t >> 64);
        }
        z[i + w] = c;
    }
    // The cross products are below half of B^2w, so their double fits.
    Wide top = 0;
    for (std::size_t k = 0; k < 2 * w; ++k) {
        const Wide v = z[k];
        z[k] = (v << 1) | top;
        top = v >> 63;
    }
    Wide c = 0;
    for (std::size_t i = 0; i < w; ++i) {
        const UWide2 sq = static_cast<UWide2>(x[i]) * x[i];
        UWide2 t = static_cast<UWide2>(z[2 * i]) + static_cast<Wide>(sq) + c;
        z[2 * i] = static_cast<Wide>(t);
        t = static_cast<UWide2>(z[2 * i + 1]) + static_cast<Wide>(sq >> 64) + (t >> 64);
        z[2 * i + 1] = static_cast<Wide>(t);
        c = static_cast<Wide>(t >> 64);
    }
    Unpack(r, z, 2 * n);
}

// r[0, 2n) = a^2; a = a1 B^h + a0 gives z1 = (a0 + a1)^2 - a0^2 - a1^2 above the threshold.
void Sqr(Limb* r, const Limb* a, std::size_t n) {
    if (n < kKaratsubaSquareLimbs) {
        SqrSchool(r, a, n);
        return;
    }
    const std::size_t h = n / 2;
    const std::size_t n1 = n - h;
    Sqr(r, a, h);
    Sqr(r + 2 * h, a + h, n1);
    Mag sum(n1 + 1, 0);
    std::copy(a + h, a + n, sum.begin());
    sum[n1] = AddTo(sum.data(), n1, a, h);
    const std::size_t ns = Significant(sum.data(), sum.size());
    Mag z1(2 * (n1 + 1), 0);
    Sqr(z1.data(), sum.data(), ns);
    SubFrom(z1.data(), z1.size(), r, 2 * h);
    SubFrom(z1.data(), z1.size(), r + 2 * h, 2 * n1);
    AddTo(r + h, 2 * n - h, z1.data(), Significant(z1.data(), z1.size()));
}

Mag MulMag(const Mag& a, const Mag& b) {
    if (a.empty() || b.empty()) return Mag();
    if (&a == &b) {  // a square: half the products
        Mag r(2 * a.size());
        Sqr(r.data(), a.data(), a.size());
        Trim(r);
        return r;
    }
    Mag r(a.size() + b.size());
    Mul(r.data(), a.data(), a.size(), b.data(), b.size());
    Trim(r);
    return r;
}

// u = u * m + add, in place.
void MulAddSmall(Mag& u, Limb m, Limb add) {
    Wide c = add;
    for (Limb& x : u) {
        c += Wide{x} * m;
        x = static_cast<Limb>(c);
        c >>= 32;
    }
    if (c != 0) u.push_back(static_cast<Limb>(c));
}

// u divided by d (not zero) in place; the remainder is returned.
Limb DivSmall(Mag& u, Limb d) {
    Wide rem = 0;
    for (std::size_t i = u.size(); i-- > 0;) {
        const Wide cur = (rem << 32) | u[i];
        u[i] = static_cast<Limb>(cur / d);
        rem = cur % d;
    }
    Trim(u);
    return static_cast<Limb>(rem);
}

// The same for the decimal group, a constant the compiler divides by with a multiplication.
Limb DivDecimalLimb(Mag& u) {
    Wide rem = 0;
    for (std::size_t i = u.size(); i-- > 0;) {
        const Wide cur = (rem << 32) | u[i];
        u[i] = static_cast<Limb>(cur / kDecimalLimb);
        rem = cur % kDecimalLimb;
    }
    Trim(u);
    return static_cast<Limb>(rem);
}

Limb ModSmall(const Mag& u, Limb d) {
    Wide rem = 0;
    for (std::size_t i = u.size(); i-- > 0;) rem = ((rem << 32) | u[i]) % d;
    return static_cast<Limb>(rem);
}

// (hi, lo) / d for hi < d: the quotient word and the remainder.
inline Wide DivideWords(Wide hi, Wide lo, Wide d, Wide& rem) {
#if defined(__x86_64__) && defined(__GNUC__)
    // One machine division: the compiler's 128-bit division would call a routine that cannot
    // know the quotient fits a word.
    Wide quot;
    __asm__("divq %[d]" : "=a"(quot), "=d"(rem) : [d] "rm"(d), "a"(lo), "d"(hi));
    return quot;
#else
    const UWide2 num = (static_cast<UWide2>(hi) << 64) | lo;
    rem = static_cast<Wide>(num % d);
    return static_cast<Wide>(num / d);
#endif
}

// u = q v + r with 0 <= r < v for u >= v and v of three limbs or more (two words), Knuth's
// algorithm D on 64-bit words. Either output may be null.
void DivModLong(const Mag& u, const Mag& v, Mag* q, Mag* r) {
    const std::size_t n = (v.size() + 1) / 2;  // words of v, at least 2
    const std::size_t nu = (u.size() + 1) / 2;
    Words vn(n);
    Words un(nu + 1);
    Pack(vn.data(), v.data(), v.size());
    Pack(un.data(), u.data(), u.size());
    un[nu] = 0;
    // Scaled so that the divisor's top bit is set: each estimate is then at most two too large.
    const int s = __builtin_clzll(vn[n - 1]);
    if (s != 0) {
        for (std::size_t i = n - 1; i > 0; --i) vn[i] = (vn[i] << s) | (vn[i - 1] >> (64 - s));
        vn[0] <<= s;
        for (std::size_t i = nu; i > 0; --i) un[i] = (un[i] << s) | (un[i - 1] >> (64 - s));
        un[0] <<= s;
    }
    const std::size_t m = nu - n;  // u >= v, so u has at least as many words
    Words qw(m + 1, 0);
    const Wide top = vn[n - 1];
    const Wide next = vn[n - 2];
    for (std::size_t j = m + 1; j-- > 0;) {
        // The estimate from the top two words of the remainder by the top word of v, then
        // corrected by the next word; un[j + n] <= top holds throughout.
        Wide qhat;
        Wide rhat;
        bool rhatFits = true;
        if (un[j + n] >= top) {
            qhat = ~Wide{0};
            const Wide sum = un[j + n - 1] + top;
            rhatFits = sum >= top;  // no carry out of the word
            rhat = sum;
        } else {
            qhat = DivideWords(un[j + n], un[j + n - 1], top, rhat);
        }
        while (rhatFits && static_cast<UWide2>(qhat) * next >
                               ((static_cast<UWide2>(rhat) << 64) | un[j + n - 2])) {
            --qhat;
            const Wide sum = rhat + top;
            rhatFits = sum >= rhat;
            rhat = sum;
        }
        // un[j, j + n] -= qhat * vn, the borrow of each word's subtraction carried into the
        // next word's product: carry <= 2^64 - 2 after a product, so the borrow fits.
        Wide carry = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const UWide2 p = static_cast<UWide2>(qhat) * vn[i] + carry;
            const auto low = static_cast<Wide>(p);
            carry = static_cast<Wide>(p >> 64);
            const Wide w = un[i + j];
            un[i + j] = w - low;
            carry += w < low ? 1 : 0;
        }
        const bool under = un[j + n] < carry;
        un[j + n] -= carry;
        if (under) {  // the estimate was one too large: add vn back
            --qhat;
            Wide c = 0;
            for (std::size_t i = 0; i < n; ++i) {
                const UWide2 t = static_cast<UWide2>(un[i + j]) + vn[i] + c;
                un[i + j] = static_cast<Wide>(t);
                c = static_cast<Wide>(t >> 64);
            }
            un[j + n] += c;  // wraps back past zero
        }
        qw[j] = qhat;
    }
    if (q) {
        q->assign(2 * (m + 1), 0);
        Unpack(q->data(), qw.data(), 2 * (m + 1));
        Trim(*q);
    }
    if (r) {
        Words rw(n);
        for (std::size_t i = 0; i < n; ++i) {
            rw[i] = s != 0 ? (un[i] >> s) | (un[i + 1] << (64 - s)) : un[i];
        }
        r->assign(2 * n, 0);
        Unpack(r->data(), rw.data(), 2 * n);
        Trim(*r);
    }
}

// The same for a divisor of two limbs (one word), one machine division a word of u.
void DivModWord(const Mag& u, Wide d, Mag* q, Mag* r) {
    const std::size_t nu = (u.size() + 1) / 2;
    Words uw(nu);
    Pack(uw.data(), u.data(), u.size());
    Wide rem = 0;
    for (std::size_t i = nu; i-- > 0;) uw[i] = DivideWords(rem, uw[i], d, rem);
    if (q) {
        q->assign(2 * nu, 0);
        Unpack(q->data(), uw.data(), 2 * nu);
        Trim(*q);
    }
    if (r) *r = FromWord(rem);
}

// Division of magnitudes, v not zero. Either output may be null.
void DivMod(const Mag& u, const Mag& v, Mag* q, Mag* r) {
    if (Compare(u, v) < 0) {
        if (q) q->clear();
        if (r) *r = u;
        return;
    }
    Wide x = 0;
    Wide d = 0;
    if (ToWord(u, x) && ToWord(v, d)) {  // both fit 64 bits: one machine division
        if (q) *q = FromWord(x / d);
        if (r) *r = FromWord(x % d);
        return;
    }
    if (v.size() == 1) {
        if (q == nullptr) {
            if (r) *r = FromWord(ModSmall(u, v[0]));
            return;
        }
        *q = u;
        const Limb rem = DivSmall(*q, v[0]);
        if (r) *r = FromWord(rem);
        return;
    }
    if (v.size() == 2) {
        DivModWord(u, Wide{v[0]} | (Wide{v[1]} << 32), q, r);
        return;
    }
    DivModLong(u, v, q, r);
}

// base^n from the highest bit of n down: a square for each bit and a product by the base for
// each one set, so that a small base costs one pass over the limbs per set bit.
Mag PowMag(const Mag& base, Wide n) {
    if (n == 0) return Mag{1};
    Mag acc = base;
    for (int i = 62 - __builtin_clzll(n); i >= 0; --i) {
        acc = MulMag(acc, acc);
        if ((n >> i) & 1) acc = MulMag(acc, base);
    }
    return acc;
}

Mag Pow10(std::size_t k) {
    return PowMag(Mag{10}, k);
}

// The bits [shift, shift + 64) of m.
Wide BitsAt(const Mag& m, std::size_t shift) {
    Wide v = 0;
    const std::size_t limb = shift / 32;
    const int bit = static_cast<int>(shift % 32);
    for (std::size_t k = 3; k-- > 0;) {
        const std::size_t i = limb + k;
        const Wide x = i < m.size() ? m[i] : 0;
        if (k == 2) {
            v = bit == 0 ? 0 : x << (64 - bit);
        } else if (k == 1) {
            v |= bit == 0 ? x << 32 : x << (32 - bit);
        } else {
            v |= x >> bit;
        }
    }
    return v;
}

// The bits [shift, shift + 128) of m.
UWide2 BitsAt128(const Mag& m, std::size_t shift) {
    return (static_cast<UWide2>(BitsAt(m, shift + 64)) << 64) | BitsAt(m, shift);
}

// Quotient of positive n by positive d, by subtraction when it is small, as it mostly is.
template <class T>
inline T SmallQuotient(T n, T d) {
    if (n < d) return 0;
    n -= d;
    if (n < d) return 1;
    n -= d;
    if (n < d) return 2;
    return n / d + 2;
}

// (a, b) = (A a + B b, C a + D b), whose results are known to be the two next remainders of
// Euclid's sequence: neither is negative, and they fit in the limbs of a. The cofactors are
// below kCofactorLimit and A, B (like C, D) are of opposite signs, so each sum of two products,
// with its carry, fits a signed 128-bit word for a pair of limbs (cofactors below 2^62), or a
// signed 64-bit word for a limb where the pairs are not read as words (below 2^31).
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define PROBLAB_COMBINE_WORDS 1
constexpr std::int64_t kCofactorLimit = std::int64_t{1} << 62;
#else
constexpr std::int64_t kCofactorLimit = std::int64_t{1} << 31;
#endif

void Combine(Mag& a, Mag& b, std::int64_t A, std::int64_t B, std::int64_t C, std::int64_t D) {
    std::size_t n = a.size();
#ifdef PROBLAB_COMBINE_WORDS
    // Two limbs at a time, read and written as the 64-bit word they make in memory here: half
    // the products, without packing the limbs into words first. Each sum is taken as the
    // positive cofactor's product less the negative one's, two unsigned products of a word by
    // a cofactor below 2^62; modulo 2^128 the sum is exact, and its high word, read as signed,
    // is the carry (below 2^63 in size).
    n += n % 2;
    a.resize(n, 0);
    b.resize(n, 0);
    // a' = pa * (x or y) - na * (y or x), the operands swapped when B is the positive cofactor
    // (one of the two may be 0, the other is then 1).
    const bool swapA = B > 0;  // then A <= 0
    const bool swapC = D > 0;
    const auto pa = static_cast<Wide>(swapA ? B : A);
    const auto na = static_cast<Wide>(swapA ? -A : -B);
    const auto pc = static_cast<Wide>(swapC ? D : C);
    const auto nc = static_cast<Wide>(swapC ? -C : -D);
    std::int64_t ca = 0;
    std::int64_t cb = 0;
    for (std::size_t i = 0; i < n; i += 2) {
        Wide x;
        Wide y;
        std::memcpy(&x, a.data() + i, sizeof x);
        std::memcpy(&y, b.data() + i, sizeof y);
        const Wide xa = swapA ? y : x;
        const Wide ya = swapA ? x : y;
        const Wide xc = swapC ? y : x;
        const Wide yc = swapC ? x : y;
        const UWide2 ta = static_cast<UWide2>(pa) * xa - static_cast<UWide2>(na) * ya +
                          static_cast<UWide2>(static_cast<SWide2>(ca));
        const UWide2 tb = static_cast<UWide2>(pc) * xc - static_cast<UWide2>(nc) * yc +
                          static_cast<UWide2>(static_cast<SWide2>(cb));
        const auto la = static_cast<Wide>(ta);
        const auto lb = static_cast<Wide>(tb);
        std::memcpy(a.data() + i, &la, sizeof la);
        std::memcpy(b.data() + i, &lb, sizeof lb);
        ca = static_cast<std::int64_t>(static_cast<Wide>(ta >> 64));
        cb = static_cast<std::int64_t>(static_cast<Wide>(tb >> 64));
    }
#else
    b.resize(n, 0);
    std::int64_t ca = 0;
    std::int64_t cb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t x = a[i];
        const std::int64_t y = b[i];
        const std::int64_t ta = A * x + B * y + ca;
        const std::int64_t tb = C * x + D * y + cb;
        a[i] = static_cast<Limb>(ta);
        b[i] = static_cast<Limb>(tb);
        ca = ta >> 32;  // the compilers this builds with shift signed values arithmetically
        cb = tb >> 32;
    }
#endif
    Trim(a);
    Trim(b);
}

// The cofactors of Euclid's steps on the leading bits xh, yh of two numbers (xh >= yh), as long
// as the quotients of the leading bits are certainly those of the whole numbers and the
// cofactors stay below `limit` (Knuth's algorithm L). T holds the leading bits and their
// products with the cofactors: 62 bits and cofactors below 2^31 in 64 bits, 124 bits and
// cofactors below 2^62 in 128.
template <class T>
void LehmerSteps(T xh, T yh, std::int64_t limit, std::int64_t& A, std::int64_t& B, std::int64_t& C,
                 std::int64_t& D) {
    A = 1;
    B = 0;
    C = 0;
    D = 1;
    for (;;) {
        const T d1 = yh + C;
        const T d2 = yh + D;
        if (d1 <= 0 || d2 <= 0) break;
        const T q = SmallQuotient<T>(xh + A, d1);
        if (q != SmallQuotient<T>(xh + B, d2) || q >= limit) break;
        const T nc = A - q * C;
        const T nd = B - q * D;
        if (nc <= -limit || nc >= limit || nd <= -limit || nd >= limit) break;
        A = C;
        C = static_cast<std::int64_t>(nc);
        B = D;
        D = static_cast<std::int64_t>(nd);
        const T t = xh - q * yh;
        xh = yh;
        yh = t;
    }
}

// Lehmer's method on the leading bits of the numbers: as long as the quotients of the leading
// bits are certainly those of the whole numbers, they are applied to four cofactors only; the
// cofactors then take the whole numbers some 30 bits down in one pass, or some 60 from the
// leading 124 bits of long numbers, where the passes cost more than the steps on the bits.
Mag GcdMag(Mag a, Mag b) {
    if (Compare(a, b) < 0) a.swap(b);
    while (!b.empty()) {
        Wide x = 0;
        Wide y = 0;
        if (ToWord(a, x)) {
            ToWord(b, y);
            return FromWord(Gcd64(x, y));
        }
        if (b.size() == 1) return FromWord(Gcd64(b[0], ModSmall(a, b[0])));
        const std::size_t bits = Bits(a);
        std::int64_t A, B, C, D;
        if (a.size() >= kGcdWideLimbs) {
            const std::size_t shift = bits - 124;
            LehmerSteps(static_cast<SWide2>(BitsAt128(a, shift)),
                        static_cast<SWide2>(BitsAt128(b, shift)), kCofactorLimit, A, B, C, D);
        } else {
            const std::size_t shift = bits - 62;
            LehmerSteps(static_cast<std::int64_t>(BitsAt(a, shift)),
                        static_cast<std::int64_t>(BitsAt(b, shift)), std::int64_t{1} << 31, A, B, C,
                        D);
        }
        if (B == 0) {
            Mag r;
            DivMod(a, b, nullptr, &r);
            a.swap(b);
            b.swap(r);
        } else {
            Combine(a, b, A, B, C, D);
        }
    }
    return a;
}

// 10^(9 2^j): the powers that long conversions split at, each the square of the one before,
// kept for the thread once made (a deque: a reference to one stays valid as more are made).
const Mag& SplitPower(std::size_t j) {
    thread_local std::deque<Mag> powers{Mag{kDecimalLimb}};
    while (powers.size() <= j) powers.push_back(MulMag(powers.back(), powers.back()));
    return powers[j];
}

// The nine-digit groups of m in decimal, most significant first, appended to out; exactly 9
// digits a group with leading zeros when `pad`, without leading zeros otherwise.
void AppendGroups(Mag m, bool pad, std::string& out, std::size_t groups) {
    std::vector<Limb> g;
    g.reserve(groups);
    while (!m.empty()) g.push_back(DivDecimalLimb(m));
    const std::size_t zeros = groups > g.size() ? 9 * (groups - g.size()) : 0;
    if (pad) out.append(zeros, '0');
    char buf[9];
    for (std::size_t i = g.size(); i-- > 0;) {
        Limb v = g[i];
        int len = 0;
        do {
            buf[len++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v != 0);
        if (pad || i + 1 != g.size()) out.append(static_cast<std::size_t>(9 - len), '0');
        while (len > 0) out.push_back(buf[--len]);
    }
}

// m, below 10^(9 2^(j+1)), in decimal: split at 10^(9 2^j) into halves that split further,
// down to values of a few limbs that are written group by group. With `pad` the digits fill
// exactly 9 2^(j+1) places.
void AppendDecimal(const Mag& m, std::size_t j, bool pad, std::string& out) {
    const std::size_t groups = std::size_t{2} << j;
    if (m.size() <= kToDecimalSplitLimbs) {
        if (m.empty() && !pad) {
            out.push_back('0');
        } else {
            AppendGroups(m, pad, out, groups);
        }
        return;
    }
    const Mag& p = SplitPower(j);
    if (!pad && Compare(m, p) < 0) {  // no upper half
        AppendDecimal(m, j - 1, false, out);
        return;
    }
    Mag hi;
    Mag lo;
    DivMod(m, p, &hi, &lo);
    AppendDecimal(hi, j - 1, pad, out);
    AppendDecimal(lo, j - 1, true, out);
}

void AppendDecimal(const Mag& m, std::string& out) {
    if (m.size() <= kToDecimalSplitLimbs) {
        if (m.empty()) {
            out.push_back('0');
        } else {
            AppendGroups(m, false, out, 1);
        }
        return;
    }
    std::size_t j = 0;
    while (Compare(m, SplitPower(j + 1)) >= 0) ++j;
    AppendDecimal(m, j, false, out);
}

// The value of n decimal digits, most significant first. A long text is split at 9 2^j digits
// from its end, the largest such split below half its length; the parts are read the same way
// and joined by a product with 10^(9 2^j).
Mag FromDecimal(const char* s, std::size_t n) {
    if (n > kFromDecimalSplitDigits) {
        std::size_t j = 0;
        while ((std::size_t{18} << (j + 1)) < n) ++j;
        const std::size_t k = std::size_t{9} << j;
        const Mag hi = FromDecimal(s, n - k);
        const Mag lo = FromDecimal(s + (n - k), k);
        Mag r = MulMag(hi, SplitPower(j));
        if (r.size() < lo.size()) r.resize(lo.size(), 0);
        r.push_back(0);
        AddTo(r.data(), r.size(), lo.data(), lo.size());
        Trim(r);
        return r;
    }
    Mag r;
    r.reserve(n / 9 + 2);
    std::size_t i = 0;
    std::size_t first = n % 9 == 0 ? 9 : n % 9;
    while (i < n) {
        Limb chunk = 0;
        for (std::size_t k = 0; k < first; ++k)
            chunk = chunk * 10 + static_cast<Limb>(s[i + k] - '0');
        MulAddSmall(r, i == 0 ? 1 : kDecimalLimb, chunk);
        i += first;
        first = 9;
    }
    Trim(r);
    return r;
}

void ReportDivisionByZero() {
    std::cerr << "Error : division by zero" << std::endl;
}

bool IsPunctAscii(unsigned char c) {
    return c > 32 && c < 127 &&
           !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
}

}  // namespace

std::uint64_t Gcd64(std::uint64_t a, std::uint64_t b) {
    if (a == 0) return b;
    if (b == 0) return a;
    const int shift = __builtin_ctzll(a | b);
    a >>= __builtin_ctzll(a);
    do {
        b >>= __builtin_ctzll(b);
        if (a > b) std::swap(a, b);
        b -= a;
    } while (b != 0);
    return a << shift;
}

Verylong::Verylong() : negative(0) {}

Verylong::Verylong(const char* text) : negative(0) {
    if (text == nullptr) return;
    const char* p = text;
    const int neg = *p == '-';
    if (IsPunctAscii(static_cast<unsigned char>(*p))) ++p;
    while (*p == '0') ++p;
    const char* start = p;
    while (*p >= '0' && *p <= '9') ++p;
    if (p == start) return;  // no significant digit: zero, never negative
    limbs = FromDecimal(start, static_cast<std::size_t>(p - start));
    negative = neg;
}

Verylong::Verylong(const std::string& text) : Verylong(text.c_str()) {}

Verylong::Verylong(int n) : negative(n < 0) {
    long long m = n;
    if (m < 0) m = -m;
    limbs = FromWord(static_cast<Wide>(m));
}

Verylong::Verylong(std::vector<Limb> magnitude, bool neg) : limbs(std::move(magnitude)) {
    negative = (neg && !limbs.empty()) ? 1 : 0;
}

Verylong::Verylong(Verylong&& other) noexcept
    : limbs(std::move(other.limbs)), negative(other.negative) {
    // A moved-from value stays a valid zero.
    other.limbs.clear();
    other.negative = 0;
}

Verylong& Verylong::operator=(Verylong&& other) noexcept {
    if (this != &other) {
        limbs.swap(other.limbs);
        std::swap(negative, other.negative);
    }
    return *this;
}

int Verylong::GetLength() const {
    Wide w = 0;
    if (ToWord(limbs, w)) {
        int n = 1;
        while (w >= 10) {
            w /= 10;
            ++n;
        }
        return n;
    }
    const double l = Log10Abs();
    const double nearest = std::round(l);
    // The estimate is off by far less than this margin; only a value within it of a power of
    // ten needs the comparison with that power.
    if (std::fabs(l - nearest) > 1e-9 + 1e-13 * l) return static_cast<int>(std::floor(l)) + 1;
    const int k = static_cast<int>(nearest);
    return Compare(limbs, Pow10(static_cast<std::size_t>(k))) >= 0 ? k + 1 : k;
}

std::string Verylong::GetDigits() const {
    std::string s;
    AppendDecimal(limbs, s);
    std::reverse(s.begin(), s.end());
    return s;
}

std::size_t Verylong::BitLength() const {
    return Bits(limbs);
}

double Verylong::LeadingBits(std::size_t& dropped) const {
    const std::size_t bits = Bits(limbs);
    Wide w = 0;
    if (ToWord(limbs, w)) {
        dropped = 0;
        return static_cast<double>(w);
    }
    dropped = bits - 64;
    return static_cast<double>(BitsAt(limbs, dropped));
}

double Verylong::Log10Abs() const {
    std::size_t dropped = 0;
    const double top = LeadingBits(dropped);
    return std::log10(top) + static_cast<double>(dropped) * 0.30102999566398120;
}

bool Verylong::GetWord(std::uint64_t& magnitude) const {
    return ToWord(limbs, magnitude);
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
    if (a.negative == b.negative) return Verylong(AddMag(a.limbs, b.limbs), a.negative != 0);
    const int c = Compare(a.limbs, b.limbs);
    if (c == 0) return Verylong();
    if (c > 0) return Verylong(SubMag(a.limbs, b.limbs), a.negative != 0);
    return Verylong(SubMag(b.limbs, a.limbs), b.negative != 0);
}

Verylong operator-(const Verylong& a, const Verylong& b) {
    if (a.negative != b.negative) return Verylong(AddMag(a.limbs, b.limbs), a.negative != 0);
    const int c = Compare(a.limbs, b.limbs);
    if (c == 0) return Verylong();
    if (c > 0) return Verylong(SubMag(a.limbs, b.limbs), a.negative != 0);
    return Verylong(SubMag(b.limbs, a.limbs), a.negative == 0);
}

Verylong operator*(const Verylong& a, const Verylong& b) {
    return Verylong(MulMag(a.limbs, b.limbs), a.negative != b.negative);
}

Verylong operator/(const Verylong& u, const Verylong& v) {
    if (v.IsZero()) {
        ReportDivisionByZero();
        return Verylong();
    }
    Mag q;
    DivMod(u.limbs, v.limbs, &q, nullptr);
    return Verylong(std::move(q), u.negative != v.negative);
}

Verylong operator%(const Verylong& u, const Verylong& v) {
    if (v.IsZero()) {
        ReportDivisionByZero();
        return u;
    }
    Mag r;
    DivMod(u.limbs, v.limbs, nullptr, &r);
    return Verylong(std::move(r), u.negative != 0);
}

bool operator==(const Verylong& a, const Verylong& b) {
    return a.negative == b.negative && a.limbs == b.limbs;
}

bool operator!=(const Verylong& a, const Verylong& b) {
    return !(a == b);
}

bool operator<(const Verylong& a, const Verylong& b) {
    if (a.negative && !b.negative) return true;
    if (b.negative && !a.negative) return false;
    const int c = Compare(a.limbs, b.limbs);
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
    if (exponent.IsZero()) return Verylong(1);
    if (exponent.negative) return Verylong();
    // Bases 0, 1 and -1 need no loop, however long the exponent.
    if (base.IsZero()) return Verylong();
    const bool odd = (exponent.limbs[0] & 1) != 0;
    if (base.limbs.size() == 1 && base.limbs[0] == 1)
        return Verylong(base.negative && odd ? -1 : 1);
    Wide n = 0;
    if (ToWord(exponent.limbs, n)) return Verylong(PowMag(base.limbs, n), base.negative && odd);
    // An exponent beyond 64 bits: the bits from the lowest up.
    Mag acc{1};
    Mag run = base.limbs;
    const std::size_t bits = Bits(exponent.limbs);
    for (std::size_t i = 0; i < bits; ++i) {
        if ((exponent.limbs[i / 32] >> (i % 32)) & 1) acc = MulMag(acc, run);
        if (i + 1 < bits) run = MulMag(run, run);
    }
    return Verylong(std::move(acc), base.negative && odd);
}

Verylong Gcd(const Verylong& a, const Verylong& b) {
    return Verylong(GcdMag(a.limbs, b.limbs), false);
}

double ToDouble(const Verylong& v) {
    const std::size_t bits = Bits(v.limbs);
    double sum = 0;
    if (bits <= 53) {
        // Below 2^53 every partial sum of the decimal accumulation is exact: the value itself.
        Wide w = 0;
        ToWord(v.limbs, w);
        sum = static_cast<double>(w);
    } else if (bits > 1030) {
        // 311 digits or more: a non-zero digit sits where the power of ten is infinite.
        sum = HUGE_VAL;
    } else {
        // From the least significant decimal digit up, p multiplied by 10 for each further one.
        const std::string d = v.GetDigits();
        double p = 1.0;
        sum = d[0] - '0';
        for (std::size_t i = 1; i < d.size(); ++i) {
            p *= 10.0;
            const int digit = d[i] - '0';
            // Adding a zero digit changes nothing; skipping it keeps 0 * infinity out.
            if (digit != 0) sum += digit * p;
        }
    }
    return v.negative ? -sum : sum;
}

std::string ToString(const Verylong& v) {
    std::string s;
    if (v.negative) s.push_back('-');
    AppendDecimal(v.limbs, s);
    return s;
}
