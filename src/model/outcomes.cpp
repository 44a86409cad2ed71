/*
 * Enumerates the whole sample space of a variant, marks on every outcome which of the events A..F
 * occur, and derives exact probabilities and random draws from that list. Build picks a group
 * function per variant; these supply the names, the weights and the event tests, and all but
 * Group5 enumerate through Product. OutcomesOf builds the spaces once and hands out references to
 * them. The probability functions add up the integer weights of the matching outcomes over the
 * space's total, so no rounding enters. DrawOutcome takes one outcome in proportion to its weight
 * from the same list, so draws and probabilities agree.
 */
#include "model/outcomes.h"

#include <array>
#include <functional>
#include <numeric>
#include <stdexcept>

#include "model/experiment.h"
#include "model/random.h"

namespace {

using Results = std::vector<int>;
using Events = std::function<std::uint8_t(const Results&)>;

// Packs the tests into a mask, the first in bit 0, so the order of the list is the order A..F that
// Occurs reads back: {true, false, true} gives 1 + 4 = 5, events A and C. The mask has room for
// eight.
std::uint8_t Bits(std::initializer_list<bool> events) {
    std::uint8_t bits = 0, bit = 1;
    for (bool e : events) {
        if (e) bits |= bit;
        bit = std::uint8_t(bit << 1);
    }
    return bits;
}

// `value` is an index into the trial's list of results, not the number printed for it.
int Count(const Results& r, int value) {
    int n = 0;
    for (int x : r) n += x == value;
    return n;
}

// The lengths of the runs of equal results, in order.
std::vector<int> Runs(const Results& r) {
    // For 0 0 1 0 this gives 2, 1, 1; the lengths add up to the number of trials, and an empty
    // list gives no runs.
    std::vector<int> runs;
    for (std::size_t i = 0; i < r.size(); ++i) {
        if (i > 0 && r[i] == r[i - 1])
            ++runs.back();
        else
            runs.push_back(1);
    }
    return runs;
}

// Looks for a run of exactly `length`, of either result: 0 0 0 1 has runs 3 and 1, so it has no
// run of 2.
bool HasRunOf(const Results& r, int length) {
    for (int n : Runs(r))
        if (n == length) return true;
    return false;
}

// One trial's result in words: its name in each language and its weight.
struct TResult {
    // The names are plain pointers that are not owned; the tables here fill them with string
    // literals, which live as long as the program.
    const char* Ru;
    const char* En;
    // A whole number relative to the other results of the same trial: weights 2 and 3 stand for
    // probabilities 2/5 and 3/5.
    std::uint32_t Weight;
};

// A space of trials whose results are listed by `trials` (one list per
// trial), joined with `separator`; the first trial changes slowest.
TOutcomes Product(const std::vector<std::vector<TResult>>& trials, const char* separator,
                  int columns, const Events& events, const char* legendRu, const char* legendEn) {
    TOutcomes space;
    space.Columns = columns;
    space.LegendRu = legendRu;
    space.LegendEn = legendEn;
    // One index per trial, all starting at the first result. Each list must hold at least one
    // result, since index 0 is read before any bound is checked.
    Results r(trials.size(), 0);
    for (;;) {
        TOutcome o;
        for (std::size_t t = 0; t < trials.size(); ++t) {
            const TResult& x = trials[t][std::size_t(r[t])];
            if (t > 0) {
                o.Ru += separator;
                o.En += separator;
            }
            o.Ru += x.Ru;
            o.En += x.En;
            // Independent trials multiply: in Group4 two results of weight 2 and three of weight 3
            // give 4 * 27 = 108, out of a total of 5^5 = 3125. This needs the weight to start at
            // 1.
            o.Weight *= x.Weight;
        }
        o.Events = events(r);
        space.Total += o.Weight;
        // One outcome with a weight other than 1 clears the flag for the whole space.
        space.EquallyLikely = space.EquallyLikely && o.Weight == 1;
        space.Items.push_back(std::move(o));
        // Steps the indices like an odometer from the last trial back: with three dice, 0 5 5
        // wraps twice and becomes 1 0 0. When the first trial wraps too, t reaches 0 and every
        // combination has been listed.
        std::size_t t = trials.size();
        while (t > 0 && ++r[t - 1] == int(trials[t - 1].size())) r[--t] = 0;
        if (t == 0) break;
    }
    return space;
}

// Both bounds must lie in 0..9, the names in the table. The result at index i prints as from + i,
// so with from = 1 index 0 is "1".
std::vector<TResult> Numbers(int from, int to) {
    static const char* const kNames[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    std::vector<TResult> v;
    for (int i = from; i <= to; ++i) v.push_back({kNames[i], kNames[i], 1});
    return v;
}

// Four tosses of a coin; result 0 is the side counted by A (a head, a part
// of the first standard, the left way).
TOutcomes Group1(const TResult& first, const TResult& second, const char* legendRu,
                 const char* legendEn) {
    const std::vector<TResult> t{first, second};
    return Product(
        {t, t, t, t}, "", 4,
        [](const Results& r) {
            // B asks for more results 0 than 1, so h must be 3 or 4, as 2 against 2 is not enough.
            // C is a run of exactly two of either side: 0 1 1 0 has it, 0 0 0 1 does not. E looks
            // at the first and last toss, F at the two in the middle.
            const int h = Count(r, 0);
            return Bits({h >= 1, h > 4 - h, HasRunOf(r, 2), h == 1, r[0] == 1 && r[3] == 1,
                         r[1] == 0 && r[2] == 0});
        },
        legendRu, legendEn);
}

// Three throws of a die; `ascending` when A is "the first less than the
// second".
TOutcomes Group2(bool ascending, const char* legendRu, const char* legendEn) {
    const std::vector<TResult> t = Numbers(1, 6);
    return Product(
        {t, t, t}, " ", 6,
        [ascending](const Results& r) {
            // a, b and c are points 1..6, while Count still compares indices 0..5. So E, with
            // Count(r, 3) and Count(r, 5), means two 4s and one 6, whereas F compares c itself and
            // means a 5 on the third throw. B, a sum of 17, leaves just the three orders of 5, 6,
            // 6.
            const int a = r[0] + 1, b = r[1] + 1, c = r[2] + 1;
            return Bits({ascending ? a < b : a > b, a + b + c == 17,
                         a % 2 == 0 && b % 2 == 0 && c % 2 == 0, a == b && b == c,
                         Count(r, 3) == 2 && Count(r, 5) == 1, c == 5});
        },
        legendRu, legendEn);
}

// Three draws from four values 1..4 (index 0..3): A two 2s, B exactly two 3s
// next to each other, D an even one, E even and odd in turn, F a 4 second.
TOutcomes Group3(const std::vector<TResult>& t, const char* separator, const char* legendRu,
                 const char* legendEn) {
    return Product(
        {t, t, t}, separator, 4,
        [](const Results& r) {
            // Parity goes by the position 1..4 and not by the printed name, which lets card suits
            // be even or odd as well.
            const auto even = [](int i) { return (i + 1) % 2 == 0; };
            // With exactly two 3s among three draws, they are neighbours precisely when the middle
            // one is a 3; 3 x 3 is left out.
            const bool b = Count(r, 2) == 2 && r[1] == 2;
            return Bits({Count(r, 1) == 2, b, r[0] == r[2], even(r[0]) || even(r[1]) || even(r[2]),
                         even(r[0]) != even(r[1]) && even(r[1]) != even(r[2]), r[1] == 3});
        },
        legendRu, legendEn);
}

// Five trials of result 0 (weight 2) or 1 (weight 3).
TOutcomes Group4(const TResult& two, const TResult& three, const char* legendRu,
                 const char* legendEn) {
    const std::vector<TResult> t{two, three};
    return Product(
        {t, t, t, t, t}, "", 8,
        [](const Results& r) {
            // w counts result 0. B holds when a single trial differs from the other four, C when
            // all five agree, D when some run is exactly three long, and F when result 1 comes up
            // at least three times, that is w <= 2.
            const int w = Count(r, 0);
            return Bits({r[0] == r[2], w == 1 || w == 4, w == 0 || w == 5, HasRunOf(r, 3),
                         r[1] != r[4], 5 - w >= 3});
        },
        legendRu, legendEn);
}

// Two values of eight at the ends and two of five in the middle, in the order
// first, fourth, second, third (a row of the grid holds the middle pairs).
// `one` is the value E counts, `both` the one F asks at both ends.
TOutcomes Group5(const std::vector<TResult>& ends, const std::vector<TResult>& middle,
                 const char* separator, int one, int both, const char* legendRu,
                 const char* legendEn) {
    TOutcomes space;
    space.Columns = 25;
    space.LegendRu = legendRu;
    space.LegendEn = legendEn;
    // The fourth value is looped second, so the 25 middle pairs for one choice of ends follow each
    // other and fill one row of 25 columns. There are 8 * 8 * 5 * 5 = 1600 outcomes.
    for (int l1 = 0; l1 < 8; ++l1)
        for (int l4 = 0; l4 < 8; ++l4)
            for (int d2 = 0; d2 < 5; ++d2)
                for (int d3 = 0; d3 < 5; ++d3) {
                    TOutcome o;
                    const auto add = [&o, separator](const TResult& x, bool first) {
                        if (!first) {
                            o.Ru += separator;
                            o.En += separator;
                        }
                        o.Ru += x.Ru;
                        o.En += x.En;
                    };
                    // The text is put together in reading order, first to fourth, which differs
                    // from the order of the loops.
                    add(ends[std::size_t(l1)], true);
                    add(middle[std::size_t(d2)], false);
                    add(middle[std::size_t(d3)], false);
                    add(ends[std::size_t(l4)], false);
                    // a and b are the middle digits 1..5, while l1 and l4 stay indices 0..7, as do
                    // `one` and `both`. E needs exactly one end to be `one`, hence the comparison
                    // of two conditions with !=.
                    const int a = d2 + 1, b = d3 + 1;
                    o.Events = Bits({l1 == l4, a % 2 == 0 || b % 2 == 0, a != b, a == b + 1,
                                     (l1 == one) != (l4 == one), l1 == both && l4 == both});
                    // Nothing multiplies weights here: the outcomes are equally likely and add 1
                    // each to the total.
                    space.Total += 1;
                    space.Items.push_back(std::move(o));
                }
    return space;
}

// Three choices among three kinds of weights 3, 5 and 2 (of 10): A all of
// the kind of 5, B two of it and one of the kind of 2, C the first and the
// third of different kinds, D at least two of the kind of 3, E none of the
// kind of 2, F the second of the kind of 3.
TOutcomes Group6(const std::vector<TResult>& t, const char* legendRu, const char* legendEn) {
    // The tests use the indices 0, 1, 2 for the kinds of weight 3, 5 and 2, so callers must list
    // them in that order. The total is 10^3 = 1000; B, for example, weighs 3 orders * 5 * 5 * 2 =
    // 150, a probability of 3/20.
    return Product(
        {t, t, t}, " ", 9,
        [](const Results& r) {
            return Bits({Count(r, 1) == 3, Count(r, 1) == 2 && Count(r, 2) == 1, r[0] != r[2],
                         Count(r, 0) >= 2, Count(r, 2) == 0, r[1] == 0});
        },
        legendRu, legendEn);
}

// `english` affects just the second name; the Russian one is Cyrillic either way.
std::vector<TResult> Letters(bool english) {
    static const char* const kRu[] = {"А", "Б", "В", "Г", "Д", "Е", "Ж", "З"};
    static const char* const kEn[] = {"a", "b", "c", "d", "e", "f", "g", "h"};
    std::vector<TResult> v;
    for (int i = 0; i < 8; ++i) v.push_back({kRu[i], english ? kEn[i] : kRu[i], 1});
    return v;
}

// Variants that share a group share its event tests, so the order of results in a list is part of
// the meaning of the events: reordering one changes which outcomes the events cover.
TOutcomes Build(int variant) {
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
            // The suits take the places of 1..4: A becomes two clubs, B two neighbouring hearts, F
            // a spade second, and the even values are the black suits.
            return Group3({{"♦", "♦", 1}, {"♣", "♣", 1}, {"♥", "♥", 1}, {"♠", "♠", 1}}, "",
                          "♦ — бубны, ♣ — трефы, ♥ — червы, ♠ — пики",
                          "♦ — diamonds, ♣ — clubs, ♥ — hearts, ♠ — spades");
        case 8:
            return Group3(Numbers(1, 4), " ", "числа из первого, второго и третьего столбцов",
                          "the numbers of the first, second and third column");
        case 9:
            // "11" and "22" take the places of 3 and 4, so their parity by position agrees with
            // the numbers shown.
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
            // E counts index 0, the letter a, and F asks for index 5, the letter f, at both ends.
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
            // E counts bus 11 (index 0), and F asks for bus 77 (index 6) both ways.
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
            // The classes are listed by weight 3, 5, 2 as Group6 expects, not by the number of
            // stars.
            return Group6({{"4★", "4★", 3}, {"3★", "3★", 5}, {"5★", "5★", 2}},
                          "категории отелей первого, второго и третьего туристов "
                          "(вероятности 0,3, 0,5 и 0,2)",
                          "the hotel classes of the first, second and third tourist "
                          "(probabilities 0.3, 0.5 and 0.2)");
        case 18:
            return Group6({{"З", "G", 3}, {"К", "R", 5}, {"Ж", "Y", 2}},
                          "З — зелёный (вероятность 0,3), К — красный (0,5), Ж — жёлтый (0,2)",
                          "G — green (probability 0.3), R — red (0.5), Y — yellow (0.2)");
        default:
            throw std::out_of_range("no such variant");
    }
}

}  // namespace

const TOutcomes& OutcomesOf(int variant) {
    if (variant < 1 || variant > kVariantCount) throw std::out_of_range("no such variant");
    // All spaces are built on the first valid call and kept until the program ends, so the
    // returned reference stays good and later calls cost only a lookup. Build must know every
    // number up to kVariantCount, or this first call throws.
    static const std::array<TOutcomes, kVariantCount> spaces = [] {
        std::array<TOutcomes, kVariantCount> s;
        for (int v = 1; v <= kVariantCount; ++v) s[std::size_t(v - 1)] = Build(v);
        return s;
    }();
    return spaces[std::size_t(variant - 1)];
}

bool Occurs(const TOutcome& o, char event) {
    if (event < 'A' || event > 'F') throw std::out_of_range("no such event");
    // Event 'C' reads bit 2, matching the order in which Bits packed the tests.
    return (o.Events >> (event - 'A')) & 1u;
}

TExact Reduced(std::uint64_t num, std::uint64_t den) {
    if (den == 0) throw std::domain_error("a zero denominator");
    // 90/216 has the divisor 18 and becomes 5/12. A zero numerator gives gcd(0, den) = den, so an
    // impossible event comes out as 0/1.
    const std::uint64_t g = std::gcd(num, den);
    return g == 0 ? TExact{0, 1} : TExact{num / g, den / g};
}

bool Belongs(const TOutcome& o, const TEventSet& set) {
    // Every event of All must occur and, unless Any is empty, at least one of Any. A set with both
    // empty holds every outcome.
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
    // A space whose total is 0 makes Reduced throw.
    return Reduced(WeightOf(space, set), space.Total);
}

TExact ExactProb(int variant, char x, char y) {
    std::string all(1, x);
    // A zero y means the probability of x alone; otherwise both events must occur together.
    if (y != 0) all += y;
    return ProbabilityOf(OutcomesOf(variant), {all, {}});
}

TExact ExactUnion(int variant, char x, char y) {
    // The braces make a string of the two characters, where parentheses would read x as a repeat
    // count. Here y has no "absent" value: a 0 makes Occurs throw at the first outcome without x.
    return ProbabilityOf(OutcomesOf(variant), {{}, std::string{x, y}});
}

std::size_t DrawOutcome(const TOutcomes& space, std::uint32_t& state) {
    // NextRandom gives 0..32767; the values past the last whole multiple of
    // the total are drawn again.
    constexpr std::uint64_t kRange = 32768;
    // A total of 0 would divide by zero below, and one above 32768 would make the limit 0, so that
    // the loop never ended.
    if (space.Total == 0 || space.Total > kRange) throw std::logic_error("no space to draw from");
    // For a total of 3125 the limit is 31250. Without it the remaining 1518 values would make
    // units 0..1517 come up more often than the rest.
    const std::uint64_t limit = kRange - kRange % space.Total;
    std::uint64_t r;
    // Each redraw moves `state` on too, so one outcome may use several steps of the generator; the
    // same starting state still gives the same outcome.
    do r = std::uint64_t(NextRandom(state));
    while (r >= limit);
    // Walks the outcomes, taking off each weight passed. In Group4 the first weights are 32 and
    // 48: unit 40 is past the first, leaves 8, and falls in the second.
    std::uint64_t unit = r % space.Total;
    for (std::size_t i = 0; i < space.Items.size(); ++i) {
        if (unit < space.Items[i].Weight) return i;
        unit -= space.Items[i].Weight;
    }
    // Reached only if the weights add up to less than Total; in the spaces built above they add up
    // to it exactly.
    return space.Items.size() - 1;
}
