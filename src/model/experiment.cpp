#include "model/experiment.h"

#include <map>
#include <stdexcept>

#include "model/variantfile.h"

// The built-in variants' files, made into this program's text at build
// time from variants/*.variant in order of their names.
struct TBuiltinFile {
    const char* Name;
    const char* Text;
};
// Defined by the generated source of the files (and by a test's own set).
extern const TBuiltinFile kBuiltinFiles[];
extern const int kBuiltinFileCount;

namespace {

int EventIndex(int code) {
    const int index = code >= 65 ? code - 65 : code;
    if (index < 0 || index > 5) {
        throw std::out_of_range("no event " + std::to_string(code));
    }
    return index;
}

struct Catalogue {
    std::vector<TExperimentPtr> Variants;
    std::vector<std::string> Sources;
};

// Loaded once. A built-in file that does not load is a fault of the build,
// not of a user: its errors end the program at once with their lines.
const Catalogue& Builtins() {
    static const Catalogue c = [] {
        Catalogue cat;
        std::map<int, std::pair<TExperimentPtr, std::string>> byNumber;
        for (int i = 0; i < kBuiltinFileCount; ++i) {
            const TBuiltinFile& f = kBuiltinFiles[i];
            TVariantLoad l = LoadVariant(f.Text, f.Name);
            if (!l.Experiment) {
                std::string why = "built-in variant file does not load:";
                for (const TVariantError& e : l.Errors) {
                    why += '\n';
                    why += e.Text();
                }
                throw std::logic_error(why);
            }
            auto e = std::make_shared<TExperiment>(*l.Experiment);
            e->Builtin = true;
            if (e->Number < 1 || byNumber.count(e->Number))
                throw std::logic_error(
                    std::string("built-in variant without a number of its own: ") + f.Name);
            byNumber[e->Number] = {e, f.Text};
        }
        // Numbered 1..n without a gap.
        int expected = 1;
        for (auto& [number, v] : byNumber) {
            if (number != expected++)
                throw std::logic_error("built-in variants are not numbered 1.." +
                                       std::to_string(byNumber.size()));
            cat.Variants.push_back(v.first);
            cat.Sources.push_back(v.second);
        }
        return cat;
    }();
    return c;
}

}  // namespace

// Known without loading a file: each built-in file is one variant, numbered
// 1..count without a gap, or the catalogue refuses to load at all. The help
// text and the start of the program ask for it before any variant is needed.
int VariantCount() {
    return kBuiltinFileCount;
}

const TExperiment& BuiltinVariant(int number) {
    return *BuiltinPtr(number);
}

TExperimentPtr BuiltinPtr(int number) {
    const Catalogue& c = Builtins();
    if (number < 1 || number > int(c.Variants.size())) throw std::out_of_range("no such variant");
    return c.Variants[std::size_t(number - 1)];
}

const std::string& BuiltinSource(int number) {
    const Catalogue& c = Builtins();
    if (number < 1 || number > int(c.Sources.size())) throw std::out_of_range("no such variant");
    return c.Sources[std::size_t(number - 1)];
}

std::vector<std::vector<int>> BuiltinGroups() {
    std::vector<std::vector<int>> groups;
    std::map<std::string, std::size_t> index;
    for (int n = 1; n <= VariantCount(); ++n) {
        const std::string& g = BuiltinVariant(n).Group;
        // A variant of no group is a group of its own.
        const std::string key = g.empty() ? std::string(1, '#').append(std::to_string(n)) : g;
        const auto it = index.find(key);
        if (it == index.end()) {
            index[key] = groups.size();
            groups.push_back({n});
        } else {
            groups[it->second].push_back(n);
        }
    }
    return groups;
}

std::pair<int, int> EventCell(int first, int second) {
    const int row = EventIndex(first);
    return {row, second == -1 ? row : EventIndex(second)};
}

double& ProbAt(ProbTable& table, int row, int column) {
    return table[std::size_t(6 * row + column)];
}

const double& ProbAt(const ProbTable& table, int row, int column) {
    return table[std::size_t(6 * row + column)];
}

double Prob(const TExperiment& e, int first, int second) {
    const auto [row, column] = EventCell(first, second);
    return ProbAt(e.Prob, row, column);
}

TExact ExactProb(const TExperiment& e, int first, int second) {
    const auto [row, column] = EventCell(first, second);
    return e.Exact[std::size_t(6 * row + column)];
}

TExact ExactUnion(const TExperiment& e, char x, char y) {
    return ProbabilityOf(e.Outcomes, {{}, std::string{x, y}});
}
