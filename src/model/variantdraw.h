#pragma once
// A student's own variant drawn from a file with parameters, and the check
// that every combination of a file's parameters poses the four tasks: both
// read the parameters (variantparams.h) and load what they give
// (variantfile.h), which the parameters alone never do. Standard C++ only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/variantfile.h"
#include "model/variantparams.h"

struct TDrawnVariant {
    std::string Definition;  // plain: no parameters left
    TParamValues Values;
    std::string Letters;     // the new letter of A, B, …, F
    std::string Parameters;  // ParametersText of the two
    TExperimentPtr Experiment;
};

// The variant a student with `seed` gets from the file `source` of variant
// `number`: the same (source, number, seed) always give the same. Nothing
// when the drawn definition does not load or cannot pose the four tasks
// (errors says why).
std::optional<TDrawnVariant> DrawVariant(const std::string& source, int number, std::uint32_t seed,
                                         std::vector<TVariantError>* errors = nullptr);

// Every combination of the parameters' values loaded and checked that it
// poses the four tasks, up to `bound` combinations and 50 million outcomes
// enumerated in all (in the order of the declarations, the last varying
// fastest).
struct TParamCheck {
    std::uint64_t Combinations = 0;  // all there are
    std::uint64_t Checked = 0;
    // The first combination that does not load or pose, with why.
    std::string Failing;
    std::vector<TVariantError> Errors;
};
TParamCheck CheckParameters(const std::string& text, const std::string& fileName,
                            std::uint64_t bound = 4096);
