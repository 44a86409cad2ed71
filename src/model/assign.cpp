/*
 * Turns a student's name and a date into a repeatable variant and seed. AssignVariant has the name
 * decoded, folded and respaced, joins it to the date, hashes the bytes and takes the table, the
 * variant and the seed from that one number. Nothing is kept between calls, so the result depends
 * on the arguments and the built-in groups alone. The class list builds its keys, seeds and codes
 * on the same decoder, normaliser and hash, so a change to folding, white space or a constant here
 * also changes what those give for the same student.
 */
#include "model/assign.h"

#include <vector>

#include "model/experiment.h"

namespace {

bool IsSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

char32_t Fold(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // À..Þ, not ×
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;             // А..Я
    // This row lies 0x50 below its small letters, not 0x20: Ё 0x401 becomes ё 0x451.
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;             // Ѐ..Џ, Ё among them
    return c;
}

}  // namespace

std::vector<TUtf8Piece> DecodeUtf8(std::string_view s) {
    std::vector<TUtf8Piece> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        int length = 0;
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
        // A stray continuation byte leaves length at 0, and a sequence cut off by the end of the
        // text fails the size test before its missing bytes are read.
        bool ok = length > 0 && i + static_cast<std::size_t>(length) <= s.size();
        for (int k = 1; ok && k < length; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) ok = false;
            code = (code << 6) | (c & 0x3Fu);
        }
        // Indexed by length, the least code that needs that many bytes: C0 AF decodes to 0x2F,
        // below 0x80, and is refused as overlong.
        static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
            ok = false;
        if (ok) {
            out.push_back({code, true});
            i += static_cast<std::size_t>(length);
        } else {
            // Only the first byte is given up, so a valid character starting at the next one is
            // still found.
            out.push_back({b, false});
            ++i;
        }
    }
    return out;
}

// The caller passes a real code point, as nothing is checked here. Example: 0x451 gives 0xC0 |
// 0x11 = D1, then 0x80 | 0x11 = 91.
void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string NormaliseStudentName(std::string_view utf8) {
    std::string out;
    bool pendingSpace = false;
    for (const TUtf8Piece& p : DecodeUtf8(utf8)) {
        if (p.Valid && IsSpace(p.Code)) {
            // White space is only noted here and written before the next character, so leading and
            // trailing runs leave nothing.
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace) out += ' ';
        pendingSpace = false;
        if (p.Valid)
            AppendUtf8(Fold(p.Code), out);
        else
            out += static_cast<char>(p.Code);
    }
    return out;
}

std::uint64_t Fnv1a64(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325u;
    // The product wraps modulo 2^64, as unsigned arithmetic does. The cast keeps bytes above 0x7F
    // from being sign-extended into the high bits.
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3u;
    }
    return h;
}

std::uint64_t AssignmentHash(std::string_view key) {
    // FNV-1a mixes its low bits poorly (the lowest bit is the parity of the
    // bytes), and the variant is taken modulo 6: the finaliser spreads every
    // input bit over the whole word.
    std::uint64_t h = Fnv1a64(key);
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9u;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebu;
    h ^= h >> 31;
    return h;
}

std::optional<Assignment> AssignVariant(std::string_view student, std::string_view isoDate) {
    const std::string name = NormaliseStudentName(student);
    if (name.empty()) return std::nullopt;
    std::string key = name;
    key += '|';
    key += isoDate;
    const std::uint64_t h = AssignmentHash(key);
    // The table first, then a variant of it: with the built-ins' six tables
    // of three, variant = 3 * (h mod 6) + (h div 6) mod 3 + 1.
    const std::vector<std::vector<int>> tables = BuiltinGroups();
    // The quotient picks within the table because the remainder is already spent on choosing it.
    // For six tables of three, h = 100 gives table 4 and entry 16 mod 3 = 1, which is variant 14.
    const std::vector<int>& table = tables[h % tables.size()];
    const int variant = table[(h / tables.size()) % table.size()];
    return Assignment{variant, static_cast<std::uint32_t>(h >> 32)};
}
