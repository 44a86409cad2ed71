#pragma once
// What the renewal tests read off a relation stage's statements ("XY|" each,
// statement k at 3k) on an experiment: which of them are true, and the ticks
// that get every one of them wrong.

#include <set>
#include <string>

#include "model/experiment.h"
#include "model/labwork.h"
#include "model/relations.h"

inline std::set<std::string> TrueOnes(StageKind kind, const TExperiment& e, const std::string& s) {
    std::set<std::string> t;
    for (std::size_t k = 0; k + 2 < s.size(); k += 3)
        if (Relation(kind, e, s[k], s[k + 1])) t.insert(s.substr(k, 2));
    return t;
}

inline std::string WrongTicks(StageKind kind, const TExperiment& e, const std::string& s) {
    std::string t;
    for (std::size_t k = 0; k < 18; k += 3) t += Relation(kind, e, s[k], s[k + 1]) ? '0' : '1';
    return t;
}
