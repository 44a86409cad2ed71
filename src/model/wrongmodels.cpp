// GCC 12 takes the std::function inside std::regex's compiled states for
// one that may be used uninitialized when it inlines them at -O1 (the
// sanitizer build): a known false alarm of its middle end, in the standard
// headers, which no code here can answer.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include "model/wrongmodels.h"

#include <map>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <utility>

#include "model/variantfile.h"
#include "model/variantparams.h"

namespace {

std::string Trimmed(const std::string& s) {
    const std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") + 1 - b);
}

// The definition with `change` applied to each line; the inclusions' order
// is left out, since a changed event may imply others than the file says.
template <typename Change>
std::string Rewritten(const std::string& source, Change change) {
    std::istringstream in(source);
    std::string out, line;
    while (std::getline(in, line)) {
        if (Trimmed(line).rfind("inclusions", 0) == 0) continue;
        out += change(line) + "\n";
    }
    return out;
}

std::optional<TExact> ProbabilityIn(const std::string& text, char event) {
    const TVariantLoad load = LoadVariant(text, "model", false);
    if (!load.Experiment) return std::nullopt;
    return ExactProb(*load.Experiment, event);
}

std::optional<TExact> AtLeastModel(const TExperiment& e, char event) {
    const std::string key = std::string(1, event) + ".rule";
    // "count(S) = k" with no "<", ">", "!" before the "=".
    static const std::regex exactly(R"((count\([^)]*\)\s*)=(\s*[1-9]))");
    bool changed = false;
    const std::string text = Rewritten(PlainDefinition(e.Source), [&](const std::string& line) {
        const std::string t = Trimmed(line);
        if (t.rfind(key, 0) != 0) return line;
        const std::string rewritten = std::regex_replace(line, exactly, "$1>=$2");
        changed = changed || rewritten != line;
        return rewritten;
    });
    if (!changed) return std::nullopt;
    return ProbabilityIn(text, event);
}

// Whole-number weights are the urn's counts: the draws can be made from the
// urn with or without putting each back.
std::optional<TExact> ReplacementModel(const TExperiment& e, char event, bool& without) {
    static const std::regex urn(R"(^(\s*space\s*=.*\d+\s+draws?)\s+without replacement(\s*\{))");
    static const std::regex counts(
        R"(^(\s*space\s*=\s*)(\d+)(\s+draws?)(\s*\{[^}%./]*:\s*\d+[^}%./]*\})\s*$)");
    bool changed = false;
    const std::string text = Rewritten(PlainDefinition(e.Source), [&](const std::string& line) {
        if (Trimmed(line).rfind("space", 0) != 0) return line;
        std::smatch m;
        if (std::regex_search(line, m, urn)) {
            changed = true;
            without = false;
            return std::regex_replace(line, urn, "$1$2");
        }
        if (std::regex_match(line, m, counts) && std::stoi(m[2].str()) > 1) {
            changed = true;
            without = true;
            return m[1].str() + m[2].str() + m[3].str() + " without replacement" + m[4].str();
        }
        return line;
    });
    if (!changed) return std::nullopt;
    return ProbabilityIn(text, event);
}

TWrongModels Derive(const TExperiment& e, char event) {
    TWrongModels m;
    const TExact right = ExactProb(e, event);
    const auto keep = [&right](std::optional<TExact> p) {
        return p && !(*p == right) ? p : std::nullopt;
    };
    const TOutcomes& space = e.Outcomes;
    const TEventSet set{std::string(1, event), {}};
    std::uint64_t n = 0;
    for (const TOutcome& o : space.Items) n += Belongs(o, set);
    if (!space.EquallyLikely && !space.Items.empty())
        m.EqualOutcomes = keep(Reduced(n, space.Items.size()));
    if (space.EquallyLikely && space.Total > 0) {
        if (n < space.Total) m.OneMore = keep(Reduced(n + 1, space.Total));
        if (n > 0) m.OneLess = keep(Reduced(n - 1, space.Total));
    }
    if (!e.Source.empty()) {
        m.AtLeast = keep(AtLeastModel(e, event));
        m.Replacement = keep(ReplacementModel(e, event, m.WithoutReplacement));
    }
    return m;
}

}  // namespace

TWrongModels DeriveWrongModels(const TExperiment& e, char event) {
    return Derive(e, event);
}

const TWrongModels& WrongModelsOf(const TExperiment& e, char event) {
    static std::mutex guard;
    static std::map<std::pair<std::string, char>, TWrongModels> kept;
    const std::lock_guard<std::mutex> lock(guard);
    if (e.Source.empty()) {
        // A table made in code has no definition to derive again from.
        static thread_local TWrongModels scratch;
        scratch = Derive(e, event);
        return scratch;
    }
    auto key = std::make_pair(e.Source, event);
    auto it = kept.find(key);
    if (it == kept.end()) it = kept.emplace(std::move(key), Derive(e, event)).first;
    return it->second;
}
