// The variant and the seed a student is given from the name and the date.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/assign.h"

namespace {

TEST(Assign, FnvMatchesItsPublishedTestVectors) {
    // The vectors of the FNV reference page, so the stated hash can be
    // recomputed by any other tool.
    EXPECT_EQ(Fnv1a64(""), 0xcbf29ce484222325u);
    EXPECT_EQ(Fnv1a64("a"), 0xaf63dc4c8601ec8cu);
    EXPECT_EQ(Fnv1a64("foobar"), 0x85944171f73967e8u);
}

TEST(Assign, NamesAreTrimmedFoldedAndTheirSpacesCollapsed) {
    struct Case {
        const char* typed;
        const char* normalised;
    };
    const Case cases[] = {
        {"Иванов И. И., 101", "иванов и. и., 101"},
        {"  ИВАНОВ   и.  И.,\t101 ", "иванов и. и., 101"},
        {"ЁЛКИН Ё.", "ёлкин ё."},
        {"Smith\u00a0John", "smith john"},
        {"\u00c9MILE Z\u00d6LLNER \u00d7", "\u00e9mile z\u00f6llner \u00d7"},
        {"ЂЅЏ", "ђѕџ"},
        {"   ", ""},
        {"", ""},
        // A byte that is not UTF-8 stays as it is rather than being dropped.
        {"A\xff"
         "B",
         "a\xff"
         "b"},
    };
    for (const Case& c : cases) EXPECT_EQ(NormaliseStudentName(c.typed), c.normalised) << c.typed;
}

TEST(Assign, TheSameStudentOnTheSameDateGetsTheSameVariantAndSeed) {
    const auto a = AssignVariant("Иванов И. И., 101", "2025-09-01");
    const auto b = AssignVariant("  иванов  и. и.,   101", "2025-09-01");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Variant, b->Variant);
    EXPECT_EQ(a->Seed, b->Seed);
    EXPECT_GE(a->Variant, 1);
    EXPECT_LE(a->Variant, 18);
    // The derivation, step by step as stated.
    const std::uint64_t h = AssignmentHash("иванов и. и., 101|2025-09-01");
    EXPECT_EQ(a->Variant, static_cast<int>(3 * (h % 6) + (h / 6) % 3 + 1));
    EXPECT_EQ(a->Seed, static_cast<std::uint32_t>(h >> 32));
    EXPECT_NE(AssignmentHash("иванов и. и., 101|2025-09-01"),
              Fnv1a64("иванов и. и., 101|2025-09-01"));
}

TEST(Assign, AnEmptyNameAssignsNothing) {
    EXPECT_FALSE(AssignVariant("", "2025-09-01"));
    EXPECT_FALSE(AssignVariant(" \t ", "2025-09-01"));
}

TEST(Assign, AnotherDateOrNameGivesAnotherSeed) {
    const auto a = AssignVariant("Петрова А. С., 101", "2025-09-01");
    const auto b = AssignVariant("Петрова А. С., 101", "2025-09-02");
    const auto c = AssignVariant("Петрова А. С., 102", "2025-09-01");
    ASSERT_TRUE(a && b && c);
    EXPECT_NE(a->Seed, b->Seed);
    EXPECT_NE(a->Seed, c->Seed);
}

// A class of 30: on every day of a week the students spread over all six
// tables and over at least two thirds of the 18 variants (a hash of each name
// alone cannot give 30 students 18 variants without repeats; with this list
// it gives 13 to 17 variants a day).
TEST(Assign, AClassOfThirtySpreadsOverEveryTableAndManyVariants) {
    const char* const kClass[30] = {
        "Иванов И. И., 101",    "Петрова А. С., 101",   "Сидоров П. П., 101",
        "Кузнецова Е. В., 101", "Смирнов Д. А., 101",   "Попова М. Н., 101",
        "Васильев К. О., 101",  "Соколова Т. Г., 101",  "Михайлов Р. Р., 101",
        "Новикова Л. Д., 101",  "Фёдоров А. А., 101",   "Морозова В. И., 101",
        "Волков С. С., 101",    "Алексеева Н. П., 101", "Лебедев Г. М., 101",
        "Семёнова О. К., 101",  "Егоров Ю. Ю., 101",    "Павлова И. А., 101",
        "Козлов В. В., 101",    "Степанова Д. Р., 101", "Николаев М. С., 101",
        "Орлова А. Е., 101",    "Андреев Б. Н., 101",   "Макарова К. Л., 101",
        "Никитин О. Т., 101",   "Захарова Я. В., 101",  "Зайцев Ф. Ф., 101",
        "Соловьёва Е. Е., 101", "Борисов Л. И., 101",   "Яковлева Р. Д., 101",
    };
    for (const char* date : {"2025-09-01", "2025-09-02", "2025-09-03", "2025-09-04", "2025-09-05",
                             "2025-09-06", "2025-09-07"}) {
        std::set<int> variants, tables;
        std::set<std::uint32_t> seeds;
        for (const char* name : kClass) {
            const auto a = AssignVariant(name, date);
            ASSERT_TRUE(a);
            variants.insert(a->Variant);
            tables.insert((a->Variant - 1) / 3);
            seeds.insert(a->Seed);
        }
        EXPECT_EQ(tables.size(), 6u) << date;
        EXPECT_GE(variants.size(), 12u) << date;
        EXPECT_EQ(seeds.size(), 30u) << date;
    }
}

}  // namespace
