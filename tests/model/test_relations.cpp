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
void Set(TExperiment& e, char x, char y, double p) {
    ProbAt(e.Prob, x - 'A', y - 'A') = p;
    ProbAt(e.Prob, y - 'A', x - 'A') = p;
}

}  // namespace

TEST(Relations, InclusionIsReadFromTheListInItsOrder) {
    // Variant 1: B, C, D and F each imply A.
    const TExperiment& e = Experiments[0];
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
    TExperiment e = Copy(Experiments[0]);
    EXPECT_EQ(IncompatiblePairs(e), "BD|BE|DF|");
    EXPECT_TRUE(AreIncompatible(e, 'D', 'B'));
    EXPECT_FALSE(AreIncompatible(e, 'E', 'F'));
    Set(e, 'B', 'D', 1e-300);
    EXPECT_FALSE(AreIncompatible(e, 'B', 'D'));
    EXPECT_EQ(IncompatiblePairs(e), "BE|DF|");
    Set(e, 'A', 'C', 0.0);
    EXPECT_EQ(IncompatiblePairs(e), "AC|BE|DF|");
}

TEST(Relations, IndependenceWithinOneHundredMillionthStrictly) {
    TExperiment e = Copy(Experiments[0]);
    EXPECT_EQ(IndependentPairs(e), "CD|EF|");
    // P(F) = 1/4. With P(E) = 4e-8 the product is exactly the double 1e-8,
    // so P(EF) = 2e-8 is exactly 1e-8 away: not less, not independent.
    ASSERT_EQ(2e-8 - 4e-8 * 0.25, 1e-8);
    const struct {
        double pE, pEF;
        bool independent;
    } cases[] = {
        {0.25, 0.0625, true}, {0.25, 0.0625 + 5e-9, true}, {0.25, 0.0625 + 2e-8, false},
        {4e-8, 1.5e-8, true}, {4e-8, 2e-8, false},         {4e-8, 0.5e-8, true},
    };
    for (const auto& c : cases) {
        Set(e, 'E', 'E', c.pE);
        Set(e, 'E', 'F', c.pEF);
        EXPECT_EQ(AreIndependent(e, 'E', 'F'), c.independent) << c.pE << " " << c.pEF;
        EXPECT_EQ(AreIndependent(e, 'F', 'E'), c.independent);
        EXPECT_EQ(IndependentPairs(e), c.independent ? "CD|EF|" : "CD|");
    }
}

TEST(Relations, AnEventIsIndependentOfItselfOnlyWhenSureOrImpossible) {
    TExperiment e = Copy(Experiments[0]);
    EXPECT_FALSE(AreIndependent(e, 'A', 'A'));
    Set(e, 'A', 'A', 1.0);
    EXPECT_TRUE(AreIndependent(e, 'A', 'A'));
    EXPECT_EQ(IndependentPairs(e).substr(0, 3), "AA|");
}
