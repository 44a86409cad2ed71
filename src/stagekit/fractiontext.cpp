#include "stagekit/fractiontext.h"

#include <cmath>
#include <numeric>

#include "platform/convert.h"

namespace {

// The fraction search: denominators up to a million, within 1e-12.
constexpr std::int64_t kLargestDenominator = 1000000;
constexpr double kFractionTolerance = 1e-12;

}  // namespace

std::optional<TFraction> NearestFraction(double value) {
    if (!std::isfinite(value) || std::abs(value) > double(kLargestDenominator)) return std::nullopt;
    const bool negative = value < 0;
    const double x = std::abs(value);
    // The convergents of the continued fraction of x are its best
    // approximations: the first within the tolerance has the least
    // denominator.
    std::int64_t h0 = 0, h1 = 1, k0 = 1, k1 = 0;
    double rest = x;
    for (int i = 0; i < 64; ++i) {
        const double whole = std::floor(rest);
        const auto a = static_cast<std::int64_t>(whole);
        const std::int64_t h2 = a * h1 + h0;
        const std::int64_t k2 = a * k1 + k0;
        if (k2 > kLargestDenominator) break;
        if (std::abs(x - double(h2) / double(k2)) <= kFractionTolerance)
            return TFraction{negative ? -h2 : h2, k2};
        h0 = h1, h1 = h2, k0 = k1, k1 = k2;
        const double frac = rest - whole;
        if (frac <= 0) break;
        rest = 1 / frac;
        if (!std::isfinite(rest) || rest > 1e15) break;
    }
    return std::nullopt;
}

std::optional<TFraction> Divide(const TFraction& a, const TFraction& b) {
    if (b.Num == 0 || a.Den == 0 || b.Den == 0) return std::nullopt;
    // The parts stay below 10^12 for denominators up to a million.
    std::int64_t num = a.Num * b.Den;
    std::int64_t den = a.Den * b.Num;
    if (den < 0) num = -num, den = -den;
    const std::int64_t g = std::gcd(num < 0 ? -num : num, den);
    if (g > 1) num /= g, den /= g;
    return TFraction{num, den};
}

QString FractionText(const TFraction& f) {
    if (f.Den == 1) return QString::number(f.Num);
    return QStringLiteral("%1/%2").arg(f.Num).arg(f.Den);
}

QString ProbabilityText(double value) {
    if (const auto f = NearestFraction(value)) return FractionText(*f);
    return FloatToStr(value);
}

QString ProbabilityText(const TExact& p) {
    return p.Den == 1 ? QString::number(p.Num) : QStringLiteral("%1/%2").arg(p.Num).arg(p.Den);
}
