#pragma once
// A variant per student: the variant and the generator seed derived from the
// student's name and the date, so that a teacher can hand each student of a
// class a variant of their own and reproduce any student's run later.
//
// The derivation, step by step (the README states it too):
//  1. the name is normalised: every run of white space becomes one space,
//     spaces at either end go, and Latin, Latin-1 and Cyrillic capitals are
//     folded to small letters ("  ИВАНОВ  и. и., 101 " -> "иванов и. и., 101");
//  2. the key is the UTF-8 text  name + "|" + date  (date as YYYY-MM-DD);
//  3. h = FNV-1a 64 of the key's bytes, then the splitmix64 finaliser
//     (h ^= h >> 30; h *= 0xbf58476d1ce4e5b9; h ^= h >> 27;
//      h *= 0x94d049bb133111eb; h ^= h >> 31);
//  4. with T the groups of the built-in variants (variants of a group share
//     their answers) and G = T[h mod |T|]: variant = G[(h div |T|) mod |G|];
//     seed = the high 32 bits of h. With the six groups of three of the
//     built-ins this is variant = 3 (h mod 6) + (h div 6) mod 3 + 1.
// The group comes from the hash first, so that neighbours in a class land on
// different answers as often as on different variants.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Assignment {
    int Variant = 0;  // 1..VariantCount()
    std::uint32_t Seed = 0;
};

// One character of UTF-8 text, or (Valid false) one byte that is not part of
// valid UTF-8: overlong forms and surrogates are not characters either. The
// one decoder of names, for the assignment by name and for the class list.
struct TUtf8Piece {
    char32_t Code = 0;  // the byte itself when not Valid
    bool Valid = true;
};
std::vector<TUtf8Piece> DecodeUtf8(std::string_view utf8);
void AppendUtf8(char32_t c, std::string& out);

// The name as the key uses it (step 1); invalid UTF-8 bytes are kept as they are.
std::string NormaliseStudentName(std::string_view utf8);

// FNV-1a 64 of the bytes (step 3 before the finaliser).
std::uint64_t Fnv1a64(std::string_view bytes);

// The whole hash of a key (step 3).
std::uint64_t AssignmentHash(std::string_view key);

// The variant and the seed of a student on a date ("YYYY-MM-DD"); nothing when
// the name is empty after normalisation.
std::optional<Assignment> AssignVariant(std::string_view student, std::string_view isoDate);
