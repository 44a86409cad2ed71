#include "model/classlist.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "model/assign.h"
#include "model/experiment.h"
#include "model/variantdraw.h"

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace {

// ---- identity key ----

// Code point of each character; a byte that is not part of valid UTF-8 comes
// out as kNotText, which the key treats like punctuation.
constexpr char32_t kNotText = 0xFFFFFFFF;

std::u32string Decode(std::string_view s) {
    std::u32string out;
    for (const TUtf8Piece& p : DecodeUtf8(s)) out += p.Valid ? p.Code : kNotText;
    return out;
}

// NormaliseStudentName folds ASCII, Latin-1 and Ѐ..Я; the rest of the Latin
// and Cyrillic capitals that a name may hold are folded here.
char32_t FoldMore(char32_t c) {
    if (c == 0x130 || c == 0x131) return U'i';  // İ and ı: a name typed either way is one name
    if (c == 0x178) return 0xFF;                // Ÿ
    if (c == 0x17F) return U's';                // long s
    const auto evenCapital = [c] { return (c & 1) == 0 ? c + 1 : c; };
    const auto oddCapital = [c] { return (c & 1) == 1 ? c + 1 : c; };
    if (c >= 0x100 && c <= 0x137) return evenCapital();
    if (c >= 0x139 && c <= 0x148) return oddCapital();
    if (c >= 0x14A && c <= 0x177) return evenCapital();
    if (c >= 0x179 && c <= 0x17E) return oddCapital();
    if (c >= 0x460 && c <= 0x481) return evenCapital();
    if (c >= 0x48A && c <= 0x4BF) return evenCapital();
    if (c == 0x4C0) return 0x4CF;  // palochka
    if (c >= 0x4C1 && c <= 0x4CE) return oddCapital();
    if (c >= 0x4D0 && c <= 0x52F) return evenCapital();
    return c;
}

bool IsKept(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') ||
           (c >= 0xC0 && c <= 0x17F && c != 0xD7 && c != 0xF7) || (c >= 0x400 && c <= 0x481) ||
           (c >= 0x48A && c <= 0x52F);
}

bool IsCombining(char32_t c) {
    return (c >= 0x300 && c <= 0x36F) || (c >= 0x483 && c <= 0x489);
}

// ---- assignment ----

// splitmix64 as a stream: the shuffle and the offsets of one list.
class TStream {
  public:
    explicit TStream(std::uint64_t seed) : State(seed) {}
    std::uint64_t Next() {
        State += 0x9e3779b97f4a7c15u;
        std::uint64_t z = State;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
        return z ^ (z >> 31);
    }

  private:
    std::uint64_t State;
};

// ---- codes ----

constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kSymbols = 12;
constexpr int kTagBits = 18;

int SymbolValue(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == 'O') return 0;
    if (c == 'I' || c == 'L') return 1;
    const auto at = kAlphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Product in GF(32) with the polynomial x^5 + x^2 + 1.
int GfMul(int a, int b) {
    int product = 0;
    for (; b != 0; b >>= 1) {
        if (b & 1) product ^= a;
        a <<= 1;
        if (a & 0x20) a ^= 0x25;
    }
    return product;
}

// The check symbol of the first eleven symbols, before the mask: character j
// weighs a^(j+1) and the check symbol itself a^0 = 1, twelve distinct nonzero
// weights, so one changed symbol or two swapped ones change the sum.
int CheckSum(const std::array<int, kSymbols>& s) {
    int sum = 0;
    int weight = 1;
    for (int j = 0; j + 1 < kSymbols; ++j) {
        weight = GfMul(weight, 2);
        sum ^= GfMul(weight, s[static_cast<std::size_t>(j)]);
    }
    return sum;
}

std::uint32_t Tag(int variant, std::uint32_t seed, std::string_view key) {
    std::string text = "code|";
    text += key;
    text += '|';
    text += std::to_string(variant);
    text += '|';
    text += std::to_string(seed);
    return static_cast<std::uint32_t>(AssignmentHash(text) & ((1u << kTagBits) - 1));
}

int Mask(std::string_view key) {
    std::string text = "code|";
    text += key;
    return static_cast<int>(AssignmentHash(text) & 0x1F);
}

}  // namespace

namespace {

std::string Simplified(std::string_view text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

}  // namespace

TNameAndGroup SplitNameAndGroup(std::string_view typed) {
    const std::size_t comma = typed.rfind(',');
    if (comma == std::string_view::npos) return {Simplified(typed), {}};
    return {Simplified(typed.substr(0, comma)), Simplified(typed.substr(comma + 1))};
}

std::string IdentityKey(std::string_view utf8name) {
    std::u32string kept;
    bool boundary = false;
    for (char32_t c : Decode(NormaliseStudentName(utf8name))) {
        if (c != kNotText) c = FoldMore(c);
        if (c == 0x451) c = 0x435;  // ё is е: a list typed without ё is the same list
        if (c == 0x306 && !kept.empty() && kept.back() == 0x438) {
            kept.back() = 0x439;  // и + breve: the й of a decomposed text
        } else if (c != kNotText && IsCombining(c)) {
            // A mark on a letter (the diaeresis of a decomposed ё among them) is no boundary.
        } else if (c != kNotText && IsKept(c)) {
            if (boundary && !kept.empty()) kept += U' ';
            boundary = false;
            kept += c;
        } else {
            boundary = true;
        }
    }
    std::string out;
    for (char32_t c : kept) AppendUtf8(c, out);
    return out;
}

std::vector<TAssigned> AssignClass(const std::vector<TClassMember>& members,
                                   std::string_view date) {
    return AssignClass(members, date, BuiltinGroups());
}

std::vector<TAssigned> AssignClass(const std::vector<TClassMember>& members, std::string_view date,
                                   const std::vector<std::vector<int>>& tables) {
    if (tables.empty()) throw std::invalid_argument("no variants to hand out");
    for (const std::vector<int>& t : tables)
        if (t.empty()) throw std::invalid_argument("an empty table of variants");
    const int kTables = static_cast<int>(tables.size());
    std::vector<std::string> keys;
    keys.reserve(members.size());
    // The whole list goes into the shuffle, so that a class does not get the
    // same tables in the same places as another class on the same day. Keys
    // hold neither '|' nor '\n', so the text is never ambiguous.
    std::string listText = "class|";
    listText += date;
    listText += '\n';
    for (const TClassMember& m : members) {
        keys.push_back(IdentityKey(m.Name));
        listText += keys.back();
        listText += '|';
        listText += IdentityKey(m.Group);
        listText += '\n';
    }
    TStream stream(AssignmentHash(listText));
    std::vector<int> perm(static_cast<std::size_t>(kTables));
    for (int t = 0; t < kTables; ++t) perm[static_cast<std::size_t>(t)] = t;
    for (int t = kTables - 1; t > 0; --t) {
        const auto j = static_cast<std::size_t>(stream.Next() % static_cast<std::uint64_t>(t + 1));
        std::swap(perm[static_cast<std::size_t>(t)], perm[j]);
    }
    std::vector<int> offset(static_cast<std::size_t>(kTables));
    for (std::size_t t = 0; t < offset.size(); ++t)
        offset[t] = static_cast<int>(stream.Next() % tables[t].size());

    std::vector<TAssigned> out;
    out.reserve(members.size());
    std::unordered_set<std::uint32_t> seeds;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const int table = perm[i % perm.size()];
        const std::vector<int>& of = tables[static_cast<std::size_t>(table)];
        // Student i is the (i div tables)-th of its table: the tables are
        // dealt in rounds, and a table's variants are used in turn.
        const std::size_t k = (i / perm.size()) % of.size();
        const int variant =
            of[(static_cast<std::size_t>(offset[static_cast<std::size_t>(table)]) + k) % of.size()];
        std::string text = keys[i];
        text += '|';
        text += date;
        text += '|';
        text += std::to_string(i);
        auto seed = static_cast<std::uint32_t>(AssignmentHash(text) >> 32);
        // Two students with one seed would see the same draws; a repeat is
        // rare (30 students: about one list in ten million) but cheap to avoid.
        for (int attempt = 1; !seeds.insert(seed).second; ++attempt)
            seed = static_cast<std::uint32_t>(
                AssignmentHash(text + '|' + std::to_string(attempt)) >> 32);
        out.push_back(
            {members[i].Name, members[i].Group, variant, seed, {}, members[i].Name, false});
    }
    // Two rows the folding takes for one student are bound as they are
    // written; two written alike as well get the list's id or their row's
    // number beside the name, which the slip tells them to type.
    for (const auto& [i, j] : ConfusablePairs(members)) {
        for (std::size_t k : {i, j}) out[k].Strict = true;
        if (StrictNameKey(members[i].Name) != StrictNameKey(members[j].Name)) continue;
        for (std::size_t k : {i, j}) {
            const std::string& id = members[k].Id;
            out[k].TypeAs =
                members[k].Name + " (" + (id.empty() ? std::to_string(k + 1) : id) + ")";
        }
    }
    for (TAssigned& a : out)
        a.Code = MakeCode(a.Variant, a.Seed, CodeBinding(a.TypeAs, a.Group, a.Strict, kRules));
    return out;
}

void VaryAssignment(std::vector<TAssigned>& assigned,
                    const std::function<std::string(int variant)>& sourceOf) {
    std::unordered_set<std::uint32_t> seeds;
    for (const TAssigned& a : assigned) seeds.insert(a.Seed);
    std::unordered_set<std::string> keys;
    for (TAssigned& a : assigned) {
        const std::string source = sourceOf(a.Variant);
        for (int attempt = 0;; ++attempt) {
            std::vector<TVariantError> why;
            const auto d = DrawVariant(source, a.Variant, a.Seed, &why);
            if (!d)
                throw std::invalid_argument(
                    "variant " + std::to_string(a.Variant) + " does not pose its tasks for seed " +
                    std::to_string(a.Seed) + (why.empty() ? "" : ": " + why.front().Text()));
            if (keys.insert(d->Experiment->AnswersHash).second || attempt == 64) {
                a.Parameters = d->Parameters;
                break;
            }
            // Another seed, never one of the list's, from the one that repeated.
            std::uint64_t next =
                AssignmentHash("varied|" + std::to_string(a.Seed) + "|" + std::to_string(attempt));
            while (!seeds.insert(static_cast<std::uint32_t>(next >> 32)).second)
                next = AssignmentHash(std::to_string(next));
            a.Seed = static_cast<std::uint32_t>(next >> 32);
        }
        a.Varied = true;
        a.Code = MakeCode(a.Variant, a.Seed,
                          CodeBinding(a.TypeAs, a.Group, a.Strict, kRules) + kVariedBinding);
    }
}

TExperimentPtr VariedExperiment(const TOpenedCode& code, const TExperimentPtr& file) {
    if (!file && (code.Variant < 1 || code.Variant > VariantCount())) return nullptr;
    const auto d =
        DrawVariant(file ? file->Source : BuiltinSource(code.Variant), code.Variant, code.Seed);
    if (!d) return nullptr;
    RememberDefinition(d->Experiment);
    return d->Experiment;
}

std::string MakeCode(int variant, std::uint32_t seed, std::string_view identityKey) {
    if (variant < 1 || variant > kMaxCodeVariant)
        throw std::out_of_range("variant " + std::to_string(variant) + " does not fit a code");
    const std::uint64_t payload = (static_cast<std::uint64_t>(variant) << (32 + kTagBits)) |
                                  (static_cast<std::uint64_t>(seed) << kTagBits) |
                                  Tag(variant, seed, identityKey);
    std::array<int, kSymbols> s{};
    for (int j = 0; j + 1 < kSymbols; ++j)
        s[static_cast<std::size_t>(j)] = static_cast<int>((payload >> (5 * (10 - j))) & 0x1F);
    s[kSymbols - 1] = CheckSum(s) ^ Mask(identityKey);
    std::string code;
    for (int j = 0; j < kSymbols; ++j) {
        if (j > 0 && j % 4 == 0) code += '-';
        code += kAlphabet[static_cast<std::size_t>(s[static_cast<std::size_t>(j)])];
    }
    return code;
}

std::optional<TCodeContent> ReadCode(std::string_view code, std::string_view identityKey) {
    std::array<int, kSymbols> s{};
    int count = 0;
    for (char c : code) {
        if (c == '-' || c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        const int value = SymbolValue(c);
        if (value < 0 || count == kSymbols) return std::nullopt;
        s[static_cast<std::size_t>(count++)] = value;
    }
    if (count != kSymbols) return std::nullopt;
    std::uint64_t payload = 0;
    for (int j = 0; j + 1 < kSymbols; ++j)
        payload = (payload << 5) | static_cast<std::uint64_t>(s[static_cast<std::size_t>(j)]);
    const auto variant = static_cast<int>(payload >> (32 + kTagBits));
    const auto seed = static_cast<std::uint32_t>(payload >> kTagBits);
    const auto tag = static_cast<std::uint32_t>(payload & ((1u << kTagBits) - 1));
    if (variant < 1 || variant > kMaxCodeVariant) return std::nullopt;
    if (s[kSymbols - 1] != (CheckSum(s) ^ Mask(identityKey))) return std::nullopt;
    if (tag != Tag(variant, seed, identityKey)) return std::nullopt;
    return TCodeContent{variant, seed};
}

std::string StrictNameKey(std::string_view utf8name) {
    std::u32string kept;
    for (char32_t c : Decode(NormaliseStudentName(utf8name))) {
        if (c == kNotText) {
            kept += 0xFFFD;
            continue;
        }
        c = FoldMore(c);
        if (c == 0x306 && !kept.empty() && kept.back() == 0x438) {
            kept.back() = 0x439;
        } else if (c == 0x308 && !kept.empty() && kept.back() == 0x435) {
            kept.back() = 0x451;  // е + diaeresis: the ё of a decomposed text
        } else if (!IsCombining(c)) {
            kept += c;
        }
    }
    std::string out;
    for (char32_t c : kept) AppendUtf8(c, out);
    return out;
}

bool SameStudent(std::string_view nameA, std::string_view groupA, std::string_view nameB,
                 std::string_view groupB) {
    if (IdentityKey(nameA) != IdentityKey(nameB)) return false;
    const std::string a = IdentityKey(groupA), b = IdentityKey(groupB);
    return a.empty() || b.empty() || a == b;
}

std::string CodeBinding(std::string_view name, std::string_view group, bool strict, int rules) {
    // Never a bare identity key (which holds no '|'): a code of the earlier
    // binding and one of this are never read for each other.
    std::string key = strict ? "strict|" : "folded|";
    key += strict ? StrictNameKey(name) : IdentityKey(name);
    key += '|';
    key += IdentityKey(group);
    key += "|rules ";
    key += std::to_string(rules);
    return key;
}

namespace {

// The first rules that codes carry; a code made under earlier rules carries none.
constexpr int kFirstRulesInCodes = 2;

}  // namespace

std::optional<TOpenedCode> OpenCode(std::string_view code, std::string_view typedNameAndGroup) {
    const TNameAndGroup who = SplitNameAndGroup(typedNameAndGroup);
    for (int rules = kRules; rules >= kFirstRulesInCodes; --rules)
        for (bool strict : {true, false})
            if (const auto c = ReadCode(code, CodeBinding(who.Name, who.Group, strict, rules)))
                return TOpenedCode{c->Variant, c->Seed, rules, strict, false};
    for (int rules = kRules; rules >= kFirstRulesInCodes; --rules)
        for (bool strict : {true, false})
            if (const auto c = ReadCode(
                    code, CodeBinding(who.Name, who.Group, strict, rules) + kVariedBinding))
                return TOpenedCode{c->Variant, c->Seed, rules, strict, true};
    // A code made before the group and the rules counted: bound to the name alone.
    if (const auto c = ReadCode(code, IdentityKey(who.Name)))
        return TOpenedCode{c->Variant, c->Seed, 0, false, false};
    return std::nullopt;
}

std::string CanonicalCode(std::string_view code) {
    std::string out;
    for (char c : code) {
        if (c == '-' || c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        const int value = SymbolValue(c);
        if (value < 0 || out.size() == kSymbols) return {};
        out += kAlphabet[static_cast<std::size_t>(value)];
    }
    return out.size() == kSymbols ? out : std::string();
}

std::vector<std::pair<std::size_t, std::size_t>> ConfusablePairs(
    const std::vector<TClassMember>& members) {
    // Grouped by the folded name, so that a class of hundreds is not
    // compared pair by pair.
    std::map<std::string, std::vector<std::size_t>> byName;
    for (std::size_t i = 0; i < members.size(); ++i)
        byName[IdentityKey(members[i].Name)].push_back(i);
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (const auto& [key, rows] : byName)
        for (std::size_t a = 0; a < rows.size(); ++a)
            for (std::size_t b = a + 1; b < rows.size(); ++b)
                if (SameStudent(members[rows[a]].Name, members[rows[a]].Group,
                                members[rows[b]].Name, members[rows[b]].Group))
                    pairs.emplace_back(rows[a], rows[b]);
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

TRosterIndex::TRosterIndex(const std::vector<TRosterEntry>& rows) {
    keys_.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TRosterEntry& r = rows[i];
        const TNameAndGroup who =
            r.TypeAs.empty() ? TNameAndGroup{r.Name, r.Group} : SplitNameAndGroup(r.TypeAs);
        TKeys k{IdentityKey(who.Name), IdentityKey(who.Group), StrictNameKey(who.Name),
                CanonicalCode(r.Code)};
        hasCodes_ = hasCodes_ || !r.Code.empty();
        if (!k.Code.empty()) codes_.insert(k.Code);
        byName_[k.Name].push_back(int(i));
        keys_.push_back(std::move(k));
    }
}

TRowMatch TRosterIndex::Match(const TStudent& student) const {
    const std::string name = IdentityKey(student.Name), group = IdentityKey(student.Group);
    const std::string code = CanonicalCode(student.Code);
    const bool byCode = hasCodes_ && student.Assignment == "code" && !code.empty();
    // The rows of this name and group (a missing group agrees with any).
    std::vector<int> folded;
    if (const auto it = byName_.find(name); it != byName_.end())
        for (int i : it->second) {
            const std::string& g = keys_[std::size_t(i)].Group;
            if (g.empty() || group.empty() || g == group) folded.push_back(i);
        }
    std::vector<int> candidates;
    for (int i : folded)
        if (!byCode || keys_[std::size_t(i)].Code == code) candidates.push_back(i);
    // A code the list does not hold (one printed before the list was made
    // again, whose codes are bound otherwise now) leaves the name to tell.
    if (byCode && candidates.empty() && codes_.count(code) == 0) candidates = folded;
    const auto keep = [&](auto&& fits) {
        std::vector<int> kept;
        for (int i : candidates)
            if (fits(keys_[std::size_t(i)])) kept.push_back(i);
        candidates = std::move(kept);
    };
    TRowMatch m;
    // A name that the folding finds in more than one row of the list (the
    // code's row among them) is that row's only as it is written there.
    if (folded.size() > 1 && !candidates.empty()) {
        const std::vector<int> before = candidates;
        const std::string strict = StrictNameKey(student.Name);
        keep([&](const TKeys& k) { return k.Strict == strict; });
        if (candidates.size() > 1 && !group.empty())
            keep([&](const TKeys& k) { return k.Group == group; });
        if (candidates.empty()) {
            if (before.size() > 1) m.Candidates = before;
            return m;
        }
    }
    if (candidates.size() == 1)
        m.Row = candidates.front();
    else if (candidates.size() > 1)
        m.Candidates = candidates;
    return m;
}

TRowMatch MatchStudent(const std::vector<TRosterEntry>& rows, const TStudent& student) {
    return TRosterIndex(rows).Match(student);
}

std::string RulesMisfit(const TLabWork& w) {
    if (w.JournaledFromStart() && w.Journal.front().Rules != w.Rules)
        return QT_TRANSLATE_NOOP("Replay", "правила работы не те, что в начале её журнала");
    if (w.Student.Assignment == "code") {
        const auto code = OpenCode(w.Student.Code, w.Student.AssignedAs);
        if (code && code->Rules != 0 && code->Rules != w.Rules)
            return QT_TRANSLATE_NOOP("Replay", "правила работы не те, с которыми выдан код");
    }
    // ISO 8601 in UTC compares as text.
    const char* leftOn = RulesLeftOn(w.Rules);
    if (leftOn && !w.Started.empty() && w.Started >= std::string(leftOn))
        return QT_TRANSLATE_NOOP("Replay", "работа начата, когда прежних правил уже не было");
    return {};
}

const char* RulesLeftOn(int rules) {
    if (rules >= kRules) return nullptr;
    return rules <= kRulesTolerant ? kExactRulesSince : kThirdRulesSince;
}
