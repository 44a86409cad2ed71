#pragma once

#include <array>
#include <string>
#include <utility>

// Probabilities of the six events A..F of one experiment and of every pair of them, row-major:
// cell (i, j) is element 6 * i + j. The diagonal holds the probability of an event, an
// off-diagonal cell the probability that both events occur; the table is symmetric.
using ProbTable = std::array<double, 36>;

// One variant of the lab work. Never changed once the catalogue is built.
struct TExperiment {
    TExperiment(std::string text, std::string inclusions, const ProbTable& prob);

    // Problem text: lines separated by '\n', the last line also ends in '\n'.
    std::string Text;
    // Items of three characters "XY|": event X implies event Y.
    std::string Inclusions;
    ProbTable Prob;
};

// The 18 variants; variant N is at index N - 1. Built during static initialisation of this
// library, so no other translation unit may read it before main() starts.
inline constexpr int kVariantCount = 18;
extern TExperiment Experiments[kVariantCount];

// The variant the student works on; null until one is chosen.
extern const TExperiment* CurrentExperiment;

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
