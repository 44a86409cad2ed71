#include "model/classlist.h"

#include <array>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "model/assign.h"
#include "model/experiment.h"

namespace {

// ---- identity key ----

// Code point of each character; a byte that is not part of valid UTF-8 comes
// out as kNotText, which the key treats like punctuation.
constexpr char32_t kNotText = 0xFFFFFFFF;

std::u32string Decode(std::string_view s) {
    std::u32string out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t length = 0;
        char32_t code = 0;
        if (b < 0x80) {
            length = 1, code = b;
        } else if ((b & 0xE0) == 0xC0) {
            length = 2, code = b & 0x1Fu;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3, code = b & 0x0Fu;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4, code = b & 0x07u;
        }
        bool ok = length > 0 && i + length <= s.size();
        for (std::size_t k = 1; ok && k < length; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) ok = false;
            code = (code << 6) | (c & 0x3Fu);
        }
        static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
            ok = false;
        out += ok ? code : kNotText;
        i += ok ? length : 1;
    }
    return out;
}

void Encode(char32_t c, std::string& out) {
    // Only letters and digits of the first two planes of UTF-8 reach here.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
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
    if (c == 0x451) return 0x435;  // ё is е: a list typed without ё is the same list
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
    for (char32_t c : kept) Encode(c, out);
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
            {members[i].Name, members[i].Group, variant, seed, MakeCode(variant, seed, keys[i])});
    }
    return out;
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
