/*
 * Builds the full list of outcomes of a trial as integer weights, then answers probability
 * questions and draws trials from that list. EnumerateSpace checks the sizes, lets Walk fill Items
 * and Codes in step, and sets Total, on which the exact fractions and the draws both rest. Events
 * are only read here, so they must be set on the items between enumeration and any question about
 * an event. Sums stay in integers throughout; only TExact::Value rounds.
 */
#include "model/outcomes.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "model/random.h"

namespace {

// True when the product does not fit 64 bits; `out` then holds the wrapped product, so a caller
// has to remember the overflow itself. `out` may be one of the factors, since both are taken by
// value.
bool MulOverflows(std::uint64_t a, std::uint64_t b, std::uint64_t& out) {
    return __builtin_mul_overflow(a, b, &out);
}

struct Walk {
    const std::vector<TSpacePart>& Parts;
    // For each position: its part and, for an urn, where the part begins.
    std::vector<int> PartOf;
    // The path being walked: each depth overwrites its own entry, and a finished path is copied to
    // the space.
    std::vector<std::uint16_t> Codes;
    std::vector<std::vector<std::uint64_t>> Left;  // an urn's counts still in it
    TOutcomes& Space;

    // Depth first, one position a level; `weight` is the product of the draws so far. An urn with
    // counts 2 and 1, drawn twice, gives first-first 2 * 1, first-second 2 * 1 and second-first 1
    // * 2: three outcomes that add up to 3 * 2 = 6.
    void Go(std::size_t position, std::uint64_t weight) {
        if (position == PartOf.size()) {
            TOutcome o;
            o.Weight = weight;
            Space.Items.push_back(std::move(o));
            Space.Codes.insert(Space.Codes.end(), Codes.begin(), Codes.end());
            Space.EquallyLikely = Space.EquallyLikely && weight == 1;
            return;
        }
        const int p = PartOf[position];
        const TSpacePart& part = Parts[std::size_t(p)];
        for (std::size_t s = 0; s < part.Symbols.size(); ++s) {
            std::uint64_t w = part.Symbols[s].Weight;
            if (part.Urn) {
                w = Left[std::size_t(p)][s];
                // A used-up symbol cannot be drawn, so this branch makes no outcome at all.
                if (w == 0) continue;
                --Left[std::size_t(p)][s];
            }
            Codes[position] = std::uint16_t(s);
            // The totals were checked first, and no outcome weighs more.
            Go(position + 1, weight * w);
            // Undoes the draw, so that the next symbol here and the levels above find the urn as
            // it was.
            if (part.Urn) ++Left[std::size_t(p)][s];
        }
    }
};

}  // namespace

const TSpacePart& TOutcomes::PartOf(int position) const {
    // With parts of 2 and 3 positions, position 3 passes the first part and becomes 1 in the
    // second.
    int p = position;
    for (const TSpacePart& part : Parts) {
        if (p < part.Count) return part;
        p -= part.Count;
    }
    throw std::out_of_range("no such position");
}

// On false the space has already been emptied and Total is not updated, so use the space only
// after true.
bool EnumerateSpace(const std::vector<TSpacePart>& parts, const std::string& separator,
                    std::size_t limit, TOutcomes& space, TMessage& error) {
    space.Items.clear();
    space.Codes.clear();
    space.Parts = parts;
    space.Separator = separator;
    space.Positions = 0;
    space.EquallyLikely = true;
    // The count of outcomes (an urn's at most that of drawing with putting
    // back) and the total weight, before anything is made.
    std::uint64_t outcomes = 1, total = 1;
    bool tooMany = false;
    for (const TSpacePart& part : parts) {
        std::uint64_t urn = 0;
        for (const TSymbol& s : part.Symbols) urn += s.Weight;
        std::uint64_t partTotal = 1;
        for (int k = 0; k < part.Count; ++k) {
            std::uint64_t w = 0;
            if (part.Urn) {
                // Draw k finds k balls fewer whichever ones went before, so the part's total needs
                // no walk: 5 balls and 3 draws give 5 * 4 * 3 = 60. An urn's Count must not exceed
                // its balls.
                w = urn - std::uint64_t(k);
            } else {
                for (const TSymbol& s : part.Symbols) w += s.Weight;
            }
            if (MulOverflows(partTotal, w, partTotal)) tooMany = true;
            if (MulOverflows(outcomes, part.Symbols.size(), outcomes) || outcomes > limit)
                tooMany = true;
        }
        // A draw joins up to four values of 15 bits: 2^60 units at most.
        if (MulOverflows(total, partTotal, total) || total > (std::uint64_t{1} << 60)) {
            error = {QT_TRANSLATE_NOOP("Variant",
                                       "веса исходов слишком мелки, чтобы сосчитать их точно"),
                     {}};
            return false;
        }
        space.Positions += part.Count;
    }
    // Reported only after every part has been looked at, so weights that are too fine take
    // precedence over too many outcomes.
    if (tooMany) {
        error = {QT_TRANSLATE_NOOP("Variant", "исходов больше, чем можно перебрать: не более %1"),
                 {std::to_string(limit)}};
        return false;
    }
    space.Total = total;
    // The braces follow the order of Walk's fields. Codes needs its full size now because Go
    // writes it by index; PartOf and Left are filled below, before the walk starts.
    Walk walk{parts, {}, std::vector<std::uint16_t>(std::size_t(space.Positions)), {}, space};
    for (std::size_t p = 0; p < parts.size(); ++p) {
        for (int k = 0; k < parts[p].Count; ++k) walk.PartOf.push_back(int(p));
        std::vector<std::uint64_t> counts;
        for (const TSymbol& s : parts[p].Symbols) counts.push_back(s.Weight);
        walk.Left.push_back(std::move(counts));
    }
    space.Items.reserve(std::size_t(outcomes));
    space.Codes.reserve(std::size_t(outcomes) * std::size_t(space.Positions));
    walk.Go(0, 1);
    // Texts wait until the walk is over, because OutcomeText reads the finished Codes and checks
    // its index against Items.
    if (space.Items.size() <= kNamedOutcomes)
        for (std::size_t i = 0; i < space.Items.size(); ++i) {
            space.Items[i].Ru = OutcomeText(space, i, false);
            space.Items[i].En = OutcomeText(space, i, true);
        }
    return true;
}

std::string OutcomeText(const TOutcomes& space, std::size_t index, bool english) {
    if (index >= space.Items.size()) throw std::out_of_range("no such outcome");
    const TOutcome& o = space.Items[index];
    if (!(english ? o.En : o.Ru).empty()) return english ? o.En : o.Ru;
    std::string text;
    // Outcome i owns the codes from i * Positions on: with 3 positions, outcome 4 has codes 12 to
    // 14.
    std::size_t at = index * std::size_t(space.Positions);
    int position = 0;
    for (const TSpacePart& part : space.Parts)
        for (int k = 0; k < part.Count; ++k, ++position, ++at) {
            if (position > 0) text += space.Separator;
            const TSymbol& s = part.Symbols[space.Codes[at]];
            text += english ? s.En : s.Ru;
        }
    return text;
}

bool Occurs(const TOutcome& o, char event) {
    if (event < 'A' || event > 'F') throw std::out_of_range("no such event");
    return (o.Events >> (event - 'A')) & 1u;
}

double TExact::Value() const {
    return double(Num) / double(Den);
}

std::string TExact::Text() const {
    return std::to_string(Num) + "/" + std::to_string(Den);
}

// Lowest terms give equal probabilities equal parts, which TExact's == relies on: 12/18 becomes
// 2/3, and 0/18 becomes 0/1 since gcd(0, 18) is 18.
TExact Reduced(std::uint64_t num, std::uint64_t den) {
    if (den == 0) throw std::domain_error("a zero denominator");
    const std::uint64_t g = std::gcd(num, den);
    return g == 0 ? TExact{0, 1} : TExact{num / g, den / g};
}

// Both conditions apply when both are given: All "B" with Any "CD" asks for B together with C or
// D. An empty set of both admits every outcome.
bool Belongs(const TOutcome& o, const TEventSet& set) {
    for (char e : set.All)
        if (!Occurs(o, e)) return false;
    if (set.Any.empty()) return true;
    for (char e : set.Any)
        if (Occurs(o, e)) return true;
    return false;
}

std::uint64_t WeightOf(const TOutcomes& space, const TEventSet& set) {
    std::uint64_t w = 0;
    for (const TOutcome& o : space.Items)
        if (Belongs(o, set)) w += o.Weight;
    return w;
}

TExact ProbabilityOf(const TOutcomes& space, const TEventSet& set) {
    return Reduced(WeightOf(space, set), space.Total);
}

std::size_t DrawOutcome(const TOutcomes& space, std::uint32_t& state) {
    // NextRandom gives 0..32767: a total of up to 32768 units takes one
    // value, a larger one as many as make a range that holds it. The values
    // past the last whole multiple of the total are drawn again.
    constexpr std::uint64_t kRange = 32768;
    if (space.Total == 0 || space.Items.empty()) throw std::logic_error("no space to draw from");
    int values = 1;
    std::uint64_t range = kRange;
    while (range < space.Total && values < 4) {
        range *= kRange;
        ++values;
    }
    // A space holds at most 2^60 units (EnumerateSpace), four values' range.
    const std::uint64_t limit = range - range % space.Total;
    std::uint64_t r;
    do {
        r = 0;
        // Joins the values as digits in base 32768, the first drawn being the highest.
        for (int k = 0; k < values; ++k) r = r * kRange + std::uint64_t(NextRandom(state));
    } while (r >= limit);
    // The outcomes lie end to end, each as long as its weight: with weights 2, 2, 2, unit 3 passes
    // the first and falls in the second. A weight of 0 is never chosen.
    std::uint64_t unit = r % space.Total;
    for (std::size_t i = 0; i < space.Items.size(); ++i) {
        if (unit < space.Items[i].Weight) return i;
        unit -= space.Items[i].Weight;
    }
    return space.Items.size() - 1;
}
