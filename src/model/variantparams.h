#pragma once
// Parameters of a variant file: numbers a file leaves open, so that every
// student of a class can get an experiment of their own.
//
//     param n = 3..5 default 4       # a range of whole numbers
//     param white = 2, 3, 5          # a list; the default is its first value
//     text = Монету бросают ${n} раз…
//     space = ${n} draws {Г "H", Р "T"}
//     A.rule = count(Г) >= ${n - 1}
//
// `${…}` stands in any value of the file: a whole-number expression over the
// parameters (+ - * /, parentheses; a division must come out whole), or
// `${plural(n, карточка, карточки, карточек)}` for a noun that agrees with a
// number (three forms: Russian, for 1, 2..4 and 5..20; two forms: English,
// for 1 and the rest), `${choose(n - 4, четыре, пять, шесть)}` for the
// form number i (from 0; `choose(i; 1, 2; 1, 2, 3)` for forms with commas)
// and `${list(1, m)}` for "1, 2, …, m". A file read as it is takes each
// parameter's default; a drawn variant takes values from a splitmix64 stream seeded by the
// variant's number and a seed, and the letters of the events permuted, and
// is written out as a plain definition with no parameters left, which the
// usual loader reads and a work keeps as its record (the draw and the check
// of every combination are in variantdraw.h). Standard C++ only.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/variantfile.h"

struct TVariantParam {
    std::string Name;
    std::vector<std::int64_t> Values;  // in the order declared
    std::int64_t Default = 0;
    int Line = 0;
};

using TParamValues = std::vector<std::pair<std::string, std::int64_t>>;

// Whether the text declares a parameter or uses `${`.
bool HasParameters(const std::string& text);

// The parameters the text declares, in their order; false with the errors
// (file and line) when a declaration does not read.
bool ReadParameters(const std::string& text, const std::string& fileName,
                    std::vector<TVariantParam>& out, std::vector<TVariantError>& errors);

// The text with every `${…}` replaced by its value under `values` and each
// declaration of a parameter dropped (`keepLines`: left as an empty line, so
// that the lines of what follows stay where they were in the file).
bool ExpandParameters(const std::string& text, const std::string& fileName,
                      const TParamValues& values, bool keepLines, std::string& out,
                      std::vector<TVariantError>& errors);

// The text as it reads with its defaults (itself when it has no parameters,
// or when they do not read).
std::string PlainDefinition(const std::string& text);

// The defaults of the declared parameters.
TParamValues DefaultValues(const std::vector<TVariantParam>& params);

// "n=4; white=6" and, where the letters were permuted, "; letters=CAFBDE".
std::string ParametersText(const TParamValues& values, const std::string& letters);

// The definition with the events renamed: event 'A' + k becomes letters[k],
// and the letters of "ask" and "inclusions" with them.
std::string RelabeledDefinition(const std::string& text, const std::string& letters);
