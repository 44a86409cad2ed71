// The words of the verdicts and of the worked solutions, over every variant
// and every judging stage: until the attempts are used up no verdict names a
// statement or a right value; after the third failure the solution is there
// and says what the outcomes say.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

#include "model/experiment.h"
#include "model/labwork.h"
#include "model/outcomes.h"
#include "model/relations.h"
#include "model/variantfile.h"
#include "platform/language.h"
#include "ratcalc/ratcalc.h"
#include "stagekit/worktext.h"

namespace {

// Builds the tick string of a fully right answer. `s` holds six statements of three characters
// each, two event letters and a separator as in "AB|", so `k` steps 0, 3, ..., 15 and the result
// has six characters, '1' where the relation holds. `s` must have at least 17 characters.
std::string RightTicks(StageKind kind, const TExperiment& e, const std::string& s) {
    std::string t;
    for (std::size_t k = 0; k < 18; k += 3) t += Relation(kind, e, s[k], s[k + 1]) ? '1' : '0';
    return t;
}

// A value a third away from `exact` ("p/q"), as a fraction.
std::string Wrong(const std::string& exact) {
    // p/q + 1/3 is written as (3p + q)/(3q) without reducing, so "5/16" becomes "31/48" and "0/1"
    // becomes "1/3". The text must contain a slash, and the result may exceed 1.
    const std::size_t slash = exact.find('/');
    const long long p = std::stoll(exact.substr(0, slash)), q = std::stoll(exact.substr(slash + 1));
    return std::to_string(3 * p + q) + "/" + std::to_string(3 * q);
}

// Whether `line` holds `value` ("5/16") as a number of its own.
bool Holds(const QString& line, const std::string& value) {
    // The characters next to the value may be neither a digit nor a slash. So "5/16" is found in
    // "P(A) = 5/16" but not inside "15/16" or "5/160". Equal fractions written otherwise, such as
    // "10/32", do not match.
    const QString v = QRegularExpression::escape(QString::fromStdString(value));
    return QRegularExpression("(^|[^0-9/])" + v + "($|[^0-9/])").match(line).hasMatch();
}

// A lab work brought directly to one stage with its task posed. `Random` starts at the seed and is
// the value handed to Pose, and later to Question and RenewIfSpent.
struct TStageAt {
    TLabWork Work;
    std::uint32_t Random;
    TStageAt(int variant, int stage, std::uint32_t seed) : Random(seed) {
        // The clock stands still at 0, so the journal entries do not depend on the real time of
        // the run.
        Work.Clock = [] { return std::int64_t(0); };
        Work.ChooseVariant(variant, seed, {});
        // Straight to the stage, the ones before it passed.
        for (int s = 0; s < stage; ++s) Work.Stages[std::size_t(s)].Passed = true;
        Work.Stage = stage;
        Work.Pose(stage, Random);
    }
    // This is a reference to the current stage's live task, not a snapshot. Callers that need the
    // task as it was before a check or a renewal must copy it.
    const TTask& Task() const { return Work.Stages[std::size_t(Work.Stage)].Task; }
};

// What is spoiled in an otherwise right answer: everything left blank, one tick flipped, or one
// value shifted by a third.
enum class TTry { Empty, WrongTick, WrongValue };

// One failed check of the kind asked; false when the stage has no such try.
bool Fail(TStageAt& at, TTry how) {
    const int stage = at.Work.Stage;
    const StageKind kind = KindOf(stage);
    const TExperiment& e = at.Work.Experiment();
    const TTask& t = at.Task();
    if (kind == StageKind::Probability) {
        if (how == TTry::WrongTick) return false;
        const std::string text = how == TTry::Empty ? "" : Wrong(ExactProb(e, t.Event).Text());
        return at.Work.CheckProbability(stage, text).Judged;
    }
    std::string ticks = RightTicks(kind, e, t.Statements);
    if (how == TTry::Empty) ticks = "000000";
    if (how == TTry::WrongTick) ticks[2] = ticks[2] == '1' ? '0' : '1';
    if (kind == StageKind::Independence) {
        std::vector<std::string> texts;
        for (std::size_t k = 0; k < 18; k += 3)
            texts.push_back(how == TTry::Empty
                                ? ""
                                : ExactProb(e, t.Statements[k], t.Statements[k + 1]).Text());
        if (how == TTry::WrongValue) texts[4] = Wrong(texts[4]);
        return at.Work.CheckIndependence(stage, ticks, texts).Judged;
    }
    if (how != TTry::WrongValue) return at.Work.CheckTicks(stage, ticks).Judged;
    const int q = at.Work.Question(stage, at.Random);
    const std::size_t i = 3 * std::size_t(q);
    std::vector<std::string> texts;
    for (const TQuestionRow& r : QuestionRows(kind, e, t.Statements[i], t.Statements[i + 1]))
        texts.push_back(ToString(r.Exact));
    texts.back() = Wrong(texts.back());
    return at.Work.CheckQuestion(stage, ticks, texts, false).Judged;
}

}  // namespace

TEST(VerdictTexts, NoVerdictNamesAStatementOrARightValueAndTheSolutionFollowsTheOutcomes) {
    int checks = 0, solutions = 0;
    for (int variant = 1; variant <= VariantCount(); ++variant)
        for (int stage : {0, 2, 4, 6})
            for (TTry how : {TTry::Empty, TTry::WrongTick, TTry::WrongValue}) {
                SCOPED_TRACE("variant " + std::to_string(variant) + ", stage " +
                             std::to_string(stage) + ", try " + std::to_string(int(how)));
                TStageAt at(variant, stage, 1000u * unsigned(variant) + unsigned(stage));
                const StageKind kind = KindOf(stage);
                const TExperiment& e = at.Work.Experiment();
                for (int i = 0; i < kAttemptsPerTask; ++i) {
                    const TTask task = at.Task();
                    if (!Fail(at, how)) break;
                    const TJournalEntry& check = at.Work.Journal.back();
                    ASSERT_EQ(check.Kind, TEntryKind::Check);
                    ASSERT_FALSE(check.Verdict.IsRight());
                    ++checks;
                    // The right values of what the task asks.
                    std::vector<std::string> right;
                    if (kind == StageKind::Probability) {
                        right.push_back(ExactProb(e, task.Event).Text());
                    } else {
                        for (std::size_t k = 0; k < 18; k += 3) {
                            if (kind == StageKind::Independence)
                                right.push_back(
                                    ExactProb(e, task.Statements[k], task.Statements[k + 1])
                                        .Text());
                        }
                    }
                    for (const QString& line : EntryLines(at.Work, check)) {
                        for (std::size_t k = 0; k < 18 && kind != StageKind::Probability; k += 3)
                            EXPECT_FALSE(line.contains(StatementText(
                                kind, QChar(task.Statements[k]), QChar(task.Statements[k + 1]))))
                                << qPrintable(line);
                        for (const std::string& r : right) {
                            // "0" is what an empty row is not; it is no answer given away.
                            if (r != "0/1" && r != "1/1") {
                                EXPECT_FALSE(Holds(line, r)) << qPrintable(line) << " / " << r;
                            }
                        }
                    }
                }
                if (at.Work.Stages[std::size_t(stage)].Attempts < kAttemptsPerTask) continue;
                const TTask left = at.Task();
                ASSERT_TRUE(at.Work.RenewIfSpent(stage, at.Random));
                const QStringList lines = EntryLines(at.Work, at.Work.Journal.back());
                ASSERT_GE(lines.size(), 3);
                EXPECT_EQ(lines[0], "Попытки кончились. Решение прежнего задания:");
                ++solutions;
                const TOutcomes& space = BuiltinVariant(variant).Outcomes;
                if (kind == StageKind::Probability) {
                    const std::uint64_t w = WeightOf(space, {std::string(1, left.Event), {}});
                    EXPECT_TRUE(
                        lines[1].startsWith(QStringLiteral("P(%1) = ").arg(QChar(left.Event))));
                    EXPECT_TRUE(
                        lines[1].contains(QStringLiteral("= %1/%2").arg(w).arg(space.Total)))
                        << qPrintable(lines[1]);
                    continue;
                }
                for (int k = 0; k < 6; ++k) {
                    const char x = left.Statements[std::size_t(3 * k)];
                    const char y = left.Statements[std::size_t(3 * k + 1)];
                    const bool holds = Relation(kind, e, x, y);
                    EXPECT_TRUE(lines[1 + k].startsWith(StatementText(kind, QChar(x), QChar(y)) +
                                                        (holds ? " — верно" : " — неверно")))
                        << qPrintable(lines[1 + k]);
                }
            }
    // The table reached what it is about.
    EXPECT_GT(checks, 500);
    EXPECT_EQ(solutions, 18 * (2 + 3 + 3 + 3));
}

TEST(VerdictTexts, TheLikelySlipsGetTheirSentence) {
    struct Case {
        int variant;
        int stage;
        THint hint;
    };
    const Case cases[] = {
        {1, 0, THint::Complement}, {4, 0, THint::Complement},   {15, 0, THint::Complement},
        {1, 0, THint::OtherEvent}, {7, 0, THint::OtherEvent},   {1, 0, THint::Count},
        {4, 0, THint::Count},      {15, 0, THint::Count},       {1, 6, THint::Product},
        {10, 6, THint::Product},   {16, 6, THint::Product},     {1, 4, THint::Sum},
        {13, 4, THint::Sum},       {1, 4, THint::Intersection}, {18, 4, THint::Intersection},
    };
    const auto sentence = [](THint h) {
        switch (h) {
            case THint::Complement:
                return QStringLiteral("Это вероятность противоположного события");
            case THint::OtherEvent:
                return QStringLiteral("Совпадает с P(");
            case THint::Product:
                return QStringLiteral(", а события зависимы");
            case THint::Sum:
                return QStringLiteral("Это P(X) + P(Y), а события совместны");
            case THint::Intersection:
                return QStringLiteral("Это вероятность пересечения, а не объединения");
            case THint::Count:
                return QStringLiteral("Это число исходов, а не вероятность");
            default:
                return QString();
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("variant " + std::to_string(c.variant) + ", stage " + std::to_string(c.stage) +
                     ", hint " + std::to_string(int(c.hint)));
        TStageAt at(c.variant, c.stage, 7u);
        const TExperiment& e = at.Work.Experiment();
        TTask& t = at.Work.Stages[std::size_t(c.stage)].Task;
        const TOutcomes& space = BuiltinVariant(c.variant).Outcomes;
        std::string typed;
        int row = 0;
        char other = 0;
        std::string letters;  // the pair of the row
        if (c.stage == 0) {
            // An event whose probability is not 1/2 and shared by no other.
            for (char x = 'A'; x <= 'F' && !t.Event; ++x) {
                bool alone = Prob(e, x) != 0.5;
                for (char z = 'A'; z <= 'F'; ++z)
                    alone = alone && (z == x || (Prob(e, z) != Prob(e, x) &&
                                                 std::fabs(Prob(e, z) - (1 - Prob(e, x))) > 1e-12));
                if (alone) t.Event = x;
            }
            ASSERT_NE(t.Event, 0);
            if (c.hint == THint::Complement) typed = "1-" + ExactProb(e, t.Event).Text();
            if (c.hint == THint::OtherEvent) {
                other = t.Event == 'A' ? 'B' : 'A';
                typed = ExactProb(e, other).Text();
            }
            if (c.hint == THint::Count)
                typed = std::to_string(WeightOf(space, {std::string(1, t.Event), {}}));
            ASSERT_TRUE(at.Work.CheckProbability(0, typed).Judged);
        } else {
            // A pair whose relation makes the slip a slip: dependent, or compatible.
            std::string pair;
            for (char x = 'A'; x <= 'F' && pair.empty(); ++x)
                for (char y = char(x + 1); y <= 'F' && pair.empty(); ++y) {
                    const double px = Prob(e, x), py = Prob(e, y), pxy = Prob(e, x, y);
                    const bool fits = c.hint == THint::Product
                                          ? !AreIndependent(e, x, y) && pxy != 0
                                          : pxy > 0 && pxy != px && pxy != py && px + py <= 1;
                    if (fits) pair = {x, y};
                }
            ASSERT_FALSE(pair.empty());
            // The pair first, then five others of the unordered kind.
            std::string s = pair + "|";
            for (char x = 'A'; x <= 'F' && s.size() < 18; ++x)
                for (char y = char(x + 1); y <= 'F' && s.size() < 18; ++y)
                    if (std::string{x, y} != pair) s += std::string{x, y, '|'};
            t.Statements = s;
            const StageKind kind = KindOf(c.stage);
            const std::string ticks = RightTicks(kind, e, s);
            const char x = pair[0], y = pair[1];
            letters = pair;
            if (c.stage == 6) {
                std::vector<std::string> texts;
                for (std::size_t k = 0; k < 18; k += 3)
                    texts.push_back(ExactProb(e, s[k], s[k + 1]).Text());
                texts[0] = "(" + ExactProb(e, x).Text() + ")*(" + ExactProb(e, y).Text() + ")";
                typed = texts[0];
                ASSERT_TRUE(at.Work.CheckIndependence(6, ticks, texts).Judged);
            } else {
                t.Question = 0;
                const auto rows = QuestionRows(kind, e, x, y);
                std::vector<std::string> texts{ToString(rows[0].Exact), ToString(rows[1].Exact),
                                               ToString(rows[2].Exact)};
                texts[2] = c.hint == THint::Sum
                               ? ExactProb(e, x).Text() + "+" + ExactProb(e, y).Text()
                               : ExactProb(e, x, y).Text();
                typed = texts[2];
                row = 2;
                ASSERT_TRUE(at.Work.CheckQuestion(4, ticks, texts, false).Judged);
            }
        }
        const TJournalEntry& check = at.Work.Journal.back();
        ASSERT_EQ(check.Verdict.Kind, TVerdictKind::WrongValue) << typed;
        const TWrongValue hint = WrongValueHint(at.Work, check, row);
        EXPECT_EQ(hint.Hint, c.hint) << typed;
        if (c.hint == THint::OtherEvent) {
            EXPECT_EQ(hint.Other, other);
        }
        // The verdict line says it.
        const QStringList lines = EntryLines(at.Work, check);
        EXPECT_TRUE(lines.join(" / ").contains(sentence(c.hint))) << qPrintable(lines.join(" / "));
        if (c.hint == THint::Product) {
            // In the row's own letters, not X and Y.
            const QString product =
                QStringLiteral("Это P(%1)·P(%2), а события зависимы: P(%1%2) считают по исходам")
                    .arg(QChar(letters[0]))
                    .arg(QChar(letters[1]));
            EXPECT_TRUE(lines.join(" / ").contains(product)) << qPrintable(lines.join(" / "));
        }
        if (c.hint == THint::OtherEvent) {
            // Asked, and never said to be the other event's probability.
            EXPECT_TRUE(lines.join(" / ").contains(
                QStringLiteral("Совпадает с P(%1): то ли событие вы считаете?").arg(QChar(other))));
            EXPECT_FALSE(lines.join(" / ").contains("вероятность другого события"));
        }
    }
    // A value that is no likely slip gets none.
    TStageAt at(1, 0, 7u);
    at.Work.Stages[0].Task.Event = 'B';
    at.Work.CheckProbability(0, "2/7");
    EXPECT_EQ(WrongValueHint(at.Work, at.Work.Journal.back(), 0).Hint, THint::None);
    EXPECT_EQ(EntryLines(at.Work, at.Work.Journal.back()),
              QStringList{"P(B): 2/7 — неправильный ответ"});
}

TEST(VerdictTexts, TheWorkedSolutionShowsTheMethod) {
    // Worked out by hand from the variants' words and weights.
    struct Case {
        int variant;
        StageKind kind;
        char event;
        const char* statements;
        int question;
        const char* line;  // one line the solution must hold whole
    };
    const Case cases[] = {
        // Five balls from 2 white and 3 black, with replacement: all of one
        // colour is (2/5)^5 + (3/5)^5, each outcome's probability written.
        {10, StageKind::Probability, 'C', "", -1,
         "P(C) = сумма вероятностей исходов C = 32/3125 + 243/3125 = 275/3125 = 11/125: "
         "C = {БББББ, ЧЧЧЧЧ}"},
        // An equally likely space keeps its count.
        {1, StageKind::Probability, 'D', "", -1,
         "P(D) = |D| / |Ω| = 4/16 = 1/4: D = {ГРРР, РГРР, РРГР, РРРГ}"},
        // The union of incompatible B and D as the sum, of compatible A and
        // C less their joint probability.
        {1, StageKind::Incompatibility, 0, "BD|AB|AC|AD|AE|AF|", 0,
         "B и D несовместны: P(B∪D) = P(B) + P(D) = 5/16 + 1/4 = 9/16"},
        {1, StageKind::Incompatibility, 0, "AB|BD|AC|AD|AE|AF|", 0,
         "A и B совместны: P(A∪B) = P(A) + P(B) − P(AB) = 15/16 + 5/16 − 5/16 = 15/16"},
        // The product worked out to its value, beside P(XY).
        {1, StageKind::Independence, 0, "CD|AB|AC|AD|AE|AF|", -1,
         "C не зависит от D — верно: P(CD) = 1/8 и P(C)·P(D) = 1/2·1/4 = 1/8"},
        {1, StageKind::Independence, 0, "CD|AB|AC|AD|AE|AF|", -1,
         "A не зависит от C — неверно: P(AC) = 1/2, а P(A)·P(C) = 15/16·1/2 = 15/32"},
        // The counts by their rules: the positions' choices multiplied, k of
        // n alike positions, a sum of disjoint cases, all but the outcomes
        // left out; the space by its rule.
        {13, StageKind::Probability, 'E', "", -1, "|E| = C₂¹·1·7·5·5 = 350"},
        {13, StageKind::Probability, 'E', "", -1, "|Ω| = 8·5·5·8 = 1600"},
        {13, StageKind::Probability, 'D', "", -1, "|D| = 8·4·1·8 = 256"},
        {13, StageKind::Probability, 'B', "", -1, "|B| = |Ω| − |не B| = 1600 − 8·3·3·8 = 1024"},
        {1, StageKind::Probability, 'B', "", -1, "|B| = C₄³·1³·1 + C₄⁴·1⁴ = 4 + 1 = 5"},
        {1, StageKind::Incompatibility, 0, "BD|AB|AC|AD|AE|AF|", 0,
         "|B∪D| = C₄¹·1·1³ + C₄³·1³·1 + C₄⁴·1⁴ = 4 + 4 + 1 = 9"},
        {7, StageKind::Probability, 'A', "", -1, "|A| = C₃²·1²·3 = 9"},
        // No rule: counted one by one, and said so where they are too many
        // to list.
        {4, StageKind::Probability, 'A', "", -1, "|A| = 90: сосчитано перебором всех исходов"},
        {4, StageKind::Probability, 'A', "", -1, "|Ω| = 6·6·6 = 216"},
        // Weights: the space's size by its rule, the probability a sum.
        {10, StageKind::Probability, 'C', "", -1, "|Ω| = 2·2·2·2·2 = 32; исходы не равновероятны"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TTask task;
        task.Event = c.event;
        task.Statements = c.statements;
        task.Question = c.question;
        TLabWork w;
        w.Clock = [] { return std::int64_t(0); };
        w.ChooseVariant(c.variant, 1u, {});
        const QStringList lines = SolutionLines(w, c.kind, task);
        EXPECT_TRUE(lines.contains(QString::fromUtf8(c.line))) << qPrintable(lines.join("\n"));
    }
}

TEST(VerdictTexts, TheCountsByTheirRulesReadInEnglishAndForAnUrn) {
    const auto solution = [](const TExperiment& e, char event) {
        TTask task;
        task.Event = event;
        TLabWork w;
        w.Clock = [] { return std::int64_t(0); };
        w.ChooseVariant(1, 1u, {});
        return SolutionLines(w, e, StageKind::Probability, task);
    };
    InstallTranslators("en");
    const struct {
        int variant;
        char event;
        const char* line;
    } english[] = {
        {13, 'E', "|E| = C(2,1)·1·7·5·5 = 350"},
        {13, 'E', "|Ω| = 8·5·5·8 = 1600"},
        {1, 'A', "|A| = |Ω| − |not A| = 16 − 1·1·1·1 = 15"},
        {4, 'A', "|A| = 90: counted by going through all the outcomes"},
        {10, 'C', "|Ω| = 2·2·2·2·2 = 32; the outcomes are not equally likely"},
    };
    for (const auto& c : english) {
        const QStringList lines = solution(BuiltinVariant(c.variant), c.event);
        EXPECT_TRUE(lines.contains(QString::fromUtf8(c.line))) << qPrintable(lines.join("\n"));
    }
    InstallTranslators("ru");
    // Two of two white and two black balls: the balls told apart make the
    // 4·3 ways the weights of the outcomes are counted in.
    const TVariantLoad urn = LoadVariant(
        "format = problab-variant 1\ntext = t\nspace = 2 draws without replacement {Б: 2, Ч: "
        "2}\nseparator = \"\"\n"
        "A = a\nA.rule = count(Б) = 2\nB = b\nB.rule = x1 = Б\nC = c\nC.rule = x2 = Б\n"
        "D = d\nD.rule = x1 != x2\nE = e\nE.rule = count(Ч) = 2\nF = f\nF.rule = x2 = Ч\n",
        "urn.variant", false);
    ASSERT_TRUE(urn.Experiment);
    const QStringList lines = solution(*urn.Experiment, 'D');
    EXPECT_TRUE(lines.contains(
        QStringLiteral("|Ω| = 4·3 = 12 способов вынуть шары, если различать и шары одного цвета")))
        << qPrintable(lines.join("\n"));
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "P(D) = сумма вероятностей исходов D = 4/12 + 4/12 = 8/12 = 2/3: D = {БЧ, ЧБ}")))
        << qPrintable(lines.join("\n"));
    // The balls of each colour drawn, as sets: one white of two and one
    // black of two, of the six pairs.
    EXPECT_TRUE(
        lines.contains(QStringLiteral("Без учёта порядка: P(D) = C₂¹·C₂¹ / C₄² = 4/6 = 2/3")))
        << qPrintable(lines.join("\n"));
    // The first ball white is no count of colours.
    EXPECT_FALSE(solution(*urn.Experiment, 'B').join("\n").contains("Без учёта порядка"));
}

namespace {

// A count as the solution writes it made into the calculator's own input:
// C with n below and k above becomes its value, a raised exponent "^k", the
// dot and the minus the calculator's signs.
std::string AsExpression(const QString& shown) {
    const QString sub = QStringLiteral("₀₁₂₃₄₅₆₇₈₉"), sup = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹");
    std::string out;
    for (qsizetype i = 0; i < shown.size();) {
        const QChar c = shown[i];
        if (c == QChar('C') && i + 1 < shown.size() && sub.contains(shown[i + 1])) {
            int n = 0, k = 0;
            for (++i; i < shown.size() && sub.contains(shown[i]); ++i)
                n = 10 * n + int(sub.indexOf(shown[i]));
            for (; i < shown.size() && sup.contains(shown[i]); ++i)
                k = 10 * k + int(sup.indexOf(shown[i]));
            // C(n, k) by its product, apart from the program's own.
            std::uint64_t binomial = 1;
            for (int j = 1; j <= k; ++j)
                binomial = binomial * std::uint64_t(n - k + j) / std::uint64_t(j);
            out += std::to_string(binomial);
        } else if (sup.contains(c)) {
            out += '^';
            for (; i < shown.size() && sup.contains(shown[i]); ++i)
                out += char('0' + sup.indexOf(shown[i]));
        } else {
            out += c == QChar(0x00B7)   ? std::string("*")
                   : c == QChar(0x2212) ? std::string("-")
                                        : QString(c).toStdString();
            ++i;
        }
    }
    return out;
}

}  // namespace

TEST(VerdictTexts, EveryCountShownWorksOutToTheEnumeratedCount) {
    // Each "|X| = … = n" line of every worked solution of every built-in,
    // each side typed into the calculator, against the outcomes counted.
    int counts = 0, rules = 0;
    for (int v = 1; v <= VariantCount(); ++v) {
        const TExperiment& e = BuiltinVariant(v);
        TLabWork w;
        w.Clock = [] { return std::int64_t(0); };
        w.ChooseVariant(v, 1u, {});
        std::vector<std::pair<TTask, StageKind>> tasks;
        for (char x = 'A'; x <= 'F'; ++x) {
            TTask t;
            t.Event = x;
            tasks.push_back({t, StageKind::Probability});
            for (char y = char(x + 1); y <= 'F'; ++y) {
                TTask u;
                u.Statements = std::string{x, y, '|'} + "AB|AC|AD|AE|AF|";
                u.Question = 0;
                tasks.push_back({u, StageKind::Incompatibility});
            }
        }
        for (const auto& [task, kind] : tasks)
            for (const QString& line : SolutionLines(w, e, kind, task)) {
                if (!line.startsWith('|')) continue;
                SCOPED_TRACE("variant " + std::to_string(v) + ": " + line.toStdString());
                const QString name = line.mid(1, line.indexOf('|', 1) - 1);
                QStringList sides = line.section(QChar(';'), 0, 0)
                                        .section(QChar(':'), 0, 0)
                                        .split(QStringLiteral(" = "));
                sides.removeFirst();
                ASSERT_FALSE(sides.isEmpty());
                // The count, without the words after it.
                sides.back() = sides.back().section(' ', 0, 0);
                const Rational shown = EvaluateExpression(AsExpression(sides.back()));
                std::uint64_t want = 0;
                if (name == QStringLiteral("Ω")) {
                    want = e.Outcomes.Items.size();
                } else {
                    TEventSet set;
                    if (name.contains(QStringLiteral("∪"))) {
                        // A copy of its own: the range of a for over a
                        // temporary's remove() would outlive the temporary.
                        const QString letters = QString(name).remove(QStringLiteral("∪"));
                        for (QChar c : letters) set.Any += char(c.unicode());
                    } else {
                        set.All = name.toStdString();
                    }
                    for (const TOutcome& o : e.Outcomes.Items) want += Belongs(o, set) ? 1 : 0;
                }
                EXPECT_EQ(ToString(shown), std::to_string(want) + "/1");
                for (const QString& side : sides) {
                    if (side.contains('|')) continue;
                    EXPECT_EQ(ToString(EvaluateExpression(AsExpression(side))), ToString(shown))
                        << qPrintable(side);
                    ++rules;
                }
                ++counts;
            }
    }
    EXPECT_GT(counts, 300);
    EXPECT_GT(rules, 600);
}
