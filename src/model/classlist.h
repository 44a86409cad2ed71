#pragma once
// Variants for a whole class: the teacher gives the program the class list
// and the date, and each student gets a variant, a seed and a short code to
// type in. Unlike a variant from a name alone (assign.h), the list lets the
// variants be balanced: every table of probabilities gets as many students as
// any other, and students sitting next to each other in the list never share
// a table, so they cannot share answers.
//
// Identity key of a name, so that the way a name is typed does not matter:
//  1. Latin and Cyrillic capitals become small letters (NormaliseStudentName,
//     plus the Latin Extended-A letters and the Cyrillic letters outside
//     Ѐ..я); ё becomes е (Ё too, after folding);
//  2. Latin letters (a..z, the Latin-1 and Latin Extended-A letters), Cyrillic
//     letters (U+0400..U+052F but for the signs and combining marks) and the
//     digits 0..9 are kept; combining marks are dropped, but и followed by a
//     combining breve is й, so a decomposed й stays й;
//  3. every run of anything else (spaces, dots, commas, hyphens, other
//     scripts, bytes that are not UTF-8) is a word boundary: one space between
//     words, none at either end.
// So "Иванов И. И.", "иванов и.и.", "ИВАНОВ  И.И" and "Иванов И И" are all
// "иванов и и", and "Артём" is "артем".
//
// The assignment of a list of n students on a date:
//  - a hash of the date and the identity keys of the whole list (names and
//    groups, in order) drives a splitmix64 stream; the stream shuffles the six
//    tables into perm[0..5] and gives each table an offset 0..2;
//  - student i works on table perm[i mod 6], so each table gets n div 6 or
//    n div 6 + 1 students and neighbours are on different tables;
//  - the k-th student (from 0) of table t gets variant 3t + (offset_t + k) mod 3
//    + 1: the three variants of a table take turns;
//  - the seed is the high 32 bits of AssignmentHash(key + "|" + date + "|" + i),
//    with "|" + attempt appended in the rare case it repeats an earlier
//    student's seed, so no two students of a list share a seed.
// The same list on the same date always gives the same result.
//
// A code is 60 bits in twelve characters of Crockford's base32
// (0123456789ABCDEFGHJKMNPQRSTVWXYZ), written in three groups of four joined
// by '-', e.g. "7K3M-Q9XA-2D4F". The first eleven characters hold, high bit
// first, 55 bits:
//     variant (5 bits, 1..31) | seed (32 bits) | tag (18 bits)
// where tag = the low 18 bits of AssignmentHash("code|" + key + "|" + variant
// + "|" + seed) (variant and seed in decimal). The twelfth character is the
// check symbol c = m + sum over j = 0..10 of a^(j+1) * s_j in GF(32) (polynomial
// x^5 + x^2 + 1, a = x, s_j the value of character j, m = the low 5 bits of
// AssignmentHash("code|" + key)). Tag and m together bind the code to the
// name with 23 bits; the check symbol also makes sure that changing any one
// character, or swapping any two different ones, is always caught for the
// right name, and not only with a chance of 2^-23.
// Reading takes small letters as capitals, skips '-' and white space, and
// reads O as 0 and I and L as 1.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TClassMember {
    std::string Name;
    std::string Group;
};

struct TAssigned {
    std::string Name;
    std::string Group;
    int Variant = 0;  // 1..kMaxCodeVariant
    std::uint32_t Seed = 0;
    std::string Code;  // MakeCode(Variant, Seed, IdentityKey(Name))
};

struct TCodeContent {
    int Variant = 0;
    std::uint32_t Seed = 0;
};

// A student as typed in one field, "Иванов И. И., 101": the name before the
// last comma and the group after it, each with its runs of white space made
// one space and none at either end. Without a comma it is all name.
struct TNameAndGroup {
    std::string Name;
    std::string Group;
};
TNameAndGroup SplitNameAndGroup(std::string_view typed);

// The name as the identity key above; empty when nothing of it is kept.
std::string IdentityKey(std::string_view utf8name);

// One entry per member, in the order of the list; date as "YYYY-MM-DD".
std::vector<TAssigned> AssignClass(const std::vector<TClassMember>& members, std::string_view date);
// The same over tables of one's own: each table the numbers of variants that
// share their answers (the built-ins' groups by default).
std::vector<TAssigned> AssignClass(const std::vector<TClassMember>& members, std::string_view date,
                                   const std::vector<std::vector<int>>& tables);
// The largest variant number a code holds (its five bits).
inline constexpr int kMaxCodeVariant = 31;

// The code of a variant (1..kMaxCodeVariant; anything else throws std::out_of_range) and a
// seed for the student whose identity key is given.
std::string MakeCode(int variant, std::uint32_t seed, std::string_view identityKey);

// The variant and seed a code carries; nothing when the code is not twelve
// characters of the alphabet, when its variant is not 1..kMaxCodeVariant, or when it was
// not made for this identity key (a mistyped character, or another's code).
std::optional<TCodeContent> ReadCode(std::string_view code, std::string_view identityKey);
