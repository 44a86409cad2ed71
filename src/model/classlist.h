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
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/labwork.h"

struct TClassMember {
    std::string Name;
    std::string Group;
    // The list's own identifier of the student (a student number), when it has one.
    std::string Id = {};
};

struct TAssigned {
    std::string Name;
    std::string Group;
    int Variant = 0;  // 1..kMaxCodeVariant
    std::uint32_t Seed = 0;
    std::string Code;  // MakeCode(Variant, Seed, CodeBinding(TypeAs, Group, Strict, kRules))
    // What the student types beside the code: the name, and where the list
    // holds two students that no folding tells apart, the name with the
    // list's id (or the row's number) in brackets.
    std::string TypeAs = {};
    // The code is bound to the name as written (ё and the punctuation of the
    // initials count), because another row of the list folds to the same name.
    bool Strict = false;
    // Parameters drawn per student (VaryAssignment): the code is bound as
    // varied, and the student's variant is drawn from the variant's file
    // and the seed.
    bool Varied = false;
    std::string Parameters = {};  // what was drawn, "n=4; letters=BCAFED"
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

// ---- Who a student is ----
//
// One student is one (name, group[, id]) of a class list. Two names are the
// same name when their identity keys are equal; where a list holds two
// students whose names and groups fold to the same keys («Воробьёв Пётр» and
// «Воробьев Петр», «Иванов И. И.» and «Иванов И.И.»), the names are told
// apart as they are written: the strict key keeps ё and every character but
// the case and the runs of white space. Names the strict key cannot tell
// apart either are told apart by the list's id, or the row's number.
//
// A code made now is bound to the name, the group and the rules of the work
// (CodeBinding); a code made before the group counted is bound to the name's
// identity key alone and still opens for that name (OpenCode).

// The name with its case folded and its white space made single spaces, all
// else kept (ё, hyphens, the dots of initials).
std::string StrictNameKey(std::string_view utf8name);

// Whether two students are one: the same name key and the same group key,
// where a missing group (a work begun without one) agrees with any group.
bool SameStudent(std::string_view nameA, std::string_view groupA, std::string_view nameB,
                 std::string_view groupB);

// The key a code made now is bound to.
std::string CodeBinding(std::string_view name, std::string_view group, bool strict, int rules);

// What a code opens for the name and group typed with it ("Иванов И. И., 101"
// as one field): its variant and seed, and the rules it was given under (0 for
// a code made before codes carried them, whose work keeps the rules it has).
struct TOpenedCode {
    int Variant = 0;
    std::uint32_t Seed = 0;
    int Rules = 0;
    bool Strict = false;
    // A code of parameters drawn per student: the work is on the variant
    // DrawVariant gives for the code's variant and seed.
    bool Varied = false;
};
std::optional<TOpenedCode> OpenCode(std::string_view code, std::string_view typedNameAndGroup);

// The experiment a varied code opens: drawn (DrawVariant) from the file of
// the code's variant, `file` where the student was given a teacher's file,
// else the built-in of its number. Null when there is no such file or the
// draw does not pose its tasks.
TExperimentPtr VariedExperiment(const TOpenedCode& code, const TExperimentPtr& file = nullptr);

// The code's characters as read: capitals, no dashes or spaces, O as 0, I and
// L as 1; empty when it is not twelve characters of the alphabet.
std::string CanonicalCode(std::string_view code);

// The rows of a list that the folding would take for one student, each pair
// once (i < j), in the list's order.
std::vector<std::pair<std::size_t, std::size_t>> ConfusablePairs(
    const std::vector<TClassMember>& members);

// A row of a class list as the checks of handed-in works see it.
struct TRosterEntry {
    std::string Name;
    std::string Group;
    std::string Id;
    std::string Code;    // empty when the list has no codes
    std::string TypeAs;  // the name typed with the code, when the list has it
};

// The row of `rows` a work of `student` belongs to: by its code where the
// list has codes and the work was begun with one of them, then by the name and the
// group (SameStudent), told apart by the strict key and the exact group where
// several rows fold alike. Row -1 when none; `Candidates` holds the rows that
// could not be told apart when there are several.
struct TRowMatch {
    int Row = -1;
    std::vector<int> Candidates;
};
TRowMatch MatchStudent(const std::vector<TRosterEntry>& rows, const TStudent& student);

// The same match for many works against one list: the rows' keys made once
// and the rows found by name, so that a class is matched in time
// proportional to it.
class TRosterIndex {
  public:
    explicit TRosterIndex(const std::vector<TRosterEntry>& rows);
    TRowMatch Match(const TStudent& student) const;

  private:
    struct TKeys {
        std::string Name, Group, Strict, Code;
    };
    std::vector<TKeys> keys_;
    std::unordered_map<std::string, std::vector<int>> byName_;
    std::unordered_set<std::string> codes_;
    bool hasCodes_ = false;
};

// One entry per member, in the order of the list; date as "YYYY-MM-DD".
std::vector<TAssigned> AssignClass(const std::vector<TClassMember>& members, std::string_view date);
// The same over tables of one's own: each table the numbers of variants that
// share their answers (the built-ins' groups by default).
std::vector<TAssigned> AssignClass(const std::vector<TClassMember>& members, std::string_view date,
                                   const std::vector<std::vector<int>>& tables);
// What a varied code is bound to beside CodeBinding: a varied code never
// opens as a plain one, nor a plain one as varied.
inline constexpr char kVariedBinding[] = "|varied";

// The same assignment with parameters drawn per student: each code bound as
// varied, and each student's variant drawn from `sourceOf(variant)` (the
// variant's file) and the seed. Where a draw gives a student the answers of
// an earlier student of the list, that student's seed is drawn again (a
// variant with too few draws for the class may still repeat one, after 64
// tries). Throws std::invalid_argument naming the variant whose draw does
// not pose its tasks.
void VaryAssignment(std::vector<TAssigned>& assigned,
                    const std::function<std::string(int variant)>& sourceOf);

// The largest variant number a code holds (its five bits).
inline constexpr int kMaxCodeVariant = 31;

// The code of a variant (1..kMaxCodeVariant; anything else throws std::out_of_range) and a
// seed for the student whose identity key is given.
std::string MakeCode(int variant, std::uint32_t seed, std::string_view identityKey);

// The variant and seed a code carries; nothing when the code is not twelve
// characters of the alphabet, when its variant is not 1..kMaxCodeVariant, or when it was
// not made for this identity key (a mistyped character, or another's code).
std::optional<TCodeContent> ReadCode(std::string_view code, std::string_view identityKey);

// Why the rules a work is judged by do not fit how it began, in words (a
// text of the "Replay" context); empty when they fit. A code made now carries
// the rules it was given under; each earlier rules version was left for the
// next on the day kRulesLeftOn gives, so a work begun on that day or later
// under them was not begun by the program: the first rules for the exact
// ones on kExactRulesSince, the exact ones for the third on
// kThirdRulesSince.
inline constexpr char kExactRulesSince[] = "2026-12-23";
inline constexpr char kThirdRulesSince[] = "2027-01-06";
// The day the program stopped beginning works under `rules`; null for the
// rules of works begun now.
const char* RulesLeftOn(int rules);
std::string RulesMisfit(const TLabWork& w);
