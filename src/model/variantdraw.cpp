/*
 * Picks one combination of a file's parameter values for a student, or walks through the
 * combinations to test them. Both paths read the parameters, put the chosen values into the text
 * with ExpandParameters and pass the result to LoadVariant; the draw also shuffles the event
 * letters in between. No state is kept between calls.
 */
#include "model/variantdraw.h"

#include <algorithm>
#include <utility>

namespace {

// Steps the caller's state on and returns a mixed copy of it, so repeated calls on one state give
// the stream.
std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

std::optional<TDrawnVariant> DrawVariant(const std::string& source, int number, std::uint32_t seed,
                                         std::vector<TVariantError>* errors) {
    std::vector<TVariantError> local;
    std::vector<TVariantError>& why = errors ? *errors : local;
    std::vector<TVariantParam> params;
    if (!ReadParameters(source, "variant", params, why)) return std::nullopt;
    // The number and the seed start the stream; a student's seed alone
    // would give two variants of one table the same draw.
    std::uint64_t state =
        (std::uint64_t(std::uint32_t(number)) << 32 | seed) ^ 0x7661726965642121ull;
    TDrawnVariant d;
    // One number is taken per parameter in declaration order, then five for the letters. Any other
    // order would change the variant that an existing seed gives.
    for (const TVariantParam& p : params)
        d.Values.emplace_back(p.Name, p.Values[std::size_t(SplitMix(state) % p.Values.size())]);
    d.Letters = "ABCDEF";
    for (std::size_t k = 5; k > 0; --k)
        std::swap(d.Letters[k], d.Letters[std::size_t(SplitMix(state) % (k + 1))]);
    std::string plain;
    if (!ExpandParameters(source, "variant", d.Values, false, plain, why)) return std::nullopt;
    d.Definition = RelabeledDefinition(plain, d.Letters);
    d.Parameters = ParametersText(d.Values, d.Letters);
    TVariantLoad l = LoadVariant(d.Definition, "variant");
    if (!l.Experiment) {
        why.insert(why.end(), l.Errors.begin(), l.Errors.end());
        return std::nullopt;
    }
    d.Experiment = l.Experiment;
    return d;
}

TParamCheck CheckParameters(const std::string& text, const std::string& fileName,
                            std::uint64_t bound) {
    TParamCheck c;
    std::vector<TVariantParam> params;
    if (!ReadParameters(text, fileName, params, c.Errors)) return c;
    c.Combinations = 1;
    for (const TVariantParam& p : params)
        c.Combinations = std::min<std::uint64_t>(c.Combinations * p.Values.size(), 1ull << 40);
    std::vector<std::size_t> at(params.size(), 0);
    // The outcomes enumerated are held to what a few seconds enumerate.
    std::uint64_t outcomes = 0;
    // The outcome limit is tested before a combination is loaded, so the last one may run past it.
    for (; c.Checked < std::min(c.Combinations, bound) && outcomes < 50000000; ++c.Checked) {
        TParamValues values;
        for (std::size_t k = 0; k < params.size(); ++k)
            values.emplace_back(params[k].Name, params[k].Values[at[k]]);
        std::string plain;
        std::vector<TVariantError> why;
        if (ExpandParameters(text, fileName, values, true, plain, why)) {
            TVariantLoad l = LoadVariant(plain, fileName);
            why = l.Errors;
            if (l.Experiment) outcomes += l.Experiment->Outcomes.Items.size();
        }
        if (!why.empty()) {
            // The failing combination is not counted: Checked stays at the number that passed
            // before it.
            c.Failing = ParametersText(values, "");
            c.Errors = why;
            return c;
        }
        // Counts like an odometer: lists of 2 and 3 values give 00, 01, 02, 10, 11, 12.
        for (std::size_t k = params.size(); k-- > 0;) {
            if (++at[k] < params[k].Values.size()) break;
            at[k] = 0;
        }
    }
    return c;
}
