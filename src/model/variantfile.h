#pragma once
// Reading a variant file: a text a teacher writes, made into an experiment
// whose every probability is derived by enumerating its sample space. A
// file is loaded whole or not at all: every error found is said with its
// file and line, and nothing half-made is given back.
//
// The format (the README's "Variant files" gives it whole, with an example):
//
//     # a comment
//     format = problab-variant 1
//     text = Из урны, где 3 белых и 2 чёрных шара, вынимают два шара.
//       | Рассматриваются события:
//     space = 2 draws without replacement {Б "W": 3, Ч "B": 2}
//     A = Оба шара белые
//     A.en = Both balls are white
//     A.rule = count(Б) = 2
//     ...
//
// Standard C++ only.

#include <string>
#include <vector>

#include "model/experiment.h"
#include "model/message.h"

struct TVariantError {
    std::string File;
    int Line = 0;  // 1 = the first; 0 for the file as a whole
    TMessage What;
    // "file:line: what", untranslated.
    std::string Text() const;
};

struct TVariantLoad {
    TExperimentPtr Experiment;  // null when there are errors
    std::vector<TVariantError> Errors;
};

// The most outcomes a sample space may have.
inline constexpr std::size_t kMaxOutcomes = 2000000;

// `posable` false skips the checks that the four tasks can be posed (an
// event neither impossible nor certain, a true statement for each relation
// task): a definition changed to see what a mistake gives need not pose.
TVariantLoad LoadVariant(const std::string& text, const std::string& fileName, bool posable = true);

// The experiment a record's definition gives: loaded once per text and
// kept, since a replay asks for it entry after entry. Null when the text
// does not load.
TExperimentPtr VariantFromDefinition(const std::string& text);
// Keeps an experiment loaded from a file as the one its definition gives,
// so that the record and the windows share it.
void RememberDefinition(const TExperimentPtr& e);

// The hash of a definition: FNV-1a 64 of its bytes, 16 hex digits.
std::string DefinitionHash(const std::string& text);
