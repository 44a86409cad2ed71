// The relations between two events, judged from an experiment's table, on
// the first variant of the catalogue and on tables changed to reach the
// edges of each rule.
#include <gtest/gtest.h>

#include "model/experiment.h"
#include "model/relations.h"

namespace {

TExperiment Copy(const TExperiment& e) {
    return e;
}
// A cell of the exact table, both ways.
void Set(TExperiment& e, char x, char y, TExact p) {
    e.Exact[std::size_t(6 * (x - 'A') + (y - 'A'))] = p;
    e.Exact[std::size_t(6 * (y - 'A') + (x - 'A'))] = p;
}

}  // namespace

TEST(Relations, InclusionIsReadFromTheListInItsOrder) {
    // Variant 1: B, C, D and F each imply A.
    const TExperiment& e = BuiltinVariant(1);
    ASSERT_EQ(e.Inclusions, "BA|CA|DA|FA|");
    const struct {
        char x, y;
        bool implies;
    } cases[] = {
        {'B', 'A', true},  {'D', 'A', true},  {'F', 'A', true},  {'A', 'B', false},
        {'A', 'D', false}, {'E', 'A', false}, {'B', 'C', false}, {'A', 'A', false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Implies(e, c.x, c.y), c.implies) << c.x << c.y;
        // Letters and indices name the same events.
        EXPECT_EQ(Implies(e, c.x - 'A', c.y - 'A'), c.implies) << c.x << c.y;
    }
}

TEST(Relations, IncompatibleMeansAJointProbabilityOfExactlyZero) {
    TExperiment e = Copy(BuiltinVariant(1));
    EXPECT_EQ(IncompatiblePairs(e), "BD|BE|DF|");
    EXPECT_TRUE(AreIncompatible(e, 'D', 'B'));
    EXPECT_FALSE(AreIncompatible(e, 'E', 'F'));
    // One weight unit in 2^60 is not none.
    Set(e, 'B', 'D', {1, std::uint64_t{1} << 60});
    EXPECT_FALSE(AreIncompatible(e, 'B', 'D'));
    EXPECT_EQ(IncompatiblePairs(e), "BE|DF|");
    Set(e, 'A', 'C', {0, 1});
    EXPECT_EQ(IncompatiblePairs(e), "AC|BE|DF|");
}

TEST(Relations, IndependenceIsTheExactProduct) {
    TExperiment e = Copy(BuiltinVariant(1));
    EXPECT_EQ(IndependentPairs(e), "CD|EF|");
    // P(F) = 1/4. Equal fractions, whatever their size, are independent; a
    // product missed by the least amount is not (the rule of doubles within
    // 1e-8 took 1/16 + 1/10^9 for it).
    constexpr std::uint64_t big = 1000000007;  // a prime: 4 big stays reduced
    const struct {
        TExact pE, pEF;
        bool independent;
    } cases[] = {
        {{1, 4}, {1, 16}, true},
        {{1, 4}, {62500001, 1000000000}, false},
        {{1, big}, {1, 4 * big}, true},
        {{1, big}, {1, 4 * big - 1}, false},
        {{big - 1, big}, Reduced(big - 1, 4 * big), true},
        // A product whose parts need more than 64 bits before it is reduced.
        {{(std::uint64_t{1} << 59) - 1, std::uint64_t{1} << 59},
         {(std::uint64_t{1} << 59) - 1, std::uint64_t{1} << 61},
         true},
    };
    for (const auto& c : cases) {
        Set(e, 'E', 'E', c.pE);
        Set(e, 'E', 'F', c.pEF);
        EXPECT_EQ(AreIndependent(e, 'E', 'F'), c.independent) << c.pE.Text() << " " << c.pEF.Text();
        EXPECT_EQ(AreIndependent(e, 'F', 'E'), c.independent);
        EXPECT_EQ(IndependentPairs(e), c.independent ? "CD|EF|" : "CD|");
    }
}

TEST(Relations, AnEventIsIndependentOfItselfOnlyWhenSureOrImpossible) {
    TExperiment e = Copy(BuiltinVariant(1));
    EXPECT_FALSE(AreIndependent(e, 'A', 'A'));
    Set(e, 'A', 'A', {1, 1});
    EXPECT_TRUE(AreIndependent(e, 'A', 'A'));
    EXPECT_EQ(IndependentPairs(e).substr(0, 3), "AA|");
}
