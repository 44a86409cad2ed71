// The counting rules of the worked solutions against the enumeration: every
// rule shown for an event of a built-in variant (and for each pair's union
// and intersection) multiplies out to the outcomes counted one by one, the
// space's rule to the space, and a few rules are the ones a student writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/countingrule.h"
#include "model/experiment.h"
#include "model/variantfile.h"

namespace {

// The binomial coefficients by Pascal's triangle, apart from the rule's own.
std::uint64_t Pascal(int n, int k) {
    std::vector<std::uint64_t> row{1};
    for (int i = 1; i <= n; ++i) {
        std::vector<std::uint64_t> next(std::size_t(i) + 1, 1);
        for (int j = 1; j < i; ++j)
            next[std::size_t(j)] = row[std::size_t(j) - 1] + row[std::size_t(j)];
        row = std::move(next);
    }
    return k < 0 || k > n ? 0 : row[std::size_t(k)];
}

std::uint64_t Pow(std::uint64_t a, int k) {
    std::uint64_t r = 1;
    for (int i = 0; i < k; ++i) r *= a;
    return r;
}

// What a term multiplies out to, as a student would work it out.
std::uint64_t Multiplied(const TCountTerm& t) {
    std::uint64_t v = t.N > 0 ? Pascal(t.N, t.K) * Pow(t.A, t.K) * Pow(t.B, t.N - t.K) : 1;
    for (std::uint64_t f : t.Factors) v *= f;
    return v;
}

TExact ExactOf(const TExperiment& e, char x) {
    return ProbabilityOf(e.Outcomes, {std::string(1, x), {}});
}

std::uint64_t Counted(const TOutcomes& space, const TEventSet& set) {
    std::uint64_t n = 0;
    for (const TOutcome& o : space.Items) n += Belongs(o, set) ? 1 : 0;
    return n;
}

std::vector<TEventSet> EveryEventAndPair() {
    std::vector<TEventSet> sets;
    for (char x = 'A'; x <= 'F'; ++x) sets.push_back({std::string(1, x), {}});
    for (char x = 'A'; x <= 'F'; ++x)
        for (char y = char(x + 1); y <= 'F'; ++y) {
            sets.push_back({std::string{x, y}, {}});
            sets.push_back({{}, std::string{x, y}});
        }
    return sets;
}

TExperimentPtr Load(const std::string& space, const std::vector<std::string>& rules) {
    std::string text = "format = problab-variant 1\ntext = t\nspace = " + space + "\n";
    // Six events, the last given standing for those not.
    for (std::size_t i = 0; i < 6; ++i) {
        const std::string x(1, char('A' + i));
        text += x + " = e\n" + x + ".rule = " + rules[std::min(i, rules.size() - 1)] + "\n";
    }
    const TVariantLoad load = LoadVariant(text, "test.variant", false);
    for (const TVariantError& e : load.Errors) ADD_FAILURE() << e.Text();
    return load.Experiment;
}

}  // namespace

TEST(CountingRule, EveryRuleOfEveryBuiltinMultipliesOutToTheEnumeratedCount) {
    int rules = 0, binomials = 0, complements = 0;
    for (int v = 1; v <= VariantCount(); ++v) {
        const TOutcomes& space = BuiltinVariant(v).Outcomes;
        const TSpaceRule whole = SpaceCountRule(space);
        std::uint64_t product = 1;
        for (std::uint64_t f : whole.Factors) product *= f;
        // A draw with replacement counts its outcomes, equally likely or not.
        EXPECT_EQ(product, space.Items.size()) << "variant " << v;
        EXPECT_EQ(whole.Count, product) << "variant " << v;
        EXPECT_EQ(whole.Factors.size(), std::size_t(space.Positions)) << "variant " << v;
        for (const TEventSet& set : EveryEventAndPair()) {
            SCOPED_TRACE("variant " + std::to_string(v) + " " + set.All + "|" + set.Any);
            const TCountRule rule = EventCountRule(space, set);
            const std::uint64_t n = Counted(space, set);
            if (!space.EquallyLikely) {
                EXPECT_FALSE(rule.Found);  // the probabilities are sums there
                continue;
            }
            if (!rule.Found) continue;
            ++rules;
            std::uint64_t sum = 0;
            for (const TCountTerm& t : rule.Terms) {
                EXPECT_EQ(t.Value(), Multiplied(t));
                sum += Multiplied(t);
                binomials += t.N > 0 ? 1 : 0;
            }
            if (rule.Complement) {
                ++complements;
                EXPECT_EQ(rule.Whole, space.Items.size());
                EXPECT_EQ(rule.Whole - sum, n);
            } else {
                EXPECT_EQ(sum, n);
            }
            EXPECT_EQ(rule.Count, n);
        }
    }
    // Most events of the equally likely variants have a rule, of each kind.
    EXPECT_GE(rules, 150);
    EXPECT_GT(binomials, 20);
    EXPECT_GT(complements, 20);
}

TEST(CountingRule, TheRulesAStudentWrites) {
    struct Case {
        int variant;
        TEventSet set;
        bool complement;
        std::vector<TCountTerm> terms;  // empty: no rule
    };
    const Case cases[] = {
        // One letter of two is А, the other not, whatever the digits.
        {13, {"E", {}}, false, {{2, 1, 1, 7, {5, 5}}}},
        // The second digit one more than the third: 8·4·1·8.
        {13, {"D", {}}, false, {{0, 0, 0, 0, {8, 4, 1, 8}}}},
        // An even digit among two: all but the odd pairs.
        {13, {"B", {}}, true, {{0, 0, 0, 0, {8, 3, 3, 8}}}},
        // The first and the last equal: the last has one choice left.
        {7, {"C", {}}, false, {{0, 0, 0, 0, {4, 4, 1}}}},
        // Two hearts, the second one of them: one of the other two is.
        {7, {"B", {}}, false, {{2, 1, 1, 3, {1}}}},
        // More heads than tails: three of four or all four.
        {1, {"B", {}}, false, {{4, 3, 1, 1, {}}, {4, 4, 1, 1, {}}}},
        // At least one head: all but the one outcome with none.
        {1, {"A", {}}, true, {{0, 0, 0, 0, {1, 1, 1, 1}}}},
        // A union counts the same way: B∪D is one, three or four heads.
        {1, {{}, "BD"}, false, {{4, 1, 1, 1, {}}, {4, 3, 1, 1, {}}, {4, 4, 1, 1, {}}}},
        // The first throw above the second, and a run of exactly two: no
        // product, no count of alike positions.
        {4, {"A", {}}, false, {}},
        {1, {"C", {}}, false, {}},
        // Outcomes not equally likely: no count stands for the probability.
        {10, {"A", {}}, false, {}},
        {16, {"F", {}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("variant " + std::to_string(c.variant) + " " + c.set.All + "|" + c.set.Any);
        const TCountRule rule = EventCountRule(BuiltinVariant(c.variant).Outcomes, c.set);
        ASSERT_EQ(rule.Found, !c.terms.empty());
        if (!rule.Found) continue;
        EXPECT_EQ(rule.Complement, c.complement);
        ASSERT_EQ(rule.Terms.size(), c.terms.size());
        for (std::size_t i = 0; i < c.terms.size(); ++i) {
            const TCountTerm &got = rule.Terms[i], &want = c.terms[i];
            EXPECT_EQ(got.N, want.N);
            EXPECT_EQ(got.K, want.K);
            if (want.N > 0) {
                EXPECT_EQ(got.A, want.A);
                EXPECT_EQ(got.B, want.B);
            }
            EXPECT_EQ(got.Factors, want.Factors);
        }
    }
}

TEST(CountingRule, AnUrnCountsItsBallsApartAndNeverTakesABinomialOfDrawsPutBack) {
    // Two of two white and two black: 4·3 ordered pairs of balls.
    const TExperimentPtr urn = Load("2 draws without replacement {Б: 2, Ч: 2}", {"count(Б) = 1"});
    ASSERT_TRUE(urn);
    const TSpaceRule whole = SpaceCountRule(urn->Outcomes);
    EXPECT_EQ(whole.Factors, (std::vector<std::uint64_t>{4, 3}));
    EXPECT_EQ(whole.Count, urn->Outcomes.Total);
    EXPECT_TRUE(whole.BallsApart);
    EXPECT_FALSE(EventCountRule(urn->Outcomes, {"A", {}}).Found);
    // Five people, three chosen in turn: 5·4·3, each outcome once.
    const TExperimentPtr people = Load("3 draws without replacement {a: 1, b: 1, c: 1, d: 1, e: 1}",
                                       {"x1 = a", "count(a) = 1", "count({a b}) = 1", "x1 != a"});
    ASSERT_TRUE(people);
    const TOutcomes& space = people->Outcomes;
    const TSpaceRule chosen = SpaceCountRule(space);
    EXPECT_EQ(chosen.Factors, (std::vector<std::uint64_t>{5, 4, 3}));
    EXPECT_FALSE(chosen.BallsApart);
    EXPECT_EQ(chosen.Count, space.Items.size());
    const TCountRule first = EventCountRule(space, {"A", {}});
    ASSERT_TRUE(first.Found);
    EXPECT_EQ(first.Terms[0].Factors, (std::vector<std::uint64_t>{1, 4, 3}));
    // "a among the three" is 3·4·3 = 36, where C(3,1)·1·4² would say 48, and
    // "exactly one of a, b" is 36 as well against C(3,1)·2·3² = 54: a
    // binomial over draws not put back is no rule of this space.
    for (const char* event : {"B", "C"}) {
        const TCountRule rule = EventCountRule(space, {event, {}});
        if (!rule.Found) continue;
        for (const TCountTerm& t : rule.Terms) EXPECT_EQ(t.N, 0) << event;
        EXPECT_EQ(rule.Count, Counted(space, {event, {}})) << event;
    }
    // Two of a, b, c: "a once" is 4 = C(2,1)·1·2 by chance, the way a
    // binomial over draws put back would count it; it is not this space's rule.
    const TExperimentPtr two =
        Load("2 draws without replacement {a: 1, b: 1, c: 1}", {"count(a) = 1"});
    ASSERT_TRUE(two);
    const TCountRule once = EventCountRule(two->Outcomes, {"A", {}});
    for (const TCountTerm& t : once.Terms) EXPECT_EQ(t.N, 0);
    const TCountRule notFirst = EventCountRule(space, {"D", {}});
    ASSERT_TRUE(notFirst.Found);
    EXPECT_EQ(notFirst.Count, 48u);
}

TEST(CountingRule, AnUrnsEventsCountedAsSetsOfBallsGiveTheEnumeratedProbability) {
    struct Case {
        const char* space;
        std::vector<std::string> rules;
    };
    const Case cases[] = {
        {"2 draws without replacement {Б: 2, Ч: 2}",
         {"count(Б) = 2", "x1 = Б", "x1 != x2", "count(Ч) >= 1", "count(Б) = 1", "x2 = Ч"}},
        {"3 draws without replacement {Б: 3, Ч: 4, К: 2}",
         {"count(Б) = 1", "count({Б К}) = 2", "count(К) = 0", "alldiff", "count(Ч) >= 2",
          "x1 = Б and count(Б) = 1"}},
        {"4 draws without replacement {a: 5, b: 1}",
         {"count(b) = 1", "count(a) = 4", "count(a) >= 3", "x4 = b", "count(a) = 3", "x1 = a"}},
    };
    int found = 0;
    for (const Case& c : cases) {
        const TExperimentPtr e = Load(c.space, c.rules);
        ASSERT_TRUE(e) << c.space;
        for (char x = 'A'; x <= 'F'; ++x) {
            SCOPED_TRACE(std::string(c.space) + " " + x);
            const TUrnRule rule = UrnCountRule(e->Outcomes, {std::string(1, x), {}});
            if (!rule.Found) continue;
            ++found;
            std::uint64_t ways = 0;
            for (const TUrnTerm& t : rule.Terms) {
                EXPECT_EQ(t.A + t.B, rule.N);
                EXPECT_EQ(t.K + t.L, rule.M);
                ways += Pascal(t.A, t.K) * Pascal(t.B, t.L);
            }
            EXPECT_EQ(ways, rule.Ways);
            EXPECT_EQ(Pascal(rule.N, rule.M), rule.All);
            EXPECT_EQ(Reduced(ways, rule.All), ExactOf(*e, x));
        }
    }
    EXPECT_GE(found, 10);
    // Both white of two and two: C(2,2)·C(2,0) of C(4,2); the first white
    // depends on the order and has no such count; "all different" in three
    // of three colours is one of each, C(3,1)·C(6,2) being no rule of it.
    const TExperimentPtr two = Load(cases[0].space, cases[0].rules);
    const TUrnRule both = UrnCountRule(two->Outcomes, {"A", {}});
    ASSERT_TRUE(both.Found);
    ASSERT_EQ(both.Terms.size(), 1u);
    EXPECT_EQ((std::vector<int>{both.Terms[0].A, both.Terms[0].K, both.Terms[0].B, both.Terms[0].L,
                                both.N, both.M}),
              (std::vector<int>{2, 2, 2, 0, 4, 2}));
    EXPECT_FALSE(UrnCountRule(two->Outcomes, {"B", {}}).Found);
    const TExperimentPtr three = Load(cases[1].space, cases[1].rules);
    EXPECT_FALSE(UrnCountRule(three->Outcomes, {"D", {}}).Found);
    EXPECT_FALSE(UrnCountRule(three->Outcomes, {"F", {}}).Found);
    // Draws put back are no urn.
    EXPECT_FALSE(UrnCountRule(BuiltinVariant(10).Outcomes, {"B", {}}).Found);
}

TEST(CountingRule, ALargeSpaceStillFindsItsProductOfChoices) {
    // A teacher's 7 throws of a seven-sided die: 823543 outcomes and
    // more groups and sets to try than the search's bound lets it; the
    // product of choices is found all the same, and an event with no rule
    // gets none.
    const TExperimentPtr big = Load("7 draws 1..7", {"x1 = x7", "count(7) = 2 and x3 > x4"});
    ASSERT_TRUE(big);
    const TOutcomes& space = big->Outcomes;
    const TCountRule same = EventCountRule(space, {"A", {}});
    ASSERT_TRUE(same.Found);
    EXPECT_EQ(same.Terms[0].Factors, (std::vector<std::uint64_t>{7, 7, 7, 7, 7, 7, 1}));
    EXPECT_EQ(same.Count, 117649u);
    EXPECT_FALSE(EventCountRule(space, {"B", {}}).Found);
}

TEST(CountingRule, BinomialsAreExactAndSayWhenTheyDoNotFit) {
    for (int n = 0; n <= 60; ++n)
        for (int k = 0; k <= n; ++k) ASSERT_EQ(Binomial(n, k), Pascal(n, k)) << n << ' ' << k;
    EXPECT_EQ(Binomial(4, 5), 0u);
    EXPECT_EQ(Binomial(4, -1), 0u);
    EXPECT_EQ(Binomial(67, 33), 14226520737620288370u);
    EXPECT_EQ(Binomial(68, 34), 0u);  // past 2^64
    EXPECT_EQ((TCountTerm{0, 0, 0, 0, {1u << 31, 1u << 31, 4}}).Value(), 0u);
}
