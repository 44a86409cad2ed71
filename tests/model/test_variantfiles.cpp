// The built-in variant files against the catalogue as it was typed by hand
// before the files: every cell of every table (to the double, so that the
// simulation's thresholds are the same), the inclusions in their order (the
// order the inclusion task draws from), and every outcome with its weight
// and events as the hand-written enumeration gave them. Then the loader's
// own checks: a table of bad files, each refused with its line, and the
// limits of a space.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "model/experiment.h"
#include "model/labwork.h"
#include "model/random.h"
#include "model/relations.h"
#include "model/variantfile.h"

namespace {

// clang-format off
constexpr ProbTable kTable1 = {
    0.9375, 0.3125, 0.5,    0.25,   0.1875, 0.25,
    0.3125, 0.3125, 0.125,  0,      0,      0.1875,
    0.5,    0.125,  0.5,    0.125,  0.1875, 0.0625,
    0.25,   0,      0.125,  0.25,   0.125,  0,
    0.1875, 0,      0.1875, 0.125,  0.25,   0.0625,
    0.25,   0.1875, 0.0625, 0,      0.0625, 0.25,
};

// Three throws of a die, or three draws from six equally likely values.
constexpr ProbTable kTable2 = {
    5.0 / 12,  1.0 / 216, 1.0 / 24, 0,         1.0 / 216, 5.0 / 72,
    1.0 / 216, 1.0 / 72,  0,        0,         0,         1.0 / 216,
    1.0 / 24,  0,         0.125,    1.0 / 72,  1.0 / 72,  0,
    0,         0,         1.0 / 72, 1.0 / 36,  0,         1.0 / 216,
    1.0 / 216, 0,         1.0 / 72, 0,         1.0 / 72,  0,
    5.0 / 72,  1.0 / 216, 0,        1.0 / 216, 0,         1.0 / 6,
};

// Three draws from four equally likely values.
constexpr ProbTable kTable3 = {
    0.140625, 0,       0.046875, 0.140625, 0.03125, 0.015625,
    0,        0.09375, 0,        0.0625,   0,       0,
    0.046875, 0,       0.25,     0.1875,   0.125,   0.0625,
    0.140625, 0.0625,  0.1875,   0.875,    0.25,    0.25,
    0.03125,  0,       0.125,    0.25,     0.25,    0.0625,
    0.015625, 0,       0.0625,   0.25,     0.0625,  0.25,
};

// Five independent trials with two outcomes in the ratio 2:3.
constexpr ProbTable kTable4 = {
    0.52,    0.2016, 0.088,   0.192,   0.2496,  0.37152,
    0.2016,  0.336,  0,       0.1344,  0.1344,  0.2592,
    0.088,   0,      0.088,   0,       0,       0.07776,
    0.192,   0.1344, 0,       0.3072,  0.24,    0.20736,
    0.2496,  0.1344, 0,       0.24,    0.48,    0.31104,
    0.37152, 0.2592, 0.07776, 0.20736, 0.31104, 0.68256,
};

// Two letters from eight and two digits from five.
constexpr ProbTable kTable5 = {
    0.125,    0.08, 0.1,    0.02,   0,       0.015625,
    0.08,     0.64, 0.56,   0.16,   0.14,    0.01,
    0.1,      0.56, 0.8,    0.16,   0.175,   0.0125,
    0.02,     0.16, 0.16,   0.16,   0.035,   0.0025,
    0,        0.14, 0.175,  0.035,  0.21875, 0,
    0.015625, 0.01, 0.0125, 0.0025, 0,       0.015625,
};

// Three independent choices among three categories of probabilities 0.3, 0.5 and 0.2.
constexpr ProbTable kTable6 = {
    0.125, 0,    0,     0,     0.125, 0,
    0,     0.15, 0.1,   0,     0,     0,
    0,     0.1,  0.62,  0.126, 0.24,  0.186,
    0,     0,    0.126, 0.216, 0.162, 0.153,
    0.125, 0,    0.24,  0.162, 0.512, 0.192,
    0,     0,    0.186, 0.153, 0.192, 0.3,
};
// clang-format on

constexpr const char* kInclusions1 = "BA|CA|DA|FA|";
constexpr const char* kInclusions2 = "EC|";
constexpr const char* kInclusions3 = "AD|ED|FD|";
constexpr const char* kInclusions4 = "CA|";
constexpr const char* kInclusions5 = "FA|DC|DB|";
constexpr const char* kInclusions6 = "AE|";

const ProbTable* const kTables[] = {&kTable1, &kTable2, &kTable3, &kTable4, &kTable5, &kTable6};
const char* const kInclusions[] = {kInclusions1, kInclusions2, kInclusions3,
                                   kInclusions4, kInclusions5, kInclusions6};

// The hand-written enumeration of the sample spaces, as it was.
struct RefOutcome {
    std::string Ru;
    std::string En;
    std::uint32_t Weight = 1;
    std::uint8_t Events = 0;
};
struct RefSpace {
    std::vector<RefOutcome> Items;
    std::uint64_t Total = 0;
    bool EquallyLikely = true;
    int Columns = 1;
    std::string LegendRu;
    std::string LegendEn;
};

using Results = std::vector<int>;
using Events = std::function<std::uint8_t(const Results&)>;

std::uint8_t Bits(std::initializer_list<bool> events) {
    std::uint8_t bits = 0, bit = 1;
    for (bool e : events) {
        if (e) bits |= bit;
        bit = std::uint8_t(bit << 1);
    }
    return bits;
}

int Count(const Results& r, int value) {
    int n = 0;
    for (int x : r) n += x == value;
    return n;
}

// The lengths of the runs of equal results, in order.
std::vector<int> Runs(const Results& r) {
    std::vector<int> runs;
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (i > 0 && r[i] == r[i - 1])
            ++runs.back();
        else
            runs.push_back(1);
    }
    return runs;
}

bool HasRunOf(const Results& r, int length) {
    for (int n : Runs(r))
        if (n == length) return true;
    return false;
}

// One trial's result in words: its name in each language and its weight.
struct TResult {
    const char* Ru;
    const char* En;
    std::uint32_t Weight;
};

// A space of trials whose results are listed by `trials` (one list per
// trial), joined with `separator`; the first trial changes slowest.
RefSpace Product(const std::vector<std::vector<TResult>>& trials, const char* separator,
                 int columns, const Events& events, const char* legendRu, const char* legendEn) {
    RefSpace space;
    space.Columns = columns;
    space.LegendRu = legendRu;
    space.LegendEn = legendEn;
    Results r(trials.size(), 0);
    for (;;) {
        RefOutcome o;
        for (std::size_t t = 0; t < trials.size(); ++t) {
            const TResult& x = trials[t][std::size_t(r[t])];
            if (t > 0) {
                o.Ru += separator;
                o.En += separator;
            }
            o.Ru += x.Ru;
            o.En += x.En;
            o.Weight *= x.Weight;
        }
        o.Events = events(r);
        space.Total += o.Weight;
        space.EquallyLikely = space.EquallyLikely && o.Weight == 1;
        space.Items.push_back(std::move(o));
        std::size_t t = trials.size();
        while (t > 0 && ++r[t - 1] == int(trials[t - 1].size())) r[--t] = 0;
        if (t == 0) break;
    }
    return space;
}

std::vector<TResult> Numbers(int from, int to) {
    static const char* const kNames[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    std::vector<TResult> v;
    for (int i = from; i <= to; ++i) v.push_back({kNames[i], kNames[i], 1});
    return v;
}

// Four tosses of a coin; result 0 is the side counted by A (a head, a part
// of the first standard, the left way).
RefSpace Group1(const TResult& first, const TResult& second, const char* legendRu,
                const char* legendEn) {
    const std::vector<TResult> t{first, second};
    return Product(
        {t, t, t, t}, "", 4,
        [](const Results& r) {
            const int h = Count(r, 0);
            return Bits({h >= 1, h > 4 - h, HasRunOf(r, 2), h == 1, r[0] == 1 && r[3] == 1,
                         r[1] == 0 && r[2] == 0});
        },
        legendRu, legendEn);
}

// Three throws of a die; `ascending` when A is "the first less than the
// second".
RefSpace Group2(bool ascending, const char* legendRu, const char* legendEn) {
    const std::vector<TResult> t = Numbers(1, 6);
    return Product(
        {t, t, t}, " ", 6,
        [ascending](const Results& r) {
            const int a = r[0] + 1, b = r[1] + 1, c = r[2] + 1;
            return Bits({ascending ? a < b : a > b, a + b + c == 17,
                         a % 2 == 0 && b % 2 == 0 && c % 2 == 0, a == b && b == c,
                         Count(r, 3) == 2 && Count(r, 5) == 1, c == 5});
        },
        legendRu, legendEn);
}

// Three draws from four values 1..4 (index 0..3): A two 2s, B exactly two 3s
// next to each other, D an even one, E even and odd in turn, F a 4 second.
RefSpace Group3(const std::vector<TResult>& t, const char* separator, const char* legendRu,
                const char* legendEn) {
    return Product(
        {t, t, t}, separator, 4,
        [](const Results& r) {
            const auto even = [](int i) { return (i + 1) % 2 == 0; };
            const bool b = Count(r, 2) == 2 && r[1] == 2;
            return Bits({Count(r, 1) == 2, b, r[0] == r[2], even(r[0]) || even(r[1]) || even(r[2]),
                         even(r[0]) != even(r[1]) && even(r[1]) != even(r[2]), r[1] == 3});
        },
        legendRu, legendEn);
}

// Five trials of result 0 (weight 2) or 1 (weight 3).
RefSpace Group4(const TResult& two, const TResult& three, const char* legendRu,
                const char* legendEn) {
    const std::vector<TResult> t{two, three};
    return Product(
        {t, t, t, t, t}, "", 8,
        [](const Results& r) {
            const int w = Count(r, 0);
            return Bits({r[0] == r[2], w == 1 || w == 4, w == 0 || w == 5, HasRunOf(r, 3),
                         r[1] != r[4], 5 - w >= 3});
        },
        legendRu, legendEn);
}

// Two values of eight at the ends and two of five in the middle, in the order
// first, fourth, second, third (a row of the grid holds the middle pairs).
// `one` is the value E counts, `both` the one F asks at both ends.
RefSpace Group5(const std::vector<TResult>& ends, const std::vector<TResult>& middle,
                const char* separator, int one, int both, const char* legendRu,
                const char* legendEn) {
    RefSpace space;
    space.Columns = 25;
    space.LegendRu = legendRu;
    space.LegendEn = legendEn;
    for (int l1 = 0; l1 < 8; ++l1)
        for (int l4 = 0; l4 < 8; ++l4)
            for (int d2 = 0; d2 < 5; ++d2)
                for (int d3 = 0; d3 < 5; ++d3) {
                    RefOutcome o;
                    const auto add = [&o, separator](const TResult& x, bool first) {
                        if (!first) {
                            o.Ru += separator;
                            o.En += separator;
                        }
                        o.Ru += x.Ru;
                        o.En += x.En;
                    };
                    add(ends[std::size_t(l1)], true);
                    add(middle[std::size_t(d2)], false);
                    add(middle[std::size_t(d3)], false);
                    add(ends[std::size_t(l4)], false);
                    const int a = d2 + 1, b = d3 + 1;
                    o.Events = Bits({l1 == l4, a % 2 == 0 || b % 2 == 0, a != b, a == b + 1,
                                     (l1 == one) != (l4 == one), l1 == both && l4 == both});
                    space.Total += 1;
                    space.Items.push_back(std::move(o));
                }
    return space;
}

// Three choices among three kinds of weights 3, 5 and 2 (of 10): A all of
// the kind of 5, B two of it and one of the kind of 2, C the first and the
// third of different kinds, D at least two of the kind of 3, E none of the
// kind of 2, F the second of the kind of 3.
RefSpace Group6(const std::vector<TResult>& t, const char* legendRu, const char* legendEn) {
    return Product(
        {t, t, t}, " ", 9,
        [](const Results& r) {
            return Bits({Count(r, 1) == 3, Count(r, 1) == 2 && Count(r, 2) == 1, r[0] != r[2],
                         Count(r, 0) >= 2, Count(r, 2) == 0, r[1] == 0});
        },
        legendRu, legendEn);
}

std::vector<TResult> Letters(bool english) {
    static const char* const kRu[] = {"А", "Б", "В", "Г", "Д", "Е", "Ж", "З"};
    static const char* const kEn[] = {"a", "b", "c", "d", "e", "f", "g", "h"};
    std::vector<TResult> v;
    for (int i = 0; i < 8; ++i) v.push_back({kRu[i], english ? kEn[i] : kRu[i], 1});
    return v;
}

RefSpace Build(int variant) {
    switch (variant) {
        case 1:
            return Group1({"Г", "H", 1}, {"Р", "T", 1}, "Г — герб, Р — решка",
                          "H — heads, T — tails");
        case 2:
            return Group1({"1", "1", 1}, {"2", "2", 1}, "1 — деталь первого стандарта, 2 — второго",
                          "1 — a part of the first standard, 2 — of the second");
        case 3:
            return Group1({"Л", "L", 1}, {"П", "R", 1}, "Л — левый путь, П — правый",
                          "L — the left way, R — the right way");
        case 4:
            return Group2(false, "очки первого, второго и третьего бросков",
                          "the points of the first, second and third throw");
        case 5:
            return Group2(false, "цифры первой, второй и третьей карточек",
                          "the digits of the first, second and third card");
        case 6:
            return Group2(true, "номера томов первого, второго и третьего учащихся",
                          "the volumes read by the first, second and third pupil");
        case 7:
            return Group3({{"♦", "♦", 1}, {"♣", "♣", 1}, {"♥", "♥", 1}, {"♠", "♠", 1}}, "",
                          "♦ — бубны, ♣ — трефы, ♥ — червы, ♠ — пики",
                          "♦ — diamonds, ♣ — clubs, ♥ — hearts, ♠ — spades");
        case 8:
            return Group3(Numbers(1, 4), " ", "числа из первого, второго и третьего столбцов",
                          "the numbers of the first, second and third column");
        case 9:
            return Group3({{"1", "1", 1}, {"2", "2", 1}, {"11", "11", 1}, {"22", "22", 1}}, " ",
                          "маршруты первого, второго и третьего пассажиров",
                          "the routes of the first, second and third passenger");
        case 10:
            return Group4({"Б", "W", 2}, {"Ч", "B", 3},
                          "Б — белый шар (вероятность 2/5), Ч — чёрный (3/5)",
                          "W — a white ball (probability 2/5), B — a black one (3/5)");
        case 11:
            return Group4({"Б", "B", 2}, {"Г", "N", 3},
                          "Б — болт (вероятность 2/5), Г — гайка (3/5)",
                          "B — a bolt (probability 2/5), N — a nut (3/5)");
        case 12:
            return Group4({"1", "1", 2}, {"2", "2", 3},
                          "1 — спортсмен первого разряда (вероятность 2/5), 2 — второго (3/5)",
                          "1 — an athlete of the first grade (probability 2/5), 2 — of the "
                          "second (3/5)");
        case 13:
            return Group5(Letters(true), Numbers(1, 5), " ", 0, 5,
                          "буква первого диска, цифры второго и третьего, буква четвёртого",
                          "the letter of the first disc, the digits of the second and third, "
                          "the letter of the fourth");
        case 14:
            return Group5(Numbers(1, 8), Numbers(1, 5), "", 0, 0, "цифры числа по порядку",
                          "the digits of the number in order");
        case 15: {
            std::vector<TResult> buses;
            static const char* const kBus[] = {"11", "22", "33", "44", "55", "66", "77", "88"};
            for (const char* b : kBus) buses.push_back({b, b, 1});
            return Group5(buses, Numbers(1, 5), "-", 0, 6,
                          "автобус туда, трамвай туда, трамвай обратно, автобус обратно",
                          "the bus there, the tram there, the tram back, the bus back");
        }
        case 16:
            return Group6({{"К", "D", 3}, {"В", "H", 5}, {"С", "S", 2}},
                          "К — кандидат наук (вероятность 0,3), В — высшее образование без "
                          "степени (0,5), С — среднее (0,2)",
                          "D — a doctor of science (probability 0.3), H — higher education "
                          "without a degree (0.5), S — secondary (0.2)");
        case 17:
            return Group6({{"4★", "4★", 3}, {"3★", "3★", 5}, {"5★", "5★", 2}},
                          "категории отелей первого, второго и третьего туристов; "
                          "доли отелей: 4★ — 30%, 3★ — 50%, 5★ — 20%",
                          "the hotel classes of the first, second and third tourist; "
                          "shares of the hotels: 4★ — 30%, 3★ — 50%, 5★ — 20%");
        case 18:
            return Group6({{"З", "G", 3}, {"К", "R", 5}, {"Ж", "Y", 2}},
                          "З — зелёный (вероятность 0,3), К — красный (0,5), Ж — жёлтый (0,2)",
                          "G — green (probability 0.3), R — red (0.5), Y — yellow (0.2)");
        default:
            throw std::out_of_range("no such variant");
    }
}

}  // namespace

TEST(VariantFiles, EveryCellAndInclusionIsTheTableTypedBefore) {
    ASSERT_EQ(VariantCount(), 18);
    for (int v = 1; v <= VariantCount(); ++v) {
        const TExperiment& e = BuiltinVariant(v);
        const std::size_t group = std::size_t(v - 1) / 3;
        EXPECT_EQ(e.Number, v);
        EXPECT_EQ(e.Group, std::to_string(group + 1)) << v;
        for (std::size_t c = 0; c < 36; ++c) {
            EXPECT_EQ(e.Prob[c], (*kTables[group])[c]) << "variant " << v << " cell " << c;
            EXPECT_EQ(e.Exact[c].Value(), e.Prob[c]);
        }
        EXPECT_EQ(e.Inclusions, kInclusions[group]) << v;
        EXPECT_EQ(e.Ask, "ABCDEF");
    }
}

TEST(VariantFiles, EveryOutcomeHasTheWeightAndEventsOfTheEnumerationBefore) {
    for (int v = 1; v <= VariantCount(); ++v) {
        const RefSpace ref = Build(v);
        const TOutcomes& s = BuiltinVariant(v).Outcomes;
        ASSERT_EQ(s.Items.size(), ref.Items.size()) << v;
        EXPECT_EQ(s.Total, ref.Total) << v;
        EXPECT_EQ(s.EquallyLikely, ref.EquallyLikely) << v;
        EXPECT_EQ(s.LegendRu, ref.LegendRu) << v;
        EXPECT_EQ(s.LegendEn, ref.LegendEn) << v;
        // By the outcome's text: the locks' outcomes are now listed in the
        // order they read, the first disc slowest.
        std::map<std::string, std::tuple<std::string, std::uint64_t, int>> before;
        for (const RefOutcome& o : ref.Items) before[o.Ru] = {o.En, o.Weight, o.Events};
        for (const TOutcome& o : s.Items) {
            const auto it = before.find(o.Ru);
            ASSERT_NE(it, before.end()) << v << " " << o.Ru;
            EXPECT_EQ(std::get<0>(it->second), o.En) << v << " " << o.Ru;
            EXPECT_EQ(std::get<1>(it->second), o.Weight) << v << " " << o.Ru;
            EXPECT_EQ(std::get<2>(it->second), o.Events) << v << " " << o.Ru;
        }
        if (v < 13 || v > 15) {
            // Elsewhere the order too is the one before, so one trial at a
            // time draws what it drew.
            for (std::size_t i = 0; i < s.Items.size(); ++i)
                ASSERT_EQ(s.Items[i].Ru, ref.Items[i].Ru) << v << " " << i;
        }
    }
}

TEST(VariantFiles, TheRelationsAreTheTablesAndTheGroupsShareTheirAnswers) {
    for (int v = 1; v <= VariantCount(); ++v) {
        const TExperiment& e = BuiltinVariant(v);
        const TExperiment& first = BuiltinVariant(3 * ((v - 1) / 3) + 1);
        EXPECT_EQ(e.AnswersHash, first.AnswersHash) << v;
        EXPECT_EQ(IncompatiblePairs(e), IncompatiblePairs(first));
        EXPECT_EQ(IndependentPairs(e), IndependentPairs(first));
        for (char x = 'A'; x <= 'F'; ++x)
            for (char y = 'A'; y <= 'F'; ++y) {
                const double pxy = ProbAt(e.Prob, x - 'A', y - 'A');
                // The relations the doubles gave before, within 1e-8.
                EXPECT_EQ(AreIncompatible(e, x, y), pxy == 0.0) << v << x << y;
                EXPECT_EQ(AreIndependent(e, x, y), std::fabs(pxy - Prob(e, x) * Prob(e, y)) < 1e-8)
                    << v << x << y;
            }
    }
    // Six groups of three, in order.
    const std::vector<std::vector<int>> groups = BuiltinGroups();
    ASSERT_EQ(groups.size(), 6u);
    for (std::size_t g = 0; g < groups.size(); ++g)
        EXPECT_EQ(groups[g], (std::vector<int>{int(3 * g + 1), int(3 * g + 2), int(3 * g + 3)}));
}

namespace {

// A teacher's urn: two white and two black balls, two drawn without putting
// back. The first ball white and the colours different are independent;
// the first and the second white are not.
const char kUrn[] = R"(format = problab-variant 1
number = 21
group = urn
text = В урне два белых и два чёрных шара. Наудачу, не возвращая,
  | вынимают два шара.
  | Рассматриваются события:
space = 2 draws without replacement {Б "W": 2, Ч "B": 2}
separator = ""
A = Оба шара белые
A.rule = count(Б) = 2
B = Первый шар белый
B.rule = x1 = Б
C = Второй шар белый
C.rule = x2 = Б
D = Шары разного цвета
D.rule = x1 != x2
E = Оба шара чёрные
E.rule = count(Ч) = 2
F = Хотя бы один шар белый
F.rule = count(Б) >= 1
)";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) throw std::logic_error("no " + from);
    return text.replace(at, from.size(), to);
}

}  // namespace

TEST(VariantFiles, AnUrnWithoutReplacementDerivesExactly) {
    const TVariantLoad l = LoadVariant(kUrn, "urn.variant");
    ASSERT_TRUE(l.Experiment) << (l.Errors.empty() ? "" : l.Errors[0].Text());
    const TExperiment& e = *l.Experiment;
    // ББ 2·1, БЧ 2·2, ЧБ 2·2, ЧЧ 2·1 of 4·3.
    EXPECT_EQ(e.Outcomes.Items.size(), 4u);
    EXPECT_EQ(e.Outcomes.Total, 12u);
    EXPECT_EQ(e.Outcomes.Items[1].Ru, "БЧ");
    EXPECT_EQ(e.Outcomes.Items[1].En, "WB");
    const struct {
        char x, y;
        TExact p;
    } cells[] = {{'A', 0, {1, 6}},   {'B', 0, {1, 2}},   {'D', 0, {2, 3}},   {'F', 0, {5, 6}},
                 {'B', 'C', {1, 6}}, {'B', 'D', {1, 3}}, {'A', 'D', {0, 1}}, {'D', 'F', {2, 3}}};
    for (const auto& c : cells)
        EXPECT_EQ(c.y ? ExactProb(e, c.x, c.y) : ExactProb(e, c.x), c.p) << c.x << c.y;
    EXPECT_EQ(e.Inclusions, "AB|AC|AF|BF|CF|DF|");
    EXPECT_TRUE(AreIndependent(e, 'B', 'D'));
    EXPECT_FALSE(AreIndependent(e, 'B', 'C'));
    EXPECT_EQ(IncompatiblePairs(e), "AD|AE|BE|CE|DE|EF|");
    EXPECT_EQ(e.Number, 21);
    EXPECT_FALSE(e.Builtin);
    EXPECT_TRUE(e.TextEn.empty());
    const std::string last = "F=«Хотя бы один шар белый»\n";
    EXPECT_EQ(e.Text.substr(e.Text.size() - last.size()), last);
}

TEST(VariantFiles, SharesPercentsAndCountsMeanTheSameWeights) {
    // 30 % : 50 % : 20 %, 3/10 : 1/2 : 1/5, 0.3 : 0.5 : 0.2 and 18 : 30 : 12
    // seconds all give 3 : 5 : 2.
    for (const char* weights : {"30%, В: 50%, С: 20%", "3/10, В: 1/2, С: 1/5",
                                "0.3, В: 0.5, С: 0.2", "18, В: 30, С: 12"}) {
        const std::string text = Replaced(BuiltinSource(16), "К \"D\": 3, В \"H\": 5, С \"S\": 2",
                                          std::string("К \"D\": ") + weights);
        const TVariantLoad l = LoadVariant(text, "shares.variant");
        ASSERT_TRUE(l.Experiment) << weights << ": " << l.Errors[0].Text();
        EXPECT_EQ(l.Experiment->Prob, BuiltinVariant(16).Prob) << weights;
        EXPECT_EQ(l.Experiment->Outcomes.Total, 1000u) << weights;
    }
}

TEST(VariantFiles, EachFaultOfAFileIsSaidWithItsLineAndNothingLoads) {
    const std::string good = kUrn;
    const struct {
        std::string text;
        int line;
        const char* says;
    } cases[] = {
        {Replaced(good, "format = problab-variant 1", "format = problab-variant 2"), 1,
         "эта программа читает"},
        {Replaced(good, "number = 21", "number 21"), 2, "нет «=»"},
        {Replaced(good, "group = urn", "grup = urn"), 3, "неизвестный ключ «grup»"},
        {Replaced(good, "separator = \"\"", "separator = \"\"\nA = снова"), 10, "уже был в строке"},
        {Replaced(good, "{Б \"W\": 2, Ч \"B\": 2}", "{Б \"W\": 2, Ч \"B\"}"), 7, "вес дан не всем"},
        {Replaced(good, "2 draws without replacement {Б \"W\": 2, Ч \"B\": 2}",
                  "2 draws {Б: 1/2, Ч: 1/3}"),
         7, "веса в сумме дают 5/6, а не 1"},
        {Replaced(good, "2 draws without replacement {Б \"W\": 2, Ч \"B\": 2}",
                  "2 draws {Б: 60%, Ч: 60%}"),
         7, "веса в сумме дают 6/5"},
        {Replaced(good, "2 draws without replacement", "5 draws without replacement"), 7,
         "нельзя вынуть 5"},
        {Replaced(good, "2 draws without replacement", "2 throws"), 7, "часть пространства"},
        {Replaced(good, "A.rule = count(Б) = 2", "A.rule = count(Щ) = 2"), 10,
         "неизвестный символ «Щ»"},
        {Replaced(good, "C.rule = x2 = Б", "C.rule = x3 = Б"), 14, "нет позиции x3: у исхода их 2"},
        {Replaced(good, "D.rule = x1 != x2", "D.rule = x1 > x2"), 16, "x1 — не число"},
        {Replaced(good, "E.rule = count(Ч) = 2", "E.rule = count(Ч) = "), 18, "правило оборвано"},
        {Replaced(good, "F.rule = count(Б) >= 1", "F.rule = count(Б) >= 0"), 20,
         "событие F достоверно"},
        {Replaced(good, "A.rule = count(Б) = 2", "A.rule = count(Б) = 3"), 10,
         "событие A невозможно"},
        {Replaced(good, "E = Оба шара чёрные\n", ""), 0, "нет текста события E"},
        {Replaced(good, "A = Оба шара белые\n", "A = Оба шара белые\nA.en = Both white\n"), 10,
         "нет «text.en»"},
        // Six events of two outcomes each, none within another: task 2
        // cannot be posed.
        {Replaced(Replaced(Replaced(Replaced(Replaced(Replaced(good, "count(Б) = 2", "x1 = Ч"),
                                                      "x2 = Б", "x2 = Ч"),
                                             "x1 != x2", "x1 = x2"),
                                    "count(Ч) = 2", "x1 != x2"),
                           "count(Б) >= 1", "x2 = Б"),
                  "B.rule = x1 = Б", "B.rule = x1 = Б"),
         10, "задание 2 не задать"},
        {Replaced(good, "space = 2 draws without replacement {Б \"W\": 2, Ч \"B\": 2}",
                  "space = 7 draws {Б, Ч, 1, 2, 3, 4, 5, 6, 7, 8}"),
         7, "не более 2000000"},
    };
    for (const auto& c : cases) {
        const TVariantLoad l = LoadVariant(c.text, "bad.variant");
        EXPECT_FALSE(l.Experiment) << c.says;
        ASSERT_FALSE(l.Errors.empty()) << c.says;
        bool found = false;
        for (const TVariantError& e : l.Errors)
            found = found || (e.Line == c.line && e.File == "bad.variant" &&
                              e.What.Text().find(c.says) != std::string::npos);
        std::string all;
        for (const TVariantError& e : l.Errors) all += e.Text() + "\n";
        EXPECT_TRUE(found) << c.says << ":\n" << all;
    }
}

TEST(VariantFiles, AMillionOutcomesEnumerate) {
    // Six digits: 10^6 equally likely outcomes, the events over all of them.
    std::string text =
        Replaced(kUrn, "2 draws without replacement {Б \"W\": 2, Ч \"B\": 2}", "6 draws 0..9");
    text = Replaced(text, "count(Б) = 2", "sum = 27");
    text = Replaced(text, "x1 = Б", "x1 = 9");
    text = Replaced(text, "x2 = Б", "x1 = 9 and x2 = 9");
    text = Replaced(text, "x1 != x2", "x6 % 2 = 0");
    text = Replaced(text, "count(Ч) = 2", "alldiff");
    text = Replaced(text, "count(Б) >= 1", "count(9) >= 1");
    const TVariantLoad l = LoadVariant(text, "digits.variant");
    ASSERT_TRUE(l.Experiment) << l.Errors[0].Text();
    const TExperiment& e = *l.Experiment;
    EXPECT_EQ(e.Outcomes.Items.size(), 1000000u);
    EXPECT_EQ(ExactProb(e, 'E'), Reduced(10 * 9 * 8 * 7 * 6 * 5, 1000000));
    EXPECT_EQ(ExactProb(e, 'F'), Reduced(1000000 - 531441, 1000000));
    EXPECT_EQ(ExactProb(e, 'B', 'D'), Reduced(1, 20));
    // Only the first outcomes are kept as texts; every one reads.
    EXPECT_TRUE(e.Outcomes.Items.back().Ru.empty());
    EXPECT_EQ(OutcomeText(e.Outcomes, 999999, false), "999999");
    std::uint32_t state = 5;
    EXPECT_LT(DrawOutcome(e.Outcomes, state), e.Outcomes.Items.size());
}

TEST(VariantFiles, AWorkCarriesItsTeachersVariantAndAChangedOneIsNamed) {
    const TExperimentPtr urn = LoadVariant(kUrn, "urn.variant").Experiment;
    ASSERT_TRUE(urn);
    TLabWork w;
    std::uint32_t random = 77;
    w.ChooseVariant(urn, random, {});
    w.Pose(0, random);
    ASSERT_EQ(w.Journal.front().Definition, std::string(kUrn));
    EXPECT_EQ(w.Variant, 21);
    EXPECT_EQ(&w.Experiment(), urn.get());
    const TExact p = ExactProb(*urn, w.Stages[0].Task.Event);
    EXPECT_TRUE(w.CheckProbability(0, p.Text()).Verdict.IsRight());
    // The replay needs nothing but the journal.
    EXPECT_TRUE(Replay(w.Journal, 77).Same);
    // Another definition under the same hash, or the hash of another.
    std::vector<TJournalEntry> edited = w.Journal;
    // A reads "the balls are of one colour" now: its probability is another.
    edited.front().Definition =
        Replaced(kUrn, "A.rule = count(Б) = 2", "A.rule = count(Б) = 2 or count(Ч) = 2");
    TReplay r = Replay(edited, 77);
    EXPECT_FALSE(r.Same);
    EXPECT_EQ(r.Why, "определение варианта изменено после начала работы");
    edited.front().DefinitionHash = DefinitionHash(edited.front().Definition);
    r = Replay(edited, 77);
    EXPECT_FALSE(r.Same);
    EXPECT_EQ(r.Why, "определение варианта изменено после начала работы");
    // A built-in keeps the hash of its answers: one changed since is named.
    TLabWork b;
    b.ChooseVariant(5, 9, {});
    ASSERT_EQ(b.Journal.front().AnswersHash, BuiltinVariant(5).AnswersHash);
    std::vector<TJournalEntry> other = b.Journal;
    other.front().AnswersHash = BuiltinVariant(1).AnswersHash;
    EXPECT_EQ(Replay(other, 9).Why, "вариант начат по другому определению, чем у этой программы");
    other.front().AnswersHash.clear();  // as every work before the files
    EXPECT_TRUE(Replay(other, 9).Same);
}

TEST(VariantFiles, TheProbabilityTaskAsksOnlyTheEventsTheFileNames) {
    const std::string text = Replaced(kUrn, "separator = \"\"", "separator = \"\"\nask = BD");
    const TExperimentPtr e = LoadVariant(text, "ask.variant").Experiment;
    ASSERT_TRUE(e);
    std::string asked;
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        std::uint32_t random = seed;
        const char event = PoseTask(StageKind::Probability, *e, random).Event;
        if (asked.find(event) == std::string::npos) asked += event;
    }
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, "BD");
}
