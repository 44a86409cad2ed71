// The sample spaces of the 18 experiments against the catalogue: every cell
// of every table, every listed inclusion and no other, and the draw of one
// trial.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "model/experiment.h"
#include "model/outcomes.h"
#include "model/random.h"
#include "model/relations.h"

namespace {

// Whether every outcome of X is one of Y.
bool Within(const TOutcomes& s, char x, char y) {
    // One outcome in X but outside Y settles the answer. An X with no outcomes passes, so an
    // impossible event would count as within every other event.
    for (const TOutcome& o : s.Items)
        if (Occurs(o, x) && !Occurs(o, y)) return false;
    return true;
}

}  // namespace

TEST(Outcomes, EveryCellOfTheCatalogueIsWhatTheEnumerationGives) {
    for (int v = 1; v <= VariantCount(); ++v) {
        const TExperiment& e = BuiltinVariant(v);
        for (char x = 'A'; x <= 'F'; ++x)
            for (char y = 'A'; y <= 'F'; ++y) {
                // The diagonal cell is the joint probability of X with itself, which is P(X), so
                // the one-letter overload stands in for it there.
                const TExact p =
                    x == y ? ExactProb(BuiltinVariant(v), x) : ExactProb(BuiltinVariant(v), x, y);
                // The tolerance only absorbs the rounding of fractions turned into doubles.
                EXPECT_NEAR(p.Value(), Prob(e, x, y), 1e-12) << "variant " << v << ' ' << x << y;
            }
    }
}

TEST(Outcomes, TheListedInclusionsAreExactlyThoseOfTheOutcomes) {
    for (int v = 1; v <= VariantCount(); ++v) {
        const TOutcomes& s = BuiltinVariant(v).Outcomes;
        std::string found;
        // Both orders of a pair are tried because inclusion runs one way; X with itself is
        // skipped, as it would always hold.
        for (char x = 'A'; x <= 'F'; ++x)
            for (char y = 'A'; y <= 'F'; ++y)
                if (x != y && Within(s, x, y)) found += std::string{x, y, '|'};
        std::set<std::string> a, b;
        // Entries are three characters long, so "BA|CA|" gives "BA" at 0 and "CA" at 3. Comparing
        // sets ignores the order of the list but fails on a missing pair as well as on an extra
        // one.
        for (std::size_t k = 0; k < found.size(); k += 3) a.insert(found.substr(k, 2));
        const std::string& listed = BuiltinVariant(v).Inclusions;
        for (std::size_t k = 0; k < listed.size(); k += 3) b.insert(listed.substr(k, 2));
        EXPECT_EQ(a, b) << "variant " << v << ": outcomes give " << found;
    }
}

TEST(Outcomes, IncompatibilityAndIndependenceAgreeWithTheTable) {
    for (int v = 1; v <= VariantCount(); ++v) {
        const TExperiment& e = BuiltinVariant(v);
        // Both relations are symmetric, so starting Y after X covers the 15 unordered pairs once
        // each.
        for (char x = 'A'; x <= 'F'; ++x)
            for (char y = char(x + 1); y <= 'F'; ++y) {
                const TExact xy = ExactProb(BuiltinVariant(v), x, y);
                EXPECT_EQ(xy.Num == 0, AreIncompatible(e, x, y)) << v << ' ' << x << y;
                const TExact px = ExactProb(BuiltinVariant(v), x),
                             py = ExactProb(BuiltinVariant(v), y);
                // Exact: P(XY) = P(X) P(Y) as fractions.
                const bool independent = xy.Num * px.Den * py.Den == px.Num * py.Num * xy.Den;
                // Cross-multiplying avoids division: 1/4, 1/4 and 1/16 give 1·4·4 = 1·1·16. The
                // products must fit the integer type; with denominators up to 3125 they stay
                // within 3125^3, about 3.1e10.
                EXPECT_EQ(independent, AreIndependent(e, x, y)) << v << ' ' << x << y;
                // The union by its outcomes is the sum less the intersection.
                const TExact u = ExactUnion(BuiltinVariant(v), x, y);
                EXPECT_NEAR(u.Value(), px.Value() + py.Value() - xy.Value(), 1e-12)
                    << v << ' ' << x << y;
            }
    }
}

TEST(Outcomes, TheSpacesHaveTheirSizesAndTextsAndWeights) {
    const struct {
        int variant;
        std::size_t outcomes;
        // The sum of the weights equals the number of outcomes when each weighs one. In variant 10
        // five places weighing 2 or 3 give 2^5 = 32 outcomes but a total of (2+3)^5 = 3125.
        std::uint64_t total;
        bool equal;
        const char* firstRu;
        const char* firstEn;
    } cases[] = {
        {1, 16, 16, true, "ГГГГ", "HHHH"},
        {3, 16, 16, true, "ЛЛЛЛ", "LLLL"},
        {4, 216, 216, true, "1 1 1", "1 1 1"},
        {7, 64, 64, true, "♦♦♦", "♦♦♦"},
        {9, 64, 64, true, "1 1 1", "1 1 1"},
        {10, 32, 3125, false, "БББББ", "WWWWW"},
        {13, 1600, 1600, true, "А 1 1 А", "a 1 1 a"},
        {15, 1600, 1600, true, "11-1-1-11", "11-1-1-11"},
        {16, 27, 1000, false, "К К К", "D D D"},
    };
    for (const auto& c : cases) {
        const TOutcomes& s = BuiltinVariant(c.variant).Outcomes;
        EXPECT_EQ(s.Items.size(), c.outcomes) << c.variant;
        EXPECT_EQ(s.Total, c.total) << c.variant;
        EXPECT_EQ(s.EquallyLikely, c.equal) << c.variant;
        // The outcomes must fill whole rows, and Columns must not be zero for the remainder to
        // exist.
        EXPECT_EQ(s.Items.size() % std::size_t(s.Columns), 0u) << c.variant;
        EXPECT_FALSE(s.LegendRu.empty());
        EXPECT_FALSE(s.LegendEn.empty());
        EXPECT_EQ(s.Items.front().Ru, c.firstRu) << c.variant;
        if (*c.firstEn) {
            EXPECT_EQ(s.Items.front().En, c.firstEn) << c.variant;
        }
    }
    // No two outcomes of a space read the same.
    for (int v = 1; v <= VariantCount(); ++v) {
        // A set keeps equal texts once, so a repeated text leaves it smaller than Items.
        std::set<std::string> ru, en;
        for (const TOutcome& o : BuiltinVariant(v).Outcomes.Items) {
            ru.insert(o.Ru);
            en.insert(o.En);
        }
        EXPECT_EQ(ru.size(), BuiltinVariant(v).Outcomes.Items.size()) << v;
        EXPECT_EQ(en.size(), BuiltinVariant(v).Outcomes.Items.size()) << v;
    }
    // These are the numbers just outside 1 to 18, written out, so a longer catalogue means
    // changing the upper one.
    EXPECT_THROW(BuiltinVariant(0).Outcomes, std::out_of_range);
    EXPECT_THROW(BuiltinVariant(19).Outcomes, std::out_of_range);
}

TEST(Outcomes, DrawingFollowsTheWeights) {
    // Variant 10: БББББ has weight 2^5 of 3125, ЧЧЧЧЧ 3^5; variant 15: 1600
    // equally likely outcomes, so 32000 of the 32768 values count.
    for (int v : {10, 15, 16}) {
        const TOutcomes& s = BuiltinVariant(v).Outcomes;
        // The fixed start makes the sequence repeatable, so the statistical bounds below give the
        // same verdict on each run.
        std::uint32_t state = 12345;
        constexpr int kDraws = 400000;
        std::vector<int> seen(s.Items.size(), 0);
        for (int i = 0; i < kDraws; ++i) ++seen[DrawOutcome(s, state)];
        // Each event's frequency is near its probability (5 sigma).
        for (char x = 'A'; x <= 'F'; ++x) {
            int n = 0;
            for (std::size_t i = 0; i < s.Items.size(); ++i)
                if (Occurs(s.Items[i], x)) n += seen[i];
            const double p = ExactProb(BuiltinVariant(v), x).Value();
            // For p = 1/4 the bound is 5·sqrt(0.1875/400000), about 0.0034. It shrinks to zero for
            // p of 0 or 1, where the count must be exact.
            EXPECT_NEAR(double(n) / kDraws, p, 5 * std::sqrt(p * (1 - p) / kDraws)) << v << x;
        }
        if (v == 10) {
            // This relies on the order of Items, with the lightest outcome first and the heaviest
            // last. The expected shares are 0.01024 and 0.07776, and each tolerance is roughly
            // five to six sigma.
            EXPECT_NEAR(double(seen.front()) / kDraws, 32.0 / 3125, 0.001);
            EXPECT_NEAR(double(seen.back()) / kDraws, 243.0 / 3125, 0.002);
        }
    }
    // The draw is the generator's: the same state, the same outcome.
    std::uint32_t a = 99, b = 99;
    EXPECT_EQ(DrawOutcome(BuiltinVariant(15).Outcomes, a),
              DrawOutcome(BuiltinVariant(15).Outcomes, b));
    // Equal states afterwards show that both draws advanced the generator by the same amount, so
    // later draws would agree too.
    EXPECT_EQ(a, b);
}
