// Variants, seeds and codes for a whole class list.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "model/assign.h"
#include "model/classlist.h"

namespace {

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// The class of test_assign.cpp, the group apart from the name.
const char* const kNames[30] = {
    "Иванов И. И.",   "Петрова А. С.",  "Сидоров П. П.",   "Кузнецова Е. В.", "Смирнов Д. А.",
    "Попова М. Н.",   "Васильев К. О.", "Соколова Т. Г.",  "Михайлов Р. Р.",  "Новикова Л. Д.",
    "Фёдоров А. А.",  "Морозова В. И.", "Волков С. С.",    "Алексеева Н. П.", "Лебедев Г. М.",
    "Семёнова О. К.", "Егоров Ю. Ю.",   "Павлова И. А.",   "Козлов В. В.",    "Степанова Д. Р.",
    "Николаев М. С.", "Орлова А. Е.",   "Андреев Б. Н.",   "Макарова К. Л.",  "Никитин О. Т.",
    "Захарова Я. В.", "Зайцев Ф. Ф.",   "Соловьёва Е. Е.", "Борисов Л. И.",   "Яковлева Р. Д.",
};

// Takes the first n names, all in one group; n may be at most 30, the length of kNames.
std::vector<TClassMember> Class(std::size_t n) {
    std::vector<TClassMember> members;
    for (std::size_t i = 0; i < n; ++i) members.push_back({kNames[i], "101"});
    return members;
}

// Variants 1 to 3 belong to table 0 and 16 to 18 to table 5.
int Table(const TAssigned& a) {
    return (a.Variant - 1) / 3;
}

// What every assignment must keep, whatever the size of the list: one entry
// per member in order, tables within one of each other, neighbours apart, the
// variants of a table in turn, seeds all different.
void ExpectBalanced(const std::vector<TClassMember>& members, const std::vector<TAssigned>& out) {
    const std::size_t n = members.size();
    // Without this stop out[i] could be read past its end. An ASSERT leaves this helper only, and
    // the calling test goes on.
    ASSERT_EQ(out.size(), n);
    std::array<std::size_t, 6> perTable{};
    std::array<std::array<int, 3>, 6> perVariant{};
    // -1 marks a table that has had no student yet, so its first student may take any of the three
    // variants.
    std::array<int, 6> lastMember{-1, -1, -1, -1, -1, -1};
    std::set<std::uint32_t> seeds;
    for (std::size_t i = 0; i < n; ++i) {
        const TAssigned& a = out[i];
        EXPECT_EQ(a.Name, members[i].Name);
        EXPECT_EQ(a.Group, members[i].Group);
        // The range is asserted before the variant is turned into array indices below.
        ASSERT_GE(a.Variant, 1) << i;
        ASSERT_LE(a.Variant, 18) << i;
        // Variant 8 gives table 2 and member 1, the second of the three variants sharing that
        // table.
        const int t = Table(a), member = (a.Variant - 1) % 3;
        ++perTable[static_cast<std::size_t>(t)];
        ++perVariant[static_cast<std::size_t>(t)][static_cast<std::size_t>(member)];
        // The next student of a table takes the next variant of it.
        if (lastMember[static_cast<std::size_t>(t)] >= 0) {
            // The turn is cyclic: after member 2 comes member 0.
            EXPECT_EQ(member, (lastMember[static_cast<std::size_t>(t)] + 1) % 3) << i;
        }
        lastMember[static_cast<std::size_t>(t)] = member;
        if (i > 0) {
            // Students next to each other in the list must not work on the same probabilities,
            // even under different texts.
            EXPECT_NE(Table(a), Table(out[i - 1])) << "students " << i - 1 << ", " << i;
        }
        seeds.insert(a.Seed);
    }
    for (std::size_t t = 0; t < 6; ++t) {
        // The bounds are n / 6 rounded down and up: 13 students put 2 or 3 on a table, and 2
        // students put 0 or 1.
        EXPECT_GE(perTable[t], n / 6) << "table " << t << " of " << n;
        EXPECT_LE(perTable[t], (n + 5) / 6) << "table " << t << " of " << n;
        const auto [least, most] = std::minmax_element(perVariant[t].begin(), perVariant[t].end());
        // This follows from taking the variants in turn: five students of one table use them 2, 2
        // and 1 times.
        EXPECT_LE(*most - *least, 1) << "table " << t << " of " << n;
    }
    EXPECT_EQ(seeds.size(), n);
}

// Punctuation and runs of blanks become one blank, none is left at the ends, and ё becomes е. A
// letter followed by a combining mark gives the same key as the composed letter, and a byte that
// is not UTF-8 separates words like a blank.
TEST(ClassList, IdentityKeyIgnoresCaseYoSpacesAndPunctuation) {
    struct Group {
        const char* key;
        std::vector<const char*> spellings;
    };
    // The literals with \xff are split before the B because a hex escape takes all the hex digits
    // that follow, and B is one.
    const Group groups[] = {
        {"иванов и и",
         {"Иванов И. И.", "иванов и.и.", "ИВАНОВ  И.И", "Иванов И И", "  Иванов,И-И ",
          "Иванов\u00a0И.\tИ."}},
        {"артем", {"Артём", "Артем", "АРТЁМ", "артем", "Арте\u0308м"}},
        {"елкин е", {"Ёлкин Ё.", "елкин е", "ЕЛКИН Е"}},
        {"николай", {"Николай", "НИКОЛАЙ", "Николаи\u0306"}},
        {"smith j", {"Smith J.", "SMITH j", "smith, J"}},
        {"émile łukasz", {"\u00c9MILE \u0141UKASZ", "émile łukasz"}},
        {"іван ґудз", {"ІВАН ҐУДЗ", "Іван Ґудз."}},
        {"иванов и и 101", {"Иванов И. И., 101", "иванов и.и. 101"}},
        {"a b",
         {"A\xff"
          "B",
          "a b"}},
        {"", {"", "  ", ". , -"}},
    };
    for (const Group& g : groups)
        for (const char* s : g.spellings) EXPECT_EQ(IdentityKey(s), g.key) << s;
}

// The folding has limits: й stays apart from и although ё joins е, and initials written without
// any separator run into the surname and give another key.
TEST(ClassList, IdentityKeyKeepsWhatTellsStudentsApart) {
    const std::pair<const char*, const char*> different[] = {
        {"Иванов И. И.", "Иванова И. И."},
        {"Иванов И. И.", "Иванов И. П."},
        {"Иванов И.", "Иванов И. И."},
        {"Иванов И.И.", "ИвановИИ"},
        {"Николай", "Николаи"},
        {"Иванов, 101", "Иванов, 102"},
    };
    for (const auto& [a, b] : different)
        EXPECT_NE(IdentityKey(a), IdentityKey(b)) << a << " / " << b;
}

TEST(ClassList, AClassOfThirtyIsSpreadEvenly) {
    const auto members = Class(30);
    const auto out = AssignClass(members, "2025-09-01");
    ExpectBalanced(members, out);
    std::array<int, 6> perTable{};
    for (const TAssigned& a : out) ++perTable[static_cast<std::size_t>(Table(a))];
    // 30 divides evenly by the six tables, so the general bound becomes exactly 5.
    for (int count : perTable) EXPECT_EQ(count, 5);
}

TEST(ClassList, EverySizeKeepsTheBoundAndTheNeighbourRule) {
    // The sizes lie around the number of tables: fewer students than tables, exactly six, and one
    // more than a multiple of six (7 and 13), where a table is used again.
    for (std::size_t n : {1u, 2u, 5u, 6u, 7u, 13u}) {
        SCOPED_TRACE(n);
        const auto members = Class(n);
        ExpectBalanced(members, AssignClass(members, "2025-09-01"));
    }
    EXPECT_TRUE(AssignClass({}, "2025-09-01").empty());
}

TEST(ClassList, NamesThatAreOneKeyStillGetSeedsOfTheirOwn) {
    // Two students of one name must not see the same draws.
    const std::vector<TClassMember> members(7, {"Иванов И. И.", "101"});
    const auto out = AssignClass(members, "2025-09-01");
    ExpectBalanced(members, out);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const TAssigned& a = out[i];
        // Told apart by their rows' numbers, which the slip has them type.
        EXPECT_TRUE(a.Strict);
        // The number in brackets is the row counted from 1, so it depends on the order of the
        // list.
        EXPECT_EQ(a.TypeAs, "Иванов И. И. (" + std::to_string(i + 1) + ")");
        // OpenCode takes the name and the group as one string with a comma between them, the way a
        // student types it.
        const auto read = OpenCode(a.Code, a.TypeAs + ", " + a.Group);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->Seed, a.Seed);
        // The bare name must fail, as it fits all seven rows and would not say whose code this is.
        EXPECT_FALSE(OpenCode(a.Code, a.Name + ", " + a.Group));
        for (std::size_t j = 0; j < out.size(); ++j) {
            if (j != i) {
                EXPECT_FALSE(OpenCode(a.Code, out[j].TypeAs + ", " + a.Group)) << i << j;
            }
        }
    }
}

// A slip can be made again from the list and the date, so nothing random or dependent on the time
// of the run may enter the assignment.
TEST(ClassList, TheSameListAndDateGiveTheSameAssignment) {
    const auto members = Class(30);
    const auto a = AssignClass(members, "2025-09-01");
    const auto b = AssignClass(members, "2025-09-01");
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].Variant, b[i].Variant) << i;
        EXPECT_EQ(a[i].Seed, b[i].Seed) << i;
        EXPECT_EQ(a[i].Code, b[i].Code) << i;
    }
    const auto other = AssignClass(members, "2025-09-02");
    ASSERT_EQ(other.size(), a.size());
    // The rows are compared one by one: each student's seed must change with the date, not just
    // the set of seeds.
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NE(other[i].Seed, a[i].Seed) << i;
}

TEST(ClassList, CodesAreThreeGroupsOfFourInTheAlphabet) {
    for (const TAssigned& a : AssignClass(Class(30), "2025-09-01")) {
        // Twelve symbols and two hyphens, at positions 4 and 9 counted from 0.
        ASSERT_EQ(a.Code.size(), 14u) << a.Code;
        for (std::size_t j = 0; j < a.Code.size(); ++j) {
            if (j == 4 || j == 9)
                EXPECT_EQ(a.Code[j], '-') << a.Code;
            else
                EXPECT_NE(kAlphabet.find(a.Code[j]), std::string_view::npos) << a.Code;
        }
    }
}

// A code is bound to the name and the group together. It is tried with the student's own, with
// small changes of them, and with those of each other student in the class.
TEST(ClassList, ACodeOpensWithItsOwnNameOnly) {
    const auto out = AssignClass(Class(30), "2025-09-01");
    for (const TAssigned& a : out) {
        const auto read = OpenCode(a.Code, a.Name + ", " + a.Group);
        ASSERT_TRUE(read) << a.Name;
        EXPECT_EQ(read->Variant, a.Variant) << a.Name;
        EXPECT_EQ(read->Seed, a.Seed) << a.Name;
        // A code from AssignClass carries the number of the rules it was issued under, here the
        // current one.
        EXPECT_EQ(read->Rules, kRules) << a.Name;
        // The name as the student may type it is the same key.
        EXPECT_TRUE(OpenCode(a.Code, "  " + a.Name + "  ,  " + a.Group + " ")) << a.Name;
        // The group is part of who the student is.
        EXPECT_FALSE(OpenCode(a.Code, a.Name + ", 9" + a.Group)) << a.Name;
        EXPECT_FALSE(OpenCode(a.Code, a.Name)) << a.Name;
        for (const TAssigned& b : out) {
            // The addresses are compared, so an entry is left out because it is the same row and
            // not because its name is the same.
            if (&b != &a) {
                EXPECT_FALSE(OpenCode(a.Code, b.Name + ", " + b.Group))
                    << a.Name << " / " << b.Name;
            }
        }
    }
}

// The test goes through all single replacements, 12 symbols by 31 others or 372 for a code, and
// all swaps of neighbours. The key stays the right one throughout, so a rejection comes from the
// code's symbols alone.
TEST(ClassList, AnyOneMistypedOrSwappedCharacterIsCaught) {
    for (const TAssigned& a : AssignClass(Class(30), "2025-09-01")) {
        // The key must be built from the same four parts that the code was bound to, and the name
        // among them is TypeAs, which can differ from Name.
        const std::string key = CodeBinding(a.TypeAs, a.Group, a.Strict, kRules);
        // Shows first that the key opens the unchanged code; with a wrong key all the rejections
        // below would pass and prove nothing.
        ASSERT_TRUE(ReadCode(a.Code, key)) << a.Code;
        for (std::size_t j = 0; j < a.Code.size(); ++j) {
            if (a.Code[j] == '-') continue;
            for (char c : kAlphabet) {
                if (c == a.Code[j]) continue;
                std::string typed = a.Code;
                typed[j] = c;
                EXPECT_FALSE(ReadCode(typed, key)) << a.Code << " -> " << typed;
            }
        }
        std::string symbols = a.Code;
        // Without the hyphens the symbols on either side of one become neighbours, so swaps across
        // the groups are tried too. A code without hyphens is otherwise accepted, so the swap is
        // what gets it rejected.
        std::erase(symbols, '-');
        for (std::size_t j = 0; j + 1 < symbols.size(); ++j) {
            // Swapping two equal symbols gives the same code, which must still open.
            if (symbols[j] == symbols[j + 1]) continue;
            std::string typed = symbols;
            std::swap(typed[j], typed[j + 1]);
            EXPECT_FALSE(ReadCode(typed, key)) << a.Code << " -> " << typed;
        }
    }
}

TEST(ClassList, ACodeIsReadAsAStudentMayTypeIt) {
    const std::string key = IdentityKey("Иванов И. И.");
    for (int variant = 1; variant <= 18; ++variant) {
        // The seeds include both ends of the 32-bit range and the values on either side of the top
        // bit, where a sign or a shift could lose something.
        for (std::uint32_t seed : {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0x1234ABCDu}) {
            const std::string code = MakeCode(variant, seed, key);
            std::string lower, bare, spaced, lookalike;
            for (char c : code) {
                lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
                if (c != '-') bare += c;
                spaced += c == '-' ? ' ' : c;
                lookalike += c == '0' ? 'O' : c == '1' ? (variant % 2 ? 'I' : 'l') : c;
            }
            for (const std::string& typed :
                 {code, lower, bare, spaced, " " + code + " ", lookalike}) {
                const auto read = ReadCode(typed, key);
                ASSERT_TRUE(read) << typed;
                EXPECT_EQ(read->Variant, variant) << typed;
                EXPECT_EQ(read->Seed, seed) << typed;
            }
        }
    }
    // An empty key is a key like any other: the code is bound to it.
    const auto empty = ReadCode(MakeCode(7, 42, ""), "");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Variant, 7);
    EXPECT_EQ(empty->Seed, 42u);
}

// Each string differs from a good code in one way: a symbol short or too many, an extra group, a
// symbol outside the alphabet, a letter that takes two bytes, or another sign in place of the
// hyphen. The result is empty and not an exception.
TEST(ClassList, WhatIsNotACodeReadsAsNothing) {
    const std::string key = IdentityKey("Петрова А. С.");
    const std::string code = MakeCode(5, 123456789u, key);
    // The code is good as it stands, so the failures below come from the changes made to it.
    ASSERT_TRUE(ReadCode(code, key));
    const std::string malformed[] = {
        "",
        code.substr(0, code.size() - 1),
        code + "0",
        code + "-0000",
        "U" + code.substr(1),
        code.substr(0, 5) + "*" + code.substr(6),
        code.substr(0, 5) + "\u0410" + code.substr(6),  // a Cyrillic А
        code.substr(0, 4) + "_" + code.substr(5),
    };
    for (const std::string& typed : malformed) EXPECT_FALSE(ReadCode(typed, key)) << typed;
    // Reading a bad code returns nothing because a student types it, but asking for a code with a
    // variant out of range throws.
    EXPECT_THROW(MakeCode(0, 1, key), std::out_of_range);
    // Five bits hold the variant: a teacher's variant past the built-ins
    // fits as far as 31.
    EXPECT_THROW(MakeCode(kMaxCodeVariant + 1, 1, key), std::out_of_range);
    // The largest variant that fits must come back whole, so the limit itself is still usable.
    const auto read = ReadCode(MakeCode(kMaxCodeVariant, 7, key), key);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Variant, kMaxCodeVariant);
}

}  // namespace

// A name may hold a comma of its own, so the last one divides. Without a comma, or with nothing
// after it, the group is empty; blanks and tabs are collapsed and trimmed, and capitals stay.
TEST(ClassList, ANameTypedWithItsGroupSplitsAtTheLastComma) {
    const struct {
        const char* typed;
        const char* name;
        const char* group;
    } cases[] = {
        {"Иванов И. И., 101", "Иванов И. И.", "101"},
        {"  Иванов   И. И. ,  ПМ-21 ", "Иванов И. И.", "ПМ-21"},
        {"Иванов, Иван, 101", "Иванов, Иван", "101"},
        {"Иванов И. И.", "Иванов И. И.", ""},
        {"Иванов\tИ.И.,", "Иванов И.И.", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const TNameAndGroup s = SplitNameAndGroup(c.typed);
        EXPECT_EQ(s.Name, c.name) << c.typed;
        EXPECT_EQ(s.Group, c.group) << c.typed;
    }
}

TEST(ClassList, EveryCapitalFoldsToItsSmallLetterInBothKeys) {
    std::vector<std::pair<char32_t, char32_t>> letters;
    for (char32_t c = U'A'; c <= U'Z'; ++c) letters.emplace_back(c, c + 0x20);
    for (char32_t c = 0x410; c <= 0x42F; ++c) letters.emplace_back(c, c + 0x20);  // А..Я
    // Ё lies apart from the other Cyrillic capitals: its small letter is 0x50 further on, not
    // 0x20, so the loop above does not reach it.
    letters.emplace_back(0x401, 0x451);                                           // Ё
    for (const auto& [capital, small] : letters) {
        std::string upper, lower;
        AppendUtf8(capital, upper);
        AppendUtf8(small, lower);
        // The letter stands once inside a word and once as an initial, so folding is tried in both
        // places.
        const std::string name = "Ж" + upper + "ов " + upper + ".";
        const std::string same = "ж" + lower + "ов " + lower + ".";
        EXPECT_EQ(IdentityKey(name), IdentityKey(same)) << name;
        EXPECT_EQ(StrictNameKey(name), StrictNameKey(same)) << name;
        // Two empty keys would be equal as well, so the comparison of the identity keys counts for
        // something only if they are not empty.
        EXPECT_FALSE(IdentityKey(name).empty()) << name;
    }
}

// IdentityKey forgives ё for е, missing blanks and a hyphen; StrictNameKey keeps these
// differences. It is what separates two rows of one group that would otherwise share a key.
TEST(ClassList, TheStrictKeyTellsApartWhatTheFoldingTakesForOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"Воробьёв Пётр", "Воробьев Петр"},
        {"Иванов И. И.", "Иванов И.И."},
        {"Алексеев-Петров А.", "Алексеев Петров А."},
    };
    for (const auto& [a, b] : cases) {
        EXPECT_EQ(IdentityKey(a), IdentityKey(b)) << a;
        EXPECT_NE(StrictNameKey(a), StrictNameKey(b)) << a;
    }
    // Case, spaces and a decomposed ё are still the same name.
    EXPECT_EQ(StrictNameKey("  ВОРОБЬЁВ   пётр "), StrictNameKey("Воробье\u0308в Пётр"));
}

TEST(ClassList, RowsThatFoldAlikeAreNamedAndBoundAsWritten) {
    const std::vector<TClassMember> members{
        {"Алексеев Артём", "ПМ-21"},      {"Алексеев Артем", "ПМ-22"}, {"Воробьёв Пётр", "ПМ-21"},
        {"Воробьев Петр", "ПМ-21"},       {"Иванов И. И.", "ПМ-21"},   {"Иванов И.И.", "ПМ-21"},
        {"Иванов И. И.", "ПМ-21", "s-17"}};
    using Pair = std::pair<std::size_t, std::size_t>;
    // The pairs are row indices from 0 with the smaller first. Rows 0 and 1 also fold alike but
    // are in different groups, so they are no pair and stay unstrict below.
    EXPECT_EQ(ConfusablePairs(members), (std::vector<Pair>{{2, 3}, {4, 5}, {4, 6}, {5, 6}}));
    const auto out = AssignClass(members, "2026-12-01");
    EXPECT_FALSE(out[0].Strict);
    EXPECT_FALSE(out[1].Strict);
    for (std::size_t i = 2; i < out.size(); ++i) EXPECT_TRUE(out[i].Strict) << i;
    // Written alike too: told apart by the list's id, or the row's number.
    EXPECT_EQ(out[4].TypeAs, "Иванов И. И. (5)");
    // This row is strict, yet it needs no mark in brackets, since nobody else in its group is
    // written exactly so.
    EXPECT_EQ(out[5].TypeAs, "Иванов И.И.");
    EXPECT_EQ(out[6].TypeAs, "Иванов И. И. (s-17)");
    // All 49 combinations of a code and a typed name are tried: a code must open for its own row
    // and for no other.
    for (std::size_t i = 0; i < out.size(); ++i)
        for (std::size_t j = 0; j < out.size(); ++j)
            EXPECT_EQ(OpenCode(out[i].Code, out[j].TypeAs + ", " + out[j].Group).has_value(),
                      i == j)
                << i << " " << j;
}

// The earlier binding used the folded name alone. Such a code still opens when the student types a
// group after the name, because the group was never part of its key.
TEST(ClassList, ACodeOfTheEarlierBindingStillOpensForItsName) {
    const std::string old = MakeCode(7, 123456u, IdentityKey("Иванов И. И."));
    const auto opened = OpenCode(old, "иванов и.и., 101");
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->Variant, 7);
    EXPECT_EQ(opened->Seed, 123456u);
    // It carries no rules: the work keeps those it has.
    EXPECT_EQ(opened->Rules, 0);
    EXPECT_FALSE(OpenCode(old, "Петров П. П., 101"));
}

TEST(ClassList, AWorkIsMatchedToItsRowByCodeThenByNameAndGroup) {
    const auto out = AssignClass({{"Алексеев Артём", "ПМ-21"},
                                  {"Алексеев Артем", "ПМ-22"},
                                  {"Воробьёв Пётр", "ПМ-21"},
                                  {"Воробьев Петр", "ПМ-21"}},
                                 "2026-12-01");
    // The same rows twice, with and without codes, to show that matching falls back to the names
    // when the list has no codes to offer.
    std::vector<TRosterEntry> withCodes, withoutCodes;
    for (const TAssigned& a : out) {
        withCodes.push_back({a.Name, a.Group, "", a.Code, a.TypeAs + ", " + a.Group});
        withoutCodes.push_back({a.Name, a.Group, "", "", ""});
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        TStudent s;
        s.Name = out[i].Name;
        s.Group = out[i].Group;
        s.Assignment = "code";
        s.Code = out[i].Code;
        // Row is an index into the list, counted from 0, and -1 means that no row was chosen.
        EXPECT_EQ(MatchStudent(withCodes, s).Row, int(i)) << i;
        // Without codes the group and then the name as written tell them apart.
        EXPECT_EQ(MatchStudent(withoutCodes, s).Row, int(i)) << i;
    }
    // A code of one row under the name of another matches no row.
    TStudent other;
    other.Name = "Воробьев Петр";
    other.Group = "ПМ-21";
    other.Assignment = "code";
    other.Code = out[2].Code;
    // The name and the group would find row 3 by themselves, but the code belongs to row 2. The
    // contradiction wins over the name, so the work is not credited to either.
    EXPECT_EQ(MatchStudent(withCodes, other).Row, -1);
    // A code of the earlier binding, printed before the list was made again:
    // the name and the group tell the row.
    TStudent earlier;
    earlier.Name = out[0].Name;
    earlier.Group = out[0].Group;
    earlier.Assignment = "code";
    earlier.Code = MakeCode(out[0].Variant, out[0].Seed, IdentityKey(out[0].Name));
    // The code is not the one in the list, so it cannot point to the row. Rows 0 and 1 fold to the
    // same name, and the group decides between them.
    EXPECT_EQ(MatchStudent(withCodes, earlier).Row, 0);
    // A name that folds to two rows and is written as neither is not guessed.
    TStudent unsure;
    unsure.Name = "ВОРОБЬЕВ  петр.";
    const TRowMatch m = MatchStudent(withoutCodes, unsure);
    EXPECT_EQ(m.Row, -1);
    // When no row is chosen, the rows that fit the folded name are handed back as candidates, so
    // that someone can decide between them.
    EXPECT_EQ(m.Candidates, (std::vector<int>{2, 3}));
    // The canonical form is the twelve symbols in capitals without separators, with a typed l read
    // as 1. Two codes can then be compared as strings, and one that is a symbol short gives an
    // empty string.
    EXPECT_EQ(CanonicalCode("f5zc-tncj-deh1"), "F5ZCTNCJDEH1");
    EXPECT_EQ(CanonicalCode("F5ZC TNCJ DEHl"), "F5ZCTNCJDEH1");
    EXPECT_EQ(CanonicalCode("F5ZC-TNCJ-DEH"), "");
}
