// The hints of a wrong value, over every built-in variant and every event:
// each wrong model's value is named as a mistake the value equals, the
// right value never gets a hint, and the models themselves are what the
// experiment, derived again with the one thing read wrong, gives.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "model/experiment.h"
#include "model/labwork.h"
#include "model/outcomes.h"
#include "model/relations.h"
#include "model/variantfile.h"
#include "model/wrongmodels.h"
#include "ratcalc/ratcalc.h"

namespace {

std::string Text(const TExact& p) {
    return std::to_string(p.Num) + "/" + std::to_string(p.Den);
}

struct TAsked {
    TLabWork Work;
    explicit TAsked(int variant, int rules = kRules) {
        Work.Clock = [] { return std::int64_t(0); };
        Work.ChooseVariant(variant, 1u, {});
        Work.Rules = rules;
    }
    // The hint for `value` ("p/q") typed for P(event) in task 1.
    TWrongValue Hint(char event, const std::string& value) const {
        TJournalEntry c;
        c.Kind = TEntryKind::Check;
        c.Stage = 0;
        c.Task.Event = event;
        c.Texts = {value};
        c.Values = {ToString(*ReadExact(value))};
        c.Verdict = {TVerdictKind::WrongValue, 0};
        return WrongValueHint(Work, c, 0);
    }
};

bool Same(const TExact& a, const TExact& b) {
    return a.Num * b.Den == b.Num * a.Den;
}

}  // namespace

TEST(Hints, EveryWrongModelOfEveryEventGetsAHintItEqualsAndTheRightValueNone) {
    std::map<THint, int> named;
    for (int v = 1; v <= VariantCount(); ++v) {
        const TAsked at(v);
        const TExperiment& e = at.Work.Experiment();
        for (char x = 'A'; x <= 'F'; ++x) {
            SCOPED_TRACE("variant " + std::to_string(v) + ", event " + std::string(1, x));
            const TExact right = ExactProb(e, x);
            EXPECT_EQ(at.Hint(x, Text(right)).Hint, THint::None);
            const TWrongModels& m = WrongModelsOf(e, x);
            // Every mistake this value equals, as the hint may name it.
            const auto matching = [&](const TExact& p) {
                std::set<THint> kinds;
                if (!Same(p, {1, 2}) && Same(p, {right.Den - right.Num, right.Den}))
                    kinds.insert(THint::Complement);
                if (m.EqualOutcomes && Same(p, *m.EqualOutcomes))
                    kinds.insert(THint::EqualOutcomes);
                if (m.AtLeast && Same(p, *m.AtLeast)) kinds.insert(THint::AtLeast);
                if (m.Replacement && Same(p, *m.Replacement))
                    kinds.insert(m.WithoutReplacement ? THint::WithoutReplacement
                                                      : THint::WithReplacement);
                if ((m.OneMore && Same(p, *m.OneMore)) || (m.OneLess && Same(p, *m.OneLess)))
                    kinds.insert(THint::OneOutcomeOff);
                for (char z = 'A'; z <= 'F'; ++z)
                    if (z != x && Same(p, ExactProb(e, z))) kinds.insert(THint::OtherEvent);
                return kinds;
            };
            for (const std::optional<TExact>& model :
                 {m.EqualOutcomes, m.AtLeast, m.Replacement, m.OneMore, m.OneLess}) {
                if (!model) continue;
                // A model that gives the right value is no mistake.
                EXPECT_FALSE(Same(*model, right)) << Text(*model);
                const THint h = at.Hint(x, Text(*model)).Hint;
                const std::set<THint> kinds = matching(*model);
                EXPECT_TRUE(kinds.count(h)) << Text(*model) << " got " << int(h);
                ++named[h];
            }
        }
    }
    // The catalogue has each of these mistakes to make.
    for (THint h :
         {THint::EqualOutcomes, THint::AtLeast, THint::WithoutReplacement, THint::OneOutcomeOff})
        EXPECT_GT(named[h], 0) << int(h);
}

TEST(Hints, TheModelsAreTheExperimentWithOneThingReadWrong) {
    // Variant 1, D "exactly one head" read "at least one": 15 of 16; the
    // coin has no urn and its outcomes are equally likely.
    const TAsked one(1);
    const TWrongModels& d = WrongModelsOf(one.Work.Experiment(), 'D');
    ASSERT_TRUE(d.AtLeast);
    EXPECT_TRUE(Same(*d.AtLeast, {15, 16}));
    EXPECT_FALSE(d.Replacement);
    EXPECT_FALSE(d.EqualOutcomes);
    ASSERT_TRUE(d.OneMore && d.OneLess);
    EXPECT_TRUE(Same(*d.OneMore, {5, 16}));
    EXPECT_TRUE(Same(*d.OneLess, {3, 16}));
    // A rule with no "= k" has no such reading.
    EXPECT_FALSE(WrongModelsOf(one.Work.Experiment(), 'E').AtLeast);
    // Variant 10: five balls drawn with replacement from 2 and 3; all of one
    // colour is 2 outcomes of 32 taken as equally likely, and impossible
    // drawn without replacement.
    const TAsked ten(10);
    const TWrongModels& c = WrongModelsOf(ten.Work.Experiment(), 'C');
    ASSERT_TRUE(c.EqualOutcomes);
    EXPECT_TRUE(Same(*c.EqualOutcomes, {2, 32}));
    ASSERT_TRUE(c.Replacement);
    EXPECT_TRUE(c.WithoutReplacement);
    EXPECT_EQ(c.Replacement->Num, 0u);
    EXPECT_FALSE(c.OneMore || c.OneLess);
}

TEST(Hints, TheSlipsOfTheOldHintsAreNamedRight) {
    struct Case {
        int variant;
        char event;
        const char* typed;
        THint now;
        THint before;  // under the exact rules of works begun before
    };
    const Case cases[] = {
        // One outcome of B = 5/16 forgotten: a miscount, not the event D.
        {1, 'B', "4/16", THint::OneOutcomeOff, THint::OtherEvent},
        {1, 'B', "19/16", THint::AboveOne, THint::None},
        {1, 'B', "-1/16", THint::Negative, THint::None},
        {1, 'B', "5", THint::Count, THint::Count},
        // Equally likely outcomes in a weighted space.
        {10, 'C', "2/32", THint::EqualOutcomes, THint::None},
        // Two outcomes counted there: a number of outcomes, not a weight.
        {10, 'C', "2", THint::OutcomesCounted, THint::None},
        {10, 'C', "0", THint::WithoutReplacement, THint::None},
        {1, 'D', "15/16", THint::AtLeast, THint::OtherEvent},
        {1, 'B', "2/7", THint::None, THint::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.variant) + " " + c.event + " " + c.typed);
        EXPECT_EQ(TAsked(c.variant).Hint(c.event, c.typed).Hint, c.now);
        EXPECT_EQ(TAsked(c.variant, kRulesExact).Hint(c.event, c.typed).Hint, c.before);
    }
    // The weight of C in variant 10 is no count of outcomes.
    const TAsked ten(10);
    const std::uint64_t weight = WeightOf(ten.Work.Experiment().Outcomes, {"C", {}});
    ASSERT_GT(weight, 2u);
    EXPECT_EQ(ten.Hint('C', std::to_string(weight)).Hint, THint::AboveOne);
}

TEST(Hints, TheProductHintNamesTheRowsOwnLetters) {
    for (int v = 1; v <= VariantCount(); ++v) {
        const TAsked at(v);
        const TExperiment& e = at.Work.Experiment();
        for (char x = 'A'; x <= 'F'; ++x)
            for (char y = char(x + 1); y <= 'F'; ++y) {
                if (AreIndependent(e, x, y)) continue;
                const TExact px = ExactProb(e, x), py = ExactProb(e, y);
                TJournalEntry c;
                c.Kind = TEntryKind::Check;
                c.Stage = 6;
                c.Task.Statements = std::string{x, y, '|'} + "AB|AC|AD|AE|AF|";
                c.Values = {Text({px.Num * py.Num, px.Den * py.Den})};
                c.Texts = c.Values;
                c.Verdict = {TVerdictKind::WrongValue, 0};
                const TWrongValue h = WrongValueHint(at.Work, c, 0);
                SCOPED_TRACE(std::to_string(v) + " " + x + y);
                EXPECT_EQ(h.Hint, THint::Product);
                EXPECT_EQ(h.X, x);
                EXPECT_EQ(h.Y, y);
            }
    }
}

TEST(Hints, AnUrnDrawnWithoutReplacementHasTheDrawsWithReplacementForItsSlip) {
    // The teacher's urn of the README: two balls of 2 white and 2 black,
    // not put back. Both white: 2/4·1/3 = 1/6; put back it would be 1/4.
    std::ifstream in(PROBLAB_FIXTURES "/../../fixtures/variants/urn.variant");
    ASSERT_TRUE(in);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const TVariantLoad load = LoadVariant(text, "urn.variant");
    ASSERT_TRUE(load.Experiment);
    const TExperiment& e = *load.Experiment;
    ASSERT_TRUE(Same(ExactProb(e, 'A'), {1, 6}));
    const TWrongModels& a = WrongModelsOf(e, 'A');
    ASSERT_TRUE(a.Replacement);
    EXPECT_FALSE(a.WithoutReplacement);
    EXPECT_TRUE(Same(*a.Replacement, {1, 4}));
    // "count(Б) >= 2" of two balls is "count(Б) = 2": no slip to name.
    EXPECT_FALSE(a.AtLeast);
    TLabWork w;
    w.Clock = [] { return std::int64_t(0); };
    w.ChooseVariant(load.Experiment, 1u, {});
    TJournalEntry c;
    c.Kind = TEntryKind::Check;
    c.Stage = 0;
    c.Task.Event = 'A';
    c.Texts = c.Values = {"1/4"};
    c.Verdict = {TVerdictKind::WrongValue, 0};
    EXPECT_EQ(WrongValueHint(w, c, 0).Hint, THint::WithReplacement);
    c.Values = {"1/6"};
    EXPECT_EQ(WrongValueHint(w, c, 0).Hint, THint::None);
}
