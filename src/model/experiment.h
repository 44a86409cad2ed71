#pragma once
// An experiment of the lab: a variant file made into a sample space, its
// six events and everything derived from them exactly. The file is the one
// definition; the tables, the relations, the outcomes view and the worked
// solutions are all derived from it when it is loaded.
//
// The built-in variants are files of the source tree (variants/*.variant)
// built into the program; a teacher's file is loaded the same way
// (model/variantfile.h). Standard C++ only.

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/outcomes.h"

// Probabilities of the six events A..F of one experiment and of every pair of them, row-major:
// cell (i, j) is element 6 * i + j. The diagonal holds the probability of an event, an
// off-diagonal cell the probability that both events occur; the table is symmetric.
using ProbTable = std::array<double, 36>;
using ExactTable = std::array<TExact, 36>;

struct TExperiment {
    // The variant's number: a built-in's 1..VariantCount(), a teacher's as
    // its file says (0 when it says none).
    int Number = 0;
    // Variants of one group describe one probability model in different
    // words and share their answers.
    std::string Group;
    bool Builtin = false;
    // The file's text, the one definition, and its hash (16 hex digits).
    std::string Source;
    std::string Hash;
    // The hash of what the rules judge by and the runs count from (the
    // events asked, the order of the inclusions, the exact table): a text
    // reworded keeps it, a changed probability does not.
    std::string AnswersHash;
    std::string FileName;
    std::string TitleRu;
    std::string TitleEn;
    // Problem text with its events, lines separated by '\n', the last line
    // also ends in '\n'; English empty where the file has none.
    std::string Text;
    std::string TextEn;
    std::array<std::string, 6> EventRu;
    std::array<std::string, 6> EventEn;
    // The events the probability task asks about.
    std::string Ask = "ABCDEF";
    // Items of three characters "XY|": event X implies event Y, in the
    // order the inclusion task draws its true statement from.
    std::string Inclusions;
    // The table exactly, and as doubles (each the nearest double to its
    // fraction) for the simulation's thresholds and the charts.
    ExactTable Exact{};
    ProbTable Prob{};
    TOutcomes Outcomes;
};

using TExperimentPtr = std::shared_ptr<const TExperiment>;

// The largest number a variant may carry (a teacher's file names its own).
inline constexpr int kMaxVariantNumber = 9999;

// The built-in variants, loaded and derived on first use; their count is
// known without loading them.
int VariantCount();
// Variant `number` (1..VariantCount()); anything else throws
// std::out_of_range.
const TExperiment& BuiltinVariant(int number);
TExperimentPtr BuiltinPtr(int number);
// The groups of the built-ins in order of their first variant, each its
// variants' numbers in order.
std::vector<std::vector<int>> BuiltinGroups();
// The file of built-in variant `number`, as built into the program.
const std::string& BuiltinSource(int number);

// Row and column of a cell. Each argument is an event letter (code 65 or more, 'A' -> 0) or an
// event index 0..5; second == -1 addresses the diagonal cell of first. Letters and indices may be
// mixed. Anything that does not name one of the six events throws std::out_of_range, so that a
// bad argument never reads outside the table.
std::pair<int, int> EventCell(int first, int second = -1);

// Cell (row, column); row and column must be 0..5.
double& ProbAt(ProbTable& table, int row, int column);
const double& ProbAt(const ProbTable& table, int row, int column);

// Probability of one event (second == -1) or of two events together, by letters or indices.
double Prob(const TExperiment& e, int first, int second = -1);
// The same exactly.
TExact ExactProb(const TExperiment& e, int first, int second = -1);
// P(X ∪ Y) exactly.
TExact ExactUnion(const TExperiment& e, char x, char y);
