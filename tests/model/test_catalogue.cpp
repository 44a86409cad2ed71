/*
 * These tests hold the built-in catalogue of 18 variants against what can be worked out apart from
 * it. They start with the addressing of cells, then check the 6 by 6 probability tables for the
 * laws of a joint distribution and for agreement with the inclusion strings. The strongest check
 * describes six experiments as weighted positions and event predicates, enumerates the outcomes
 * and compares the quotients with one variant of each group of three; an earlier test, that a
 * group shares one table, carries the result to the other two. The last tests look at the task
 * texts byte by byte, since line breaks and trailing blanks belong to them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/experiment.h"

namespace {

// The position in this string is the row or column in a probability table, so its order must stay
// that of the events.
const std::string kLetters = "ABCDEF";

// On the diagonal (i == j) this is the probability of the event itself, elsewhere that of both
// events together.
double Cell(const TExperiment& e, int i, int j) {
    return ProbAt(e.Prob, i, j);
}

// The braces pick the constructor of std::string from a list of characters, so PairName(1, 3) is
// "BD". Inclusion items begin with the same two letters, which lets both go into sets and be
// compared.
std::string PairName(int i, int j) {
    return {kLetters[i], kLetters[j]};
}

// A line counts when its '\n' is found, and what follows the last '\n' is dropped. A text must
// therefore end with a line break for its last line to be seen, and an empty text gives an empty
// vector.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The increment reads the `end` found by the condition, so the next search starts just past
    // the line break.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

bool Independent(const TExperiment& e, int i, int j) {
    return std::fabs(Cell(e, i, j) - Cell(e, i, i) * Cell(e, j, j)) < 1e-8;
}

}  // namespace

// A single argument, or -1 as the second, names the diagonal cell; letters and indices may be
// mixed in one call.
TEST(EventCell, LettersAndIndicesNameTheSameCells) {
    using Cell = std::pair<int, int>;
    EXPECT_EQ(EventCell('A'), Cell(0, 0));
    EXPECT_EQ(EventCell(0), Cell(0, 0));
    EXPECT_EQ(EventCell('F', -1), Cell(5, 5));
    EXPECT_EQ(EventCell(5), Cell(5, 5));
    EXPECT_EQ(EventCell('C', 'E'), Cell(2, 4));
    EXPECT_EQ(EventCell(5, 'A'), Cell(5, 0));
    EXPECT_EQ(EventCell('B', 3), Cell(1, 3));
    // 'G' and 6 lie just past the last event, 64 just before 'A', and 'a' shows that small letters
    // are not taken. -1 is left out because as a second argument it means "no second event". The
    // int{} around the characters gives the list one element type.
    for (int bad : {int{'G'}, int{'a'}, 6, -2, 64}) {
        EXPECT_THROW(EventCell(bad), std::out_of_range) << bad;
        EXPECT_THROW(EventCell('A', bad), std::out_of_range) << bad;
    }
}

// Row 2, column 3 is element 2 * 6 + 3 = 15 of the flat table.
TEST(EventCell, ProbAtIsRowMajorAndProbReadsThroughEventCell) {
    ProbTable table{};
    ProbAt(table, 2, 3) = 0.75;
    EXPECT_EQ(table[15], 0.75);
    EXPECT_EQ(ProbAt(static_cast<const ProbTable&>(table), 2, 3), 0.75);
    // Writing a cell leaves its mirror alone, so whoever fills a table must write both halves.
    EXPECT_EQ(ProbAt(table, 3, 2), 0.0);

    const TExperiment& v1 = BuiltinVariant(1);
    // Four fair coins give 16 outcomes: at least one head in 15 of them is 0.9375, more than two
    // heads in 5 is 0.3125. Such fractions are exact in binary, so plain equality is right.
    EXPECT_EQ(Prob(v1, 'A'), 0.9375);
    EXPECT_EQ(Prob(v1, 1), 0.3125);
    EXPECT_EQ(Prob(v1, 'A', 'E'), 0.1875);
    EXPECT_EQ(Prob(v1, 4, 'F'), 0.0625);
}

// The count is given before anything is loaded (the help text, the start):
// it must be the catalogue's once loaded, every number in it a variant and
// none past it.
TEST(Catalogue, TheCountKnownBeforeLoadingIsTheLoadedCatalogue) {
    const int count = VariantCount();
    EXPECT_EQ(count, 18);
    for (int n = 1; n <= count; ++n) {
        EXPECT_EQ(BuiltinVariant(n).Number, n);
        // The addresses are compared, not the contents: the pointer and the reference must lead to
        // one object.
        EXPECT_EQ(BuiltinPtr(n).get(), &BuiltinVariant(n));
        EXPECT_FALSE(BuiltinSource(n).empty());
    }
    // 0 and 19 are the nearest numbers outside the range on either side.
    for (int bad : {0, count + 1}) EXPECT_THROW(BuiltinVariant(bad), std::out_of_range) << bad;
    // The groups' sizes must add up to the count, so a variant added to the catalogue without a
    // place in a group shows here.
    std::size_t grouped = 0;
    for (const std::vector<int>& g : BuiltinGroups()) grouped += g.size();
    EXPECT_EQ(grouped, std::size_t(count));
}

// Two events can meet with a probability no greater than the smaller of theirs and no less than
// the excess of their sum over 1. Variant 1 reaches the lower bound with A and E: 0.9375 + 0.25 -
// 1 = 0.1875, which is exactly their joint cell.
TEST(Catalogue, EveryTableIsASymmetricJointLawOfPairs) {
    for (int v = 0; v < 18; ++v) {
        const TExperiment& e = BuiltinVariant(v + 1);
        for (int i = 0; i < 6; ++i) {
            const double pI = Cell(e, i, i);
            // Strictly between 0 and 1: no event is impossible or certain, so dividing by its
            // probability or by that of its complement is defined.
            EXPECT_GT(pI, 0.0) << "variant " << v + 1 << " event " << kLetters[i];
            EXPECT_LT(pI, 1.0) << "variant " << v + 1 << " event " << kLetters[i];
            for (int j = 0; j < 6; ++j) {
                if (i == j) continue;
                const double pJ = Cell(e, j, j);
                const double pIJ = Cell(e, i, j);
                SCOPED_TRACE("variant " + std::to_string(v + 1) + " pair " + PairName(i, j));
                EXPECT_EQ(pIJ, Cell(e, j, i));
                EXPECT_LE(pIJ, std::min(pI, pJ));
                // A small slack for the rounding of the sum, where the union is certain.
                EXPECT_GE(pIJ, std::max(0.0, pI + pJ - 1) - 1e-12);
            }
        }
    }
}

// An item "XY|" says that X implies Y. The test reads the items from the string, works the
// implications out of the table and wants the two sets equal, so a missing item fails as well as a
// false one.
TEST(Catalogue, InclusionsListExactlyTheTrueInclusions) {
    for (int v = 0; v < 18; ++v) {
        const TExperiment& e = BuiltinVariant(v + 1);
        SCOPED_TRACE("variant " + std::to_string(v + 1));
        const std::string& items = e.Inclusions;
        ASSERT_FALSE(items.empty());
        // Reading items[k + 1] and items[k + 2] below relies on whole items of three characters,
        // hence an ASSERT that stops the test.
        ASSERT_EQ(items.size() % 3, 0u);
        std::set<std::string> listed;
        for (std::size_t k = 0; k < items.size(); k += 3) {
            EXPECT_NE(kLetters.find(items[k]), std::string::npos);
            EXPECT_NE(kLetters.find(items[k + 1]), std::string::npos);
            EXPECT_NE(items[k], items[k + 1]);
            EXPECT_EQ(items[k + 2], '|');
            listed.insert(items.substr(k, 2));
        }
        std::set<std::string> holding;
        for (int i = 0; i < 6; ++i) {
            for (int j = 0; j < 6; ++j) {
                // X implies Y when P(XY) = P(X). Both cells are then the same fraction stored as
                // the same double, so exact comparison works: in variant 1 B with A and B alone
                // are both 0.3125. The diagonal is skipped, as an event implies itself.
                if (i != j && Cell(e, i, j) == Cell(e, i, i)) holding.insert(PairName(i, j));
            }
        }
        EXPECT_EQ(listed, holding);
    }
}

// The comparison with the enumerated experiments uses one variant of each group, so the equality
// checked here is what extends it to the whole catalogue.
TEST(Catalogue, GroupsOfThreeShareTableAndInclusions) {
    const std::array<std::string, 6> inclusions = {"BA|CA|DA|FA|", "EC|",       "AD|ED|FD|",
                                                   "CA|",          "FA|DC|DB|", "AE|"};
    for (int v = 0; v < 18; ++v) {
        SCOPED_TRACE("variant " + std::to_string(v + 1));
        EXPECT_EQ(BuiltinVariant(v + 1).Inclusions, inclusions[v / 3]);
        // Integer division finds the start of the group: for v = 7 (variant 8) it is 7 / 3 * 3 + 1
        // = 7, so variant 8 is compared with variant 7.
        EXPECT_EQ(BuiltinVariant(v + 1).Prob, BuiltinVariant(v / 3 * 3 + 1).Prob);
    }
    // Different groups are different models.
    for (int g = 1; g < 6; ++g)
        EXPECT_NE(BuiltinVariant(3 * g + 1).Prob, BuiltinVariant(3 * g - 3 + 1).Prob);
}

// The relation tasks need something true to find, so each table must hold at least two
// incompatible pairs and one independent pair.
TEST(Catalogue, EveryVariantPosesIncompatibleAndIndependentPairs) {
    for (int v = 0; v < 18; ++v) {
        const TExperiment& e = BuiltinVariant(v + 1);
        std::set<std::string> incompatible, independent;
        for (int i = 0; i < 6; ++i) {
            // Starting at i + 1 takes each unordered pair once, with its letters in alphabetical
            // order; the expected sets below are written the same way.
            for (int j = i + 1; j < 6; ++j) {
                // Exact zero is right here: a pair that never happens together has mass 0, and 0
                // divided by the total is 0 without rounding.
                if (Cell(e, i, j) == 0.0) incompatible.insert(PairName(i, j));
                if (Independent(e, i, j)) independent.insert(PairName(i, j));
            }
        }
        EXPECT_GE(incompatible.size(), 2u) << "variant " << v + 1;
        EXPECT_GE(independent.size(), 1u) << "variant " << v + 1;
        if (v < 3) {
            // More than two heads excludes exactly one head (BD) and also tails at both ends (BE);
            // heads on the second and third throw exclude exactly one head (DF).
            EXPECT_EQ(incompatible, (std::set<std::string>{"BD", "BE", "DF"}));
            EXPECT_EQ(independent, (std::set<std::string>{"CD", "EF"}));
        }
    }
}

// Every cell of every table against the experiment its texts describe, enumerated outcome by
// outcome with integer weights. The quotient of two integers is the double nearest to the
// fraction, which is what the tables hold, so the cells must match exactly.
namespace {

using Outcome = std::vector<int>;
using Event = std::function<bool(const Outcome&)>;
// The weight counts relative to the other choices of the same position. It need not be a
// probability, because Enumerate divides by the sum over all outcomes.
struct Choice {
    int value;
    long weight;
};
using Position = std::vector<Choice>;

// Both ends are included: Uniform(1, 6) is a die with six choices of weight 1.
Position Uniform(int from, int to) {
    Position p;
    for (int v = from; v <= to; ++v) p.push_back({v, 1});
    return p;
}

// Positions are independent, so an outcome weighs the product of its choices, and a cell is the
// weight of the outcomes where both events occur over the weight of all. For five urns of 2 : 3
// the total is 5^5 = 3125, and balls of one colour weigh 2^5 + 3^5 = 275, which gives 0.088. Each
// position needs at least one choice, since its first is read at once.
ProbTable Enumerate(const std::vector<Position>& positions, const std::array<Event, 6>& events) {
    std::array<long, 36> mass{};
    long total = 0;
    // The index of the current choice in each position, read together like the wheels of a
    // counter.
    std::vector<std::size_t> at(positions.size(), 0);
    Outcome o(positions.size());
    for (;;) {
        long weight = 1;
        for (std::size_t k = 0; k < positions.size(); ++k) {
            o[k] = positions[k][at[k]].value;
            weight *= positions[k][at[k]].weight;
        }
        total += weight;
        std::array<bool, 6> occurs;
        for (int i = 0; i < 6; ++i) occurs[i] = events[i](o);
        // Both orders of a pair are added, which makes the result symmetric, and i == j adds the
        // weight of the event alone to the diagonal.
        for (int i = 0; i < 6; ++i) {
            for (int j = 0; j < 6; ++j) {
                if (occurs[i] && occurs[j]) mass[6 * i + j] += weight;
            }
        }
        // The first wheel turns fastest. One that reaches its end goes back to 0 and carries to
        // the next, so coins run 0000, 1000, 0100, 1100 and so on. When the last wheel wraps too,
        // k equals the number of positions and the enumeration is complete.
        std::size_t k = 0;
        while (k < at.size() && ++at[k] == positions[k].size()) at[k++] = 0;
        if (k == at.size()) break;
    }
    ProbTable table;
    // The cast comes before the division; dividing the two long values first would turn these
    // fractions into 0.
    for (int c = 0; c < 36; ++c) table[c] = static_cast<double>(mass[c]) / total;
    return table;
}

int Count(const Outcome& o, int value) {
    return static_cast<int>(std::count(o.begin(), o.end(), value));
}

// Some maximal run of equal values has exactly `length` members (of `value`, unless it is -1).
bool HasRunOfExactly(const Outcome& o, std::size_t length, int value = -1) {
    // i stands at the start of a run and j moves just past its end, so j - i is the full length.
    // Throws 0, 1, 1, 0 have runs of 1, 2 and 1 and match length 2, while 0, 0, 0, 1 do not: the
    // pair inside a run of three is not a run of its own.
    for (std::size_t i = 0, j; i < o.size(); i = j) {
        for (j = i; j < o.size() && o[j] == o[i]; ++j) {
        }
        if (j - i == length && (value == -1 || o[i] == value)) return true;
    }
    return false;
}

// One experiment for a group of three variants. The number names the variant whose table is
// compared, and any of the three serves: 8 stands for 7 to 9. The events must be in the order A to
// F, as their index becomes the row and column.
struct Model {
    int firstVariant;
    std::vector<Position> positions;
    std::array<Event, 6> events;
};

// The events are called after this function has returned, so lambdas that use the names below take
// them by value; a reference would dangle.
std::vector<Model> Models() {
    const int heads = 1;                           // group 1: 1 = герб, 0 = решка
    const int white = 0, black = 1;                // group 4: white : black = 2 : 3
    const int doctor = 0, higher = 1, school = 2;  // group 6: 0.3, 0.5, 0.2
    // The letters at the ends are drawn from eight, with А as 0 and Е as 5. In variant 14 the same
    // places hold digits 1 to 8, which changes the names of the outcomes but not the
    // probabilities.
    const int letterA = 0, letterE = 5;            // group 5: the letters А..З as 0..7
    const Position coin = Uniform(0, 1);
    const Position urn = {{white, 2}, {black, 3}};
    // Weights 3, 5 and 2 fit all three stories of the group: ten people in variant 16, 30%, 50%
    // and 20% of the hotels in 17, and 18, 30 and 12 seconds of a 60 second cycle in 18.
    const Position person = {{doctor, 3}, {higher, 5}, {school, 2}};
    return {
        {1,
         {coin, coin, coin, coin},
         {[=](const Outcome& o) { return Count(o, heads) >= 1; },
          [=](const Outcome& o) { return Count(o, heads) > 2; },
          [](const Outcome& o) { return HasRunOfExactly(o, 2); },
          [=](const Outcome& o) { return Count(o, heads) == 1; },
          [=](const Outcome& o) { return o[0] != heads && o[3] != heads; },
          [=](const Outcome& o) { return o[1] == heads && o[2] == heads; }}},
        {4,
         {Uniform(1, 6), Uniform(1, 6), Uniform(1, 6)},
         {[](const Outcome& o) { return o[0] > o[1]; },
          [](const Outcome& o) { return o[0] + o[1] + o[2] == 17; },
          [](const Outcome& o) { return o[0] % 2 == 0 && o[1] % 2 == 0 && o[2] % 2 == 0; },
          [](const Outcome& o) { return o[0] == o[1] && o[1] == o[2]; },
          [](const Outcome& o) { return Count(o, 4) == 2 && Count(o, 6) == 1; },
          [](const Outcome& o) { return o[2] == 5; }}},
        {8,
         {Uniform(1, 4), Uniform(1, 4), Uniform(1, 4)},
         {[](const Outcome& o) { return Count(o, 2) == 2; },
          [](const Outcome& o) { return HasRunOfExactly(o, 2, 3); },
          [](const Outcome& o) { return o[0] == o[2]; },
          [](const Outcome& o) { return Count(o, 2) + Count(o, 4) >= 1; },
          [](const Outcome& o) { return o[0] % 2 != o[1] % 2 && o[1] % 2 != o[2] % 2; },
          [](const Outcome& o) { return o[1] == 4; }}},
        {10,
         {urn, urn, urn, urn, urn},
         {[](const Outcome& o) { return o[0] == o[2]; },
          [=](const Outcome& o) { return Count(o, black) == 1 || Count(o, black) == 4; },
          [=](const Outcome& o) { return Count(o, black) == 0 || Count(o, black) == 5; },
          [](const Outcome& o) { return HasRunOfExactly(o, 3); },
          [](const Outcome& o) { return o[1] != o[4]; },
          [=](const Outcome& o) { return Count(o, black) >= 3; }}},
        {13,
         {Uniform(0, 7), Uniform(1, 5), Uniform(1, 5), Uniform(0, 7)},
         {[](const Outcome& o) { return o[0] == o[3]; },
          [](const Outcome& o) { return o[1] % 2 == 0 || o[2] % 2 == 0; },
          [](const Outcome& o) { return o[1] != o[2]; },
          [](const Outcome& o) { return o[1] == o[2] + 1; },
          [=](const Outcome& o) { return (o[0] == letterA) + (o[3] == letterA) == 1; },
          [=](const Outcome& o) { return o[0] == letterE && o[3] == letterE; }}},
        {16,
         {person, person, person},
         {[=](const Outcome& o) { return Count(o, higher) == 3; },
          [=](const Outcome& o) { return Count(o, higher) == 2 && Count(o, school) == 1; },
          [](const Outcome& o) { return o[0] != o[2]; },
          [=](const Outcome& o) { return Count(o, doctor) >= 2; },
          [=](const Outcome& o) { return Count(o, school) == 0; },
          [=](const Outcome& o) { return o[1] == doctor; }}},
    };
}

}  // namespace

TEST(Catalogue, TablesMatchTheEnumeratedExperiments) {
    for (const Model& m : Models()) {
        const ProbTable expected = Enumerate(m.positions, m.events);
        const TExperiment& e = BuiltinVariant(m.firstVariant);
        for (int i = 0; i < 6; ++i) {
            for (int j = 0; j < 6; ++j) {
                // No tolerance: a table typed with rounded decimals would fail here even if the
                // error were tiny.
                EXPECT_EQ(Cell(e, i, j), expected[6 * i + j])
                    << "variant " << m.firstVariant << " cell " << PairName(i, j);
            }
        }
    }
}

TEST(CatalogueTexts, EveryTextIsWholeLinesWithTheEventsInOrder) {
    const std::array<std::size_t, 18> lineCounts = {7,  12, 11, 8,  9,  10, 9,  9,  9,
                                                    10, 11, 13, 11, 10, 11, 12, 10, 11};
    for (int v = 0; v < 18; ++v) {
        const std::string& text = BuiltinVariant(v + 1).Text;
        SCOPED_TRACE("variant " + std::to_string(v + 1));
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        EXPECT_EQ(text.find("\n\n"), std::string::npos);
        EXPECT_EQ(text.find('\r'), std::string::npos);
        const std::vector<std::string> lines = Lines(text);
        EXPECT_EQ(lines.size(), lineCounts[v]);
        // The six event lines come last, each perhaps followed by continuation lines.
        std::string letters;
        for (const std::string& line : lines) {
            // The sign « takes two bytes in UTF-8, so "=«" is three bytes after the letter.
            // compare throws when it starts past the end, which an empty line would cause.
            if (line.compare(1, 3, "=«") == 0) letters += line[0];
        }
        EXPECT_EQ(letters, kLetters);
        EXPECT_EQ(lines.back().substr(0, 4), "F=«");
        // Each event's quotation («», as Russian quotes) closes on its last line,
        // before the next event begins.
        const auto isEvent = [](const std::string& l) { return l.compare(1, 3, "=«") == 0; };
        // The index of the first event line; were there none, it would equal the number of lines
        // and the loop below would not run.
        const auto first = std::find_if(lines.begin(), lines.end(), isEvent) - lines.begin();
        for (auto k = static_cast<std::size_t>(first); k < lines.size(); ++k) {
            // An event ends at the last line of the text or just before another event. The first
            // half of the condition keeps lines[k + 1] within the vector.
            if (k + 1 == lines.size() || isEvent(lines[k + 1])) {
                EXPECT_TRUE(lines[k].ends_with("»")) << "line " << k + 1;
            }
            EXPECT_EQ(std::count(lines[k].begin(), lines[k].end(), '"'), 0) << "line " << k + 1;
        }
    }
}

TEST(CatalogueTexts, TrailingBlanksAndContinuationLinesAreWhereTheyBelong) {
    using Place = std::pair<int, int>;  // variant, line, both counted from 1
    // The exact places are fixed, so a blank added or stripped anywhere in the 18 texts shows up
    // as a variant and a line.
    std::set<Place> trailing, continued;
    for (int v = 0; v < 18; ++v) {
        const std::vector<std::string> lines = Lines(BuiltinVariant(v + 1).Text);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const Place place(v + 1, static_cast<int>(k) + 1);
            if (!lines[k].empty() && lines[k].back() == ' ') trailing.insert(place);
            if (lines[k].starts_with(' ')) {
                continued.insert(place);
                // A continuation is indented by exactly four blanks: a fifth would fail, and so
                // would fewer.
                EXPECT_TRUE(lines[k].starts_with("    ") && lines[k][4] != ' ')
                    << "variant " << place.first << " line " << place.second;
            }
        }
    }
    EXPECT_EQ(trailing, (std::set<Place>{{14, 2}, {18, 1}, {18, 3}}));
    EXPECT_EQ(
        continued,
        (std::set<Place>{{2, 7}, {2, 9}, {3, 8}, {10, 8}, {11, 9}, {12, 6}, {12, 10}, {12, 12}}));
}

TEST(CatalogueTexts, WholeTexts) {
    // The literals are compared byte for byte. Some lines of variants 14 and 18 end in a blank, so
    // an editor that strips trailing blanks would break this test.
    const std::pair<int, const char*> texts[] = {
        {1,
         R"txt(Симметричную монету независимо подбрасывают 4 раза. Рассматриваются события:
A=«Выпал хотя бы один герб»
B=«Гербов выпало больше, чем решек»
C=«Есть серия ровно из двух одинаковых результатов подряд (результаты рядом с ней, если они есть, — другие)»
D=«Выпал ровно один герб»
E=«Первый и последний раз выпала решка»
F=«Второй и третий раз выпал герб»
)txt"},
        {2,
         R"txt(В ящике находятся в равном количестве детали первого и
второго стандартов. Последовательно, с возвращением,
наудачу выбирают четыре детали.
Рассматриваются события:
A=«Среди выбранных есть деталь первого стандарта»
B=«Деталей второго стандарта выбрано меньше,
    чем деталей первого»
C=«Есть серия ровно из двух деталей одного стандарта, выбранных подряд
    (детали рядом с ней, если они есть, — другого стандарта)»
D=«Выбрана одна деталь первого стандарта»
E=«Первой и последней выбрали детали второго стандарта»
F=«Второй и третьей выбраны детали первого стандарта»
)txt"},
        {3,
         R"txt(К развилке дороги по очереди подходят четыре пешехода.
Каждый из них независимо от других с равной возможностью выбирает один из путей,
правый или левый.
Рассматриваются события:
A=«Хотя бы раз выбран левый путь»
B=«Левый путь выбран большее количество раз, чем правый»
C=«Есть серия ровно из двух пешеходов подряд, выбравших один путь
    (пешеходы рядом с ней, если они есть, выбрали другой)»
D=«Левый путь выбран один раз»
E=«Первый и последний пешеходы выбрали правый путь»
F=«Второй и третий пешеходы выбрали левый путь»
)txt"},
        {6,
         R"txt(В школьной библиотеке имеются 6 томов Дорбина.
Каждый из трёх учащихся прочитал по одному тому, выбрав его наудачу и независимо
от других; один том могут прочитать несколько учащихся.
Рассматриваются события:
A=«Первый учащийся прочитал том с меньшим номером, чем второй»
B=«Сумма номеров томов равна 17»
C=«Все прочитанные тома имеют чётные номера»
D=«Все трое прочитали один и тот же том»
E=«Двое прочитали четвёртый том, а один — шестой»
F=«Последний учащийся прочитал пятый том»
)txt"},
        {10,
         R"txt(В каждой из 5 урн одинаковый состав шаров: 2*n белых и 3*n черных.
Из каждой урны последовательно выбирают по одному шару.
Рассматриваются события:
A=«Из 1-й и 3-й урн выбраны шары одного цвета»
B=«Шаров одного цвета больше, чем шаров другого цвета в 4 раза»
C=«Все шары одного цвета»
D=«Три шара одного цвета выбраны подряд, а соседние с ними
    (если есть) — другого цвета»
E=«Из 2-й и 5-й урн выбраны шары разных цветов»
F=«Чёрных шаров не менее трёх»
)txt"},
        {14,
         R"txt(Из цифр 1, 2, 3, 4, 5, 6, 7, 8 наугад составляют
четырёхзначное число, причём крайние цифры могут 
быть любые, а средние только от 1 до 5.
Рассматриваются события:
A=«Крайние цифры одинаковы»
B=«Хотя бы одна из средних цифр чётная»
C=«Вторая и третья цифры разные»
D=«Вторая цифра больше третьей на единицу»
E=«На крайних местах ровно одна единица»
F=«Обе крайние цифры — единицы»
)txt"},
        {16,
         R"txt(Для проведения социологических исследований выбрана группа лиц,
среди которых трое кандидатов наук, пятеро с высшим образованием (без
кандидатской степени), и двое только со средним образованием.
Три социолога независимо друг от друга проводят работу каждый
с одним человеком, выбирая его наудачу из всей группы (возможно, одного и того же).
Рассматриваются события:
A=«Все трое выбранных имеют высшее образование без учёной степени»
B=«Двое выбранных имеют высшее образование без степени, а один — только среднее»
C=«Первый и третий социологи провели работу с людьми с разным образованием»
D=«Имеется не менее двух кандидатов наук»
E=«Среди выбранных нет никого только со средним образованием»
F=«Второй социолог провел работу с кандидатом наук»
)txt"},
        {17,
         R"txt(В туристическом городе имеются отели трёх категорий:
пятизвездочные (20%), четырехзвездочные (30%), трехзвездочные (50%).
Три туриста наудачу выбирали отель для временного проживания.
Рассматриваются события:
A=«Все туристы выбрали трехзвездочные отели»
B=«Два туриста живут в трёхзвездочных отелях, и один в пятизвездочном»
C=«Первый и третий туристы проживают в отелях разной категории»
D=«Не менее двух туристов выбрали четырехзвездочные отели»
E=«Ни один турист не поселился в пятизвездочном отеле»
F=«Второй турист проживает в четырехзвездочном отеле»
)txt"},
        {18,
         R"txt(На некотором перекрестке установлен светофор, сигналы которого 
повторяются периодически. При этом зеленый свет имеет продолжительность
18 секунд, красный - 30 секунд и желтый - 12 секунд. Три машины 
независимо друг от друга подъезжают к перекрёстку в случайные моменты времени.
Рассматриваются события:
A=«Все три машины подъехали к светофору при красном сигнале»
B=«Две машины попали под красный свет и одна — под жёлтый»
C=«Первая и третья машины подъехали к светофору под различные его сигналы»
D=«Не менее двух машин подъехали к светофору при зелёном сигнале»
E=«Ни одна из машин не подъехала к светофору при желтом сигнале»
F=«Вторая машина подъехала к светофору при зелёном сигнале»
)txt"},
    };
    for (const auto& [variant, text] : texts) {
        EXPECT_EQ(BuiltinVariant(variant).Text, text) << "variant " << variant;
    }
}
