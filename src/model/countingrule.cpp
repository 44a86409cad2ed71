#include "model/countingrule.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace {

bool Mul(std::uint64_t a, std::uint64_t b, std::uint64_t& out) {
    return !__builtin_mul_overflow(a, b, &out);
}

// Powers and products that do not fit count as no value: a rule whose value
// is 0 never matches an event of two outcomes or more.
std::uint64_t Power(std::uint64_t a, int k) {
    std::uint64_t r = 1;
    for (int i = 0; i < k; ++i)
        if (!Mul(r, a, r)) return 0;
    return r;
}

// The events' outcomes as flags, one per outcome of the space.
std::vector<bool> Members(const TOutcomes& space, const TEventSet& set, bool complement) {
    std::vector<bool> in(space.Items.size());
    for (std::size_t i = 0; i < space.Items.size(); ++i)
        in[i] = Belongs(space.Items[i], set) != complement;
    return in;
}

std::uint16_t Code(const TOutcomes& space, std::size_t outcome, int position) {
    return space.Codes[outcome * std::size_t(space.Positions) + std::size_t(position)];
}

// The choices position by position: the outcomes are in the order of their
// positions (the first changes slowest), so those with a common beginning
// are together, and every beginning of a set that is a product of choices
// goes on in as many ways as any other of its length.
bool SequentialTerm(const TOutcomes& space, const std::vector<bool>& in, TCountTerm& term) {
    const int n = space.Positions;
    std::vector<std::uint64_t> ways(std::size_t(n), 0), open(std::size_t(n), 0);
    std::vector<bool> known(std::size_t(n), false);
    const auto close = [&](int depth) {
        const std::size_t d = std::size_t(depth);
        if (!known[d]) {
            known[d] = true;
            ways[d] = open[d];
        }
        return ways[d] == open[d];
    };
    std::size_t last = space.Items.size();
    for (std::size_t i = 0; i < space.Items.size(); ++i) {
        if (!in[i]) continue;
        if (last == space.Items.size()) {
            std::fill(open.begin(), open.end(), 1);
        } else {
            int d = 0;
            while (d < n && Code(space, i, d) == Code(space, last, d)) ++d;
            if (d == n) return false;  // the same symbols twice: no product of choices
            for (int k = n - 1; k > d; --k) {
                if (!close(k)) return false;
                open[std::size_t(k)] = 1;
            }
            ++open[std::size_t(d)];
        }
        last = i;
    }
    if (last == space.Items.size()) return false;
    for (int k = n - 1; k >= 0; --k)
        if (!close(k)) return false;
    term = {};
    term.Factors = ways;
    return true;
}

// Positions that draw the same symbols in the same way, in classes.
std::vector<std::vector<int>> AlikePositions(const TOutcomes& space) {
    std::vector<std::vector<int>> classes;
    std::vector<const TSpacePart*> partOf;
    for (const TSpacePart& part : space.Parts)
        for (int k = 0; k < part.Count; ++k) partOf.push_back(&part);
    const auto alike = [&](int p, int q) {
        const std::vector<TSymbol>& a = partOf[std::size_t(p)]->Symbols;
        const std::vector<TSymbol>& b = partOf[std::size_t(q)]->Symbols;
        if (a.size() != b.size()) return false;
        for (std::size_t s = 0; s < a.size(); ++s)
            if (a[s].Ru != b[s].Ru) return false;
        return true;
    };
    for (int p = 0; p < space.Positions; ++p) {
        bool placed = false;
        for (std::vector<int>& c : classes)
            if (alike(c.front(), p)) {
                c.push_back(p);
                placed = true;
                break;
            }
        if (!placed) classes.push_back({p});
    }
    return classes;
}

struct CountForm {
    std::vector<TCountTerm> Terms;
    bool HasZero = false;  // a term of none of the n positions in the set
    int SetSize = 0;
    int KSum = 0;
};

// "k of the positions of `group` hold a symbol of `chosen`, for k in some
// set, and every other position one of its own set of symbols": the
// outcomes of the event give the ks and the sets, and the event is that
// product of cases exactly when it has as many outcomes as the terms count
// (it holds every outcome it is made from, and the space is the whole
// product).
bool CountTermFor(const TOutcomes& space, const std::vector<bool>& in, std::uint64_t size,
                  const std::vector<int>& group, const std::vector<bool>& chosen, CountForm& form) {
    const int n = space.Positions;
    std::vector<bool> inGroup(std::size_t(n), false);
    for (int p : group) inGroup[std::size_t(p)] = true;
    std::vector<bool> ks(group.size() + 1, false);
    std::vector<std::vector<bool>> seen(static_cast<std::size_t>(n));
    for (int p = 0; p < n; ++p)
        if (!inGroup[std::size_t(p)])
            seen[std::size_t(p)].assign(space.PartOf(p).Symbols.size(), false);
    for (std::size_t i = 0; i < space.Items.size(); ++i) {
        if (!in[i]) continue;
        std::size_t k = 0;
        for (int p = 0; p < n; ++p) {
            const std::uint16_t c = Code(space, i, p);
            if (inGroup[std::size_t(p)])
                k += chosen[c] ? 1 : 0;
            else
                seen[std::size_t(p)][c] = true;
        }
        ks[k] = true;
    }
    std::vector<std::uint64_t> factors;
    for (int p = 0; p < n; ++p)
        if (!inGroup[std::size_t(p)])
            factors.push_back(std::uint64_t(
                std::count(seen[std::size_t(p)].begin(), seen[std::size_t(p)].end(), true)));
    const std::uint64_t a = std::uint64_t(std::count(chosen.begin(), chosen.end(), true));
    const std::uint64_t b = std::uint64_t(chosen.size()) - a;
    CountForm f;
    f.SetSize = int(a);
    std::uint64_t total = 0;
    for (std::size_t k = 0; k < ks.size(); ++k) {
        if (!ks[k]) continue;
        TCountTerm t;
        t.N = int(group.size());
        t.K = int(k);
        t.A = a;
        t.B = b;
        t.Factors = factors;
        const std::uint64_t v = t.Value();
        if (v == 0 || __builtin_add_overflow(total, v, &total)) return false;
        f.HasZero = f.HasZero || k == 0;
        f.KSum += int(k);
        f.Terms.push_back(std::move(t));
    }
    if (total != size) return false;
    form = std::move(f);
    return true;
}

// Whether form `a` reads more simply than `b`: fewer terms, no case of none
// of the positions, fewer symbols in the set, smaller ks.
bool Simpler(const CountForm& a, const CountForm& b) {
    if (a.Terms.size() != b.Terms.size()) return a.Terms.size() < b.Terms.size();
    if (a.HasZero != b.HasZero) return !a.HasZero;
    if (a.SetSize != b.SetSize) return a.SetSize < b.SetSize;
    return a.KSum < b.KSum;
}

// The sets and groups tried are bounded so that a teacher's large space
// costs no more than a fraction of a second: every proper set of a
// position's symbols up to this many symbols (one symbol alone past it),
// every group of alike positions up to this many positions (the whole class
// past it), and no search at all past this much work.
constexpr std::size_t kAllSetsUpTo = 10;
constexpr std::size_t kAllGroupsUpTo = 8;
constexpr std::uint64_t kSearchBudget = 50000000;
constexpr std::size_t kMostTerms = 5;

bool WholeProduct(const TOutcomes& space) {
    for (const TSpacePart& part : space.Parts)
        if (part.Urn) return false;
    return space.EquallyLikely;
}

bool BestCountForm(const TOutcomes& space, const std::vector<bool>& in, std::uint64_t size,
                   CountForm& best) {
    if (!WholeProduct(space)) return false;
    bool found = false;
    std::uint64_t work = 0;
    for (const std::vector<int>& cls : AlikePositions(space)) {
        if (cls.size() < 2) continue;
        const std::size_t symbols = space.PartOf(cls.front()).Symbols.size();
        if (symbols < 2 || symbols > 64) continue;
        std::vector<std::vector<int>> groups;
        if (cls.size() <= kAllGroupsUpTo) {
            for (std::uint32_t mask = 1; mask < (1u << cls.size()); ++mask) {
                if (__builtin_popcount(mask) < 2) continue;
                std::vector<int> g;
                for (std::size_t j = 0; j < cls.size(); ++j)
                    if (((mask >> j) & 1u) != 0) g.push_back(cls[j]);
                groups.push_back(std::move(g));
            }
        } else {
            groups.push_back(cls);
        }
        std::vector<std::vector<bool>> sets;
        if (symbols <= kAllSetsUpTo) {
            for (std::uint32_t mask = 1; mask + 1 < (1u << symbols); ++mask) {
                std::vector<bool> s(symbols);
                for (std::size_t j = 0; j < symbols; ++j) s[j] = ((mask >> j) & 1u) != 0;
                sets.push_back(std::move(s));
            }
        } else {
            for (std::size_t j = 0; j < symbols; ++j) {
                std::vector<bool> s(symbols, false);
                s[j] = true;
                sets.push_back(std::move(s));
            }
        }
        for (const std::vector<int>& g : groups)
            for (const std::vector<bool>& s : sets) {
                work += space.Items.size() * std::uint64_t(space.Positions);
                if (work > kSearchBudget) return found;
                CountForm f;
                if (!CountTermFor(space, in, size, g, s, f)) continue;
                if (f.Terms.size() > kMostTerms) continue;
                if (!found || Simpler(f, best)) best = std::move(f);
                found = true;
            }
    }
    return found;
}

// The simplest rule of the outcomes flagged in `in`: the product of choices
// where it holds, else the simplest count of alike positions.
bool DirectRule(const TOutcomes& space, const std::vector<bool>& in, std::uint64_t size,
                std::vector<TCountTerm>& terms) {
    TCountTerm t;
    if (SequentialTerm(space, in, t)) {
        terms = {t};
        return true;
    }
    CountForm f;
    if (!BestCountForm(space, in, size, f)) return false;
    terms = std::move(f.Terms);
    return true;
}

std::uint64_t Sum(const std::vector<TCountTerm>& terms) {
    std::uint64_t s = 0;
    for (const TCountTerm& t : terms) s += t.Value();
    return s;
}

}  // namespace

std::uint64_t Binomial(int n, int k) {
    if (k < 0 || n < 0 || k > n) return 0;
    k = std::min(k, n - k);
    // Each step leaves C(n − k + i, i): r·m / i is whole, and so is m / (i / g)
    // for g = gcd(r, i), which keeps every product below the result.
    std::uint64_t r = 1;
    for (int i = 1; i <= k; ++i) {
        const std::uint64_t m = std::uint64_t(n - k + i), g = std::gcd(r, std::uint64_t(i));
        if (!Mul(r / g, m / (std::uint64_t(i) / g), r)) return 0;
    }
    return r;
}

std::uint64_t TCountTerm::Value() const {
    std::uint64_t v = 1;
    if (N > 0) {
        const std::uint64_t c = Binomial(N, K), pa = Power(A, K), pb = Power(B, N - K);
        if (c == 0 || (pa == 0 && A != 0) || (pb == 0 && B != 0)) return 0;
        if (!Mul(v, c, v) || !Mul(v, pa, v) || !Mul(v, pb, v)) return 0;
    }
    for (std::uint64_t f : Factors)
        if (!Mul(v, f, v)) return 0;
    return v;
}

TSpaceRule SpaceCountRule(const TOutcomes& space) {
    TSpaceRule rule;
    rule.Count = 1;
    for (const TSpacePart& part : space.Parts) {
        std::uint64_t balls = 0;
        for (const TSymbol& s : part.Symbols) {
            balls += s.Weight;
            rule.BallsApart = rule.BallsApart || (part.Urn && s.Weight > 1);
        }
        for (int k = 0; k < part.Count; ++k) {
            const std::uint64_t f = part.Urn ? balls - std::uint64_t(k) : part.Symbols.size();
            rule.Factors.push_back(f);
            if (!Mul(rule.Count, f, rule.Count)) rule.Count = 0;
        }
    }
    return rule;
}

TCountRule EventCountRule(const TOutcomes& space, const TEventSet& set) {
    TCountRule rule;
    if (!space.EquallyLikely || space.Items.empty()) return rule;
    const std::vector<bool> in = Members(space, set, false);
    const std::uint64_t size = std::uint64_t(std::count(in.begin(), in.end(), true));
    const std::uint64_t whole = space.Items.size();
    if (size < 2) return rule;
    std::vector<TCountTerm> direct;
    const bool hasDirect = DirectRule(space, in, size, direct);
    // The outcomes left out, where they are one product and the event's own
    // are not ("at least one": all of them but those with none).
    if ((!hasDirect || direct.size() > 1) && size < whole) {
        const std::vector<bool> out = Members(space, set, true);
        std::vector<TCountTerm> left;
        if (DirectRule(space, out, whole - size, left) && left.size() == 1 &&
            Sum(left) == whole - size) {
            rule.Found = true;
            rule.Complement = true;
            rule.Terms = std::move(left);
            rule.Whole = whole;
            rule.Count = size;
            return rule;
        }
    }
    if (!hasDirect || Sum(direct) != size) return rule;
    rule.Found = true;
    rule.Terms = std::move(direct);
    rule.Count = size;
    return rule;
}

TUrnRule UrnCountRule(const TOutcomes& space, const TEventSet& set) {
    TUrnRule best;
    if (space.Parts.size() != 1 || !space.Parts.front().Urn || space.Items.empty()) return best;
    const TSpacePart& urn = space.Parts.front();
    const std::size_t symbols = urn.Symbols.size();
    if (symbols < 2 || symbols > kAllSetsUpTo) return best;
    const int m = urn.Count;
    std::uint64_t balls = 0;
    for (const TSymbol& s : urn.Symbols) balls += s.Weight;
    if (balls > 1000) return best;
    const std::vector<bool> in = Members(space, set, false);
    const std::uint64_t weight = WeightOf(space, set);
    if (weight == 0 || weight == space.Total) return best;
    bool hasZero = false;
    int setSize = 0;
    std::uint64_t work = 0;
    for (std::uint32_t mask = 1; mask + 1 < (1u << symbols); ++mask) {
        work += space.Items.size() * std::uint64_t(m);
        if (work > kSearchBudget) break;
        // The ks of the event's outcomes, and whether every outcome with one
        // of them is the event's.
        std::vector<bool> ks(std::size_t(m) + 1, false);
        std::vector<int> k(space.Items.size(), 0);
        for (std::size_t i = 0; i < space.Items.size(); ++i) {
            for (int p = 0; p < m; ++p) k[i] += ((mask >> Code(space, i, p)) & 1u) != 0 ? 1 : 0;
            if (in[i]) ks[std::size_t(k[i])] = true;
        }
        bool exact = true;
        for (std::size_t i = 0; i < space.Items.size() && exact; ++i)
            exact = ks[std::size_t(k[i])] == in[i];
        if (!exact) continue;
        std::uint64_t a = 0;
        int size = 0;
        for (std::size_t j = 0; j < symbols; ++j)
            if (((mask >> j) & 1u) != 0) {
                a += urn.Symbols[j].Weight;
                ++size;
            }
        TUrnRule r;
        r.N = int(balls);
        r.M = m;
        r.All = Binomial(r.N, m);
        bool zero = false, fits = r.All != 0;
        for (int j = 0; j <= m && fits; ++j) {
            if (!ks[std::size_t(j)]) continue;
            const TUrnTerm t{int(a), j, int(balls - a), m - j};
            const std::uint64_t c = Binomial(t.A, t.K), d = Binomial(t.B, t.L);
            std::uint64_t ways = 0;
            // A colour short of k balls makes no way: a term of no outcomes.
            if (c == 0 || d == 0) continue;
            fits = Mul(c, d, ways) && !__builtin_add_overflow(r.Ways, ways, &r.Ways);
            zero = zero || j == 0;
            r.Terms.push_back(t);
        }
        // The sum over C(N, m) is the probability the enumeration gives.
        if (!fits || r.Terms.empty() || r.Terms.size() > kMostTerms) continue;
        if (!(Reduced(r.Ways, r.All) == Reduced(weight, space.Total))) continue;
        const bool simpler =
            !best.Found || r.Terms.size() < best.Terms.size() ||
            (r.Terms.size() == best.Terms.size() && (zero != hasZero ? !zero : size < setSize));
        if (!simpler) continue;
        r.Found = true;
        best = std::move(r);
        hasZero = zero;
        setSize = size;
    }
    return best;
}
