/*
 * Turns the text of a variant definition into an experiment with its outcomes, exact event
 * probabilities and inclusions, or into a list of errors with line numbers. Loader splits the text
 * into keys, SpaceLexer and SpaceParser read the "space" value into parts, and LoadVariant checks
 * the keys, compiles the event rules against the symbols, enumerates the outcomes and derives the
 * answers from their weights. Errors gather in the one Loader, and the later stages run only when
 * the earlier ones left none. A small cache under a mutex, keyed by the hash of the text, lets a
 * definition that was already loaded be found again.
 */
#include "model/variantfile.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <numeric>
#include <set>

#include "model/eventrule.h"
#include "model/relations.h"
#include "model/variantparams.h"

namespace {

// One key of the file with its value and the line it starts on; a value
// goes on over the lines that begin with "|".
struct KeyValue {
    // The continued lines are joined with "\n", each without its "|" and one space after it.
    std::string Value;
    int Line = 0;
};

// Trims spaces and tabs at both ends and "\r" at the right end only. A line feed is not trimmed,
// so a value that goes on over several lines keeps its breaks.
std::string Stripped(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

// Spaces at the end stay, since they may belong to a value. One final "\r" goes, so that a file
// with CRLF line ends reads like one with LF.
std::string StrippedLeft(const std::string& s) {
    std::size_t b = 0;
    while (b < s.size() && (s[b] == ' ' || s[b] == '\t')) ++b;
    std::string r = s.substr(b);
    if (!r.empty() && r.back() == '\r') r.pop_back();
    return r;
}

// The lead byte tells how many continuation bytes must follow, and each of those must begin with
// the bits 10. For "×", the bytes C3 97: C3 >> 5 is 6, so one byte follows, and 97 >> 6 is 2, so
// it fits.
bool ValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80         ? 0
                      : (c >> 5) == 6  ? 1
                      : (c >> 4) == 14 ? 2
                      : (c >> 3) == 30 ? 3
                                       : -1;
        // Refuses a byte that cannot lead a character and a sequence cut off by the end of the
        // text. This test must come before the loop below, which reads the n bytes after i.
        if (n < 0 || (n > 0 && i + std::size_t(n) >= s.size())) return false;
        for (int k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + std::size_t(k)]) >> 6) != 2) return false;
        i += std::size_t(n) + 1;
    }
    return true;
}

// The set is built on the first call and shared afterwards. Loader::Read refuses a key that is not
// in it, so a new key must be added here before LoadVariant can ask for it.
const std::set<std::string>& KnownKeys() {
    static const std::set<std::string> keys = [] {
        std::set<std::string> k{"format", "number",    "group", "title",     "title.en",
                                "text",   "text.en",   "space", "separator", "columns",
                                "legend", "legend.en", "ask",   "inclusions"};
        for (char e = 'A'; e <= 'F'; ++e) {
            k.insert(std::string(1, e));
            k.insert(std::string(1, e) + ".en");
            k.insert(std::string(1, e) + ".rule");
        }
        return k;
    }();
    return keys;
}

// Holds the state of one load. Errors are collected rather than ending the load at the first, so
// that an author sees several mistakes of a file at once.
struct Loader {
    std::string File;
    std::vector<TVariantError> Errors;
    std::map<std::string, KeyValue> Keys;

    void Error(int line, const char* text, std::vector<std::string> args = {}) {
        Errors.push_back({File, line, {text, std::move(args)}});
    }
    int LineOf(const std::string& key) const {
        const auto it = Keys.find(key);
        return it == Keys.end() ? 0 : it->second.Line;
    }
    // Null when the file does not have the key, which differs from a key with an empty value. The
    // pointer leads into Keys, and nothing is added to or taken from Keys once Read has returned.
    const std::string* Get(const std::string& key) const {
        const auto it = Keys.find(key);
        return it == Keys.end() ? nullptr : &it->second.Value;
    }

    void Read(const std::string& text) {
        // The key that a "|" line continues. It is cleared after a faulty line, so that the
        // continuation of a refused key is not added to the accepted key before it.
        std::string last;
        int n = 0;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(start, end - start);
            start = end + 1;
            ++n;
            // A byte order mark would otherwise become part of the first key and make it unknown.
            if (n == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
            const std::string t = StrippedLeft(line);
            // Blank lines and comments leave `last` as it is, so they may stand between a key and
            // its "|" lines. A "#" further along a line belongs to the value.
            if (t.empty() || t[0] == '#') {
                if (end == text.size()) break;
                continue;
            }
            if (t[0] == '|') {
                if (last.empty()) {
                    Error(n, QT_TRANSLATE_NOOP("Variant", "строка «|» не продолжает никакой ключ"));
                } else {
                    // Just one space after the bar is dropped and deeper indentation stays: "|
                    // x" continues the value with two spaces and x.
                    std::string rest = t.substr(1);
                    if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
                    Keys[last].Value += "\n" + rest;
                }
            } else {
                // The first "=" splits the line, so a value may contain more of them: "A.rule = x
                // = 1" gives the key "A.rule" and the value "x = 1".
                const std::size_t eq = t.find('=');
                if (eq == std::string::npos) {
                    Error(n, QT_TRANSLATE_NOOP("Variant",
                                               "нет «=»: строка должна быть «ключ = значение»"));
                    last.clear();
                } else {
                    const std::string key = Stripped(t.substr(0, eq));
                    std::string value = StrippedLeft(t.substr(eq + 1));
                    if (!KnownKeys().count(key)) {
                        Error(n, QT_TRANSLATE_NOOP("Variant", "неизвестный ключ «%1»"), {key});
                        last.clear();
                    } else if (Keys.count(key)) {
                        // The first value of a repeated key stays, and the message names the line
                        // where it stands.
                        Error(n, QT_TRANSLATE_NOOP("Variant", "ключ «%1» уже был в строке %2"),
                              {key, std::to_string(Keys[key].Line)});
                        last.clear();
                    } else {
                        Keys[key] = {value, n};
                        last = key;
                    }
                }
            }
            if (end == text.size()) break;
        }
    }
};

// The space's own small tokens: words, quoted English forms, braces,
// commas, colons, "*", "×" and "..".
struct SpaceLexer {
    // A reference, not a copy: the string must outlive the lexer. LoadVariant passes values that
    // its Loader holds.
    const std::string& S;
    std::size_t At = 0;
    void Skip() {
        while (At < S.size() && (S[At] == ' ' || S[At] == '\t' || S[At] == '\n' || S[At] == '\r'))
            ++At;
    }
    bool End() {
        Skip();
        return At >= S.size();
    }
    // Moves past p only when it comes next; otherwise only blanks are skipped, so a caller can try
    // one token after another. It tests no word boundary, which suits the punctuation it is used
    // for.
    bool Take(const std::string& p) {
        Skip();
        if (S.compare(At, p.size(), p) == 0) {
            At += p.size();
            return true;
        }
        return false;
    }
    // A word: up to a space or one of { } , : " * ×; ".." ends a number.
    std::string Word() {
        // The result is empty at the end of the text and also in front of a delimiter, so callers
        // must check for it and a loop must not wait for a word to appear.
        Skip();
        std::size_t b = At;
        while (At < S.size()) {
            const char c = S[At];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '{' || c == '}' ||
                c == ',' || c == ':' || c == '"' || c == '*')
                break;
            // The sign takes two bytes in UTF-8, so it cannot be among the single characters
            // tested above.
            if (S.compare(At, 2, "\xC3\x97") == 0) break;  // ×
            // Thus "1..6" gives the word "1", leaves ".." for Take, and then gives "6". A single
            // dot does not end a word, which keeps a weight such as 0.3 whole.
            if (S.compare(At, 2, "..") == 0 && At > b) break;
            ++At;
        }
        return S.substr(b, At - b);
    }
    // Reads up to the next quote; there is no escape for a quote inside. Without an opening or a
    // closing quote it returns false and leaves `out` unchanged.
    bool Quoted(std::string& out) {
        Skip();
        if (At >= S.size() || S[At] != '"') return false;
        const std::size_t close = S.find('"', At + 1);
        if (close == std::string::npos) return false;
        out = S.substr(At + 1, close - At - 1);
        At = close + 1;
        return true;
    }
};

// Accepts an optional "-" and digits, at most 10 characters in all, which an int64 holds with room
// to spare. Only the upper bound is checked here, so a caller that needs a positive number tests
// that itself. v is set before it is compared with max, so it may have changed even when the
// result is false.
bool WholeValue(const std::string& w, std::int64_t& v, std::int64_t max = 1000000000) {
    if (w.empty() || w.size() > 10) return false;
    std::int64_t x = 0;
    std::size_t i = 0;
    const bool negative = w[0] == '-';
    if (negative) i = 1;
    if (i == w.size()) return false;
    for (; i < w.size(); ++i) {
        if (w[i] < '0' || w[i] > '9') return false;
        x = x * 10 + (w[i] - '0');
    }
    v = negative ? -x : x;
    return v <= max;
}

// A weight as a fraction num/den: "3", "2/5", "0.3", "30%".
struct ShareWeight {
    // The default 1/1 is the weight of a symbol that has none written, which makes such symbols
    // equally likely.
    std::uint64_t Num = 1, Den = 1;
    bool Share = false;  // a fraction, a decimal or a percent: the shares add up to 1
};

// Reads all forms into one fraction, so no rounding enters. "12.5%" becomes 125/10, then 125/1000
// for the percent, and 1/8 once reduced. A whole number without "%" is a count and leaves Share
// false.
bool ParseWeight(const std::string& w, ShareWeight& out) {
    std::string s = w;
    bool percent = false;
    if (!s.empty() && s.back() == '%') {
        percent = true;
        s.pop_back();
    }
    const std::size_t slash = s.find('/');
    const std::size_t dot = s.find_first_of(".,");
    std::int64_t a = 0, b = 1;
    if (slash != std::string::npos) {
        // A percent sign after a p/q fraction is refused, and so is a denominator of zero or less.
        if (percent || !WholeValue(s.substr(0, slash), a) || !WholeValue(s.substr(slash + 1), b) ||
            b <= 0)
            return false;
        out = {std::uint64_t(a), std::uint64_t(b), true};
    } else if (dot != std::string::npos) {
        const std::string whole = s.substr(0, dot), frac = s.substr(dot + 1);
        // At most nine decimals keep den within 10^9, and the whole part is at most 10^9, so the
        // product below fits 64 bits. ".5" is read as "0.5".
        if (frac.empty() || frac.size() > 9 || !WholeValue(whole.empty() ? "0" : whole, a) ||
            !WholeValue(frac, b) || a < 0 || b < 0)
            return false;
        std::uint64_t den = 1;
        for (std::size_t i = 0; i < frac.size(); ++i) den *= 10;
        out = {std::uint64_t(a) * den + std::uint64_t(b), den, true};
    } else {
        if (!WholeValue(s, a) || a < 0) return false;
        out = {std::uint64_t(a), 1, percent};
    }
    if (percent) out.Den *= 100;
    // Lowest terms keep the common denominator that Symbols builds small: 50% enters it as 2, not
    // as 100.
    if (out.Share) {
        const std::uint64_t g = std::gcd(out.Num, out.Den);
        if (g > 1) {
            out.Num /= g;
            out.Den /= g;
        }
    }
    return true;
}

// Reads the parts of the space from one SpaceLexer, which carries the position from call to call.
// Every error gets the line on which the "space" key starts, even when the value goes on over
// further lines.
struct SpaceParser {
    Loader& L;
    int Line;
    bool Ok = true;

    // Only the first error is recorded, since the lexer then stands at an unexpected place and
    // later ones would merely follow from it. It returns nothing, hence the "Error(…), false" in
    // the callers' return statements.
    void Error(const char* text, std::vector<std::string> args = {}) {
        if (Ok) L.Error(Line, text, std::move(args));
        Ok = false;
    }

    // Reads an optional count, "draw" or "draws", an optional "without replacement", and then a
    // list or a range. Without a count there is one draw: "draw 1..6" finds no number in "draw"
    // and leaves count at 1.
    bool Part(SpaceLexer& lx, TSpacePart& part) {
        std::int64_t count = 1;
        std::string w = lx.Word();
        if (WholeValue(w, count, 64)) {
            if (count < 1)
                return Error(QT_TRANSLATE_NOOP("Variant", "число выборов — от 1 до 64")), false;
            w = lx.Word();
        } else if (!w.empty() && w[0] >= '0' && w[0] <= '9') {
            // A word that starts with a digit but is no count up to 64, such as "65" or "2x", is
            // reported as a bad count and not as an unknown word.
            return Error(QT_TRANSLATE_NOOP("Variant", "число выборов — от 1 до 64")), false;
        }
        if (w != "draws" && w != "draw")
            return Error(QT_TRANSLATE_NOOP("Variant",
                                           "часть пространства — «N draws {…}», «N draws a..b» "
                                           "или «N draws without replacement {…}», а не «%1»"),
                         {w}),
                   false;
        part.Count = int(count);
        // Looking for the two words may use up the start of a range, such as the "1" of "1..6", so
        // the position is put back unless both are found.
        const std::size_t save = lx.At;
        if (lx.Word() == "without" && lx.Word() == "replacement") {
            part.Urn = true;
        } else {
            lx.At = save;
        }
        lx.Skip();
        if (lx.Take("{")) return Symbols(lx, part);
        std::int64_t from = 0, to = 0;
        const std::string a = lx.Word();
        // The order of the conditions is the order of reading: the first number, "..", then the
        // second. A range of one number, such as 5..5, is allowed.
        if (!WholeValue(a, from) || !lx.Take("..") || !WholeValue(lx.Word(), to) || to < from)
            return Error(QT_TRANSLATE_NOOP("Variant",
                                           "ожидался список символов {…} или диапазон a..b")),
                   false;
        // 1..1000 still passes, as the difference is 999; 0..1000 holds 1001 numbers and is
        // refused.
        if (to - from >= 1000)
            return Error(QT_TRANSLATE_NOOP("Variant", "в диапазоне больше 1000 чисел")), false;
        if (part.Urn)
            return Error(QT_TRANSLATE_NOOP("Variant",
                                           "для урны без возвращения нужны количества: "
                                           "{символ: сколько, …}")),
                   false;
        // Each number is its own name in both languages, and all weigh 1.
        for (std::int64_t v = from; v <= to; ++v)
            part.Symbols.push_back({std::to_string(v), std::to_string(v), 1});
        return true;
    }

    // Reads the list after its "{", then turns the written weights into whole ones. Testing for
    // "}" at the top of each round lets a list end with a comma, as in "{a, b,}".
    bool Symbols(SpaceLexer& lx, TSpacePart& part) {
        std::vector<ShareWeight> weights;
        // Tells a written ":1" from the default weight, which has the same value.
        std::vector<bool> given;
        std::set<std::string> names;
        for (;;) {
            if (lx.Take("}")) break;
            if (lx.End()) return Error(QT_TRANSLATE_NOOP("Variant", "нет закрывающей «}»")), false;
            TSymbol s;
            s.Ru = lx.Word();
            if (s.Ru.empty())
                return Error(QT_TRANSLATE_NOOP("Variant", "ожидался символ в списке {…}")), false;
            // The event rules are compiled against these names, so two symbols of one part must
            // not share one.
            if (!names.insert(s.Ru).second)
                return Error(QT_TRANSLATE_NOOP("Variant", "символ «%1» назван дважды"), {s.Ru}),
                       false;
            // Without a quoted English form the symbol reads the same in both languages.
            if (!lx.Quoted(s.En)) s.En = s.Ru;
            ShareWeight w;
            bool has = false;
            if (lx.Take(":")) {
                const std::string text = lx.Word();
                if (!ParseWeight(text, w))
                    return Error(QT_TRANSLATE_NOOP("Variant",
                                                   "вес «%1» символа «%2»: нужно целое число, "
                                                   "дробь p/q, десятичная дробь или процент"),
                                 {text, s.Ru}),
                           false;
                if (w.Num == 0)
                    return Error(QT_TRANSLATE_NOOP("Variant",
                                                   "вес символа «%1» равен 0: уберите символ"),
                                 {s.Ru}),
                           false;
                has = true;
            }
            part.Symbols.push_back(std::move(s));
            weights.push_back(w);
            given.push_back(has);
            if (!lx.Take(",")) {
                if (lx.Take("}")) break;
                return Error(QT_TRANSLATE_NOOP("Variant", "между символами нужна «,»")), false;
            }
        }
        if (part.Symbols.empty())
            return Error(QT_TRANSLATE_NOOP("Variant", "пустой список {}")), false;
        if (part.Symbols.size() > 60000)
            return Error(QT_TRANSLATE_NOOP("Variant", "слишком много символов")), false;
        // A mixture would leave it open what the symbols without a weight stand for, so either all
        // have one or none.
        const std::size_t withWeight = std::size_t(std::count(given.begin(), given.end(), true));
        if (withWeight != 0 && withWeight != given.size())
            return Error(QT_TRANSLATE_NOOP("Variant",
                                           "вес дан не всем символам: дайте всем или никому")),
                   false;
        if (part.Urn && withWeight == 0)
            return Error(QT_TRANSLATE_NOOP("Variant",
                                           "для урны без возвращения нужны количества: "
                                           "{символ: сколько, …}")),
                   false;
        bool shares = false;
        for (const ShareWeight& w : weights) shares = shares || w.Share;
        if (shares && part.Urn)
            return Error(QT_TRANSLATE_NOOP("Variant",
                                           "в урне без возвращения веса — целые количества")),
                   false;
        // One share is enough to make the whole list shares; a plain whole number among them then
        // counts as that many wholes.
        if (shares) {
            // Shares: each a fraction, together exactly 1, made whole over
            // their common denominator.
            std::uint64_t den = 1;
            // For weights 1/2, 1/3 and 1/6 the common denominator grows from 2 to 6, and the
            // weights become 3, 2 and 1, which add up to 6.
            for (const ShareWeight& w : weights) {
                den = std::lcm(den, w.Den);
                if (den > (std::uint64_t{1} << 40))
                    return Error(QT_TRANSLATE_NOOP("Variant", "знаменатели весов слишком велики")),
                           false;
            }
            std::uint64_t sum = 0;
            for (std::size_t i = 0; i < weights.size(); ++i) {
                const std::uint64_t whole = weights[i].Num * (den / weights[i].Den);
                part.Symbols[i].Weight = whole;
                sum += whole;
            }
            // Both sides are whole numbers, so the test is exact and needs no tolerance. Shares of
            // 1/2 and 1/3 give 5 against 6, and the message says 5/6.
            if (sum != den) {
                const std::uint64_t g = std::gcd(sum, den);
                Error(
                    QT_TRANSLATE_NOOP("Variant", "веса в сумме дают %1, а не 1"),
                    {sum / g == den / g ? "1"
                                        : std::to_string(sum / g) + "/" + std::to_string(den / g)});
                return false;
            }
        } else {
            for (std::size_t i = 0; i < weights.size(); ++i)
                part.Symbols[i].Weight = weights[i].Num;
        }
        // In an urn the weights are numbers of items, so they are not reduced: 2 red and 4 blue
        // differ from 1 and 2 once an item has been taken out. An urn of 5 items allows 5 draws
        // but not 6.
        if (part.Urn) {
            std::uint64_t in = 0;
            for (const TSymbol& s : part.Symbols) in += s.Weight;
            if (in < std::uint64_t(part.Count))
                return Error(QT_TRANSLATE_NOOP("Variant",
                                               "из урны, где %1 предметов, нельзя вынуть %2 без "
                                               "возвращения"),
                             {std::to_string(in), std::to_string(part.Count)}),
                       false;
        } else {
            // Counts of draws put back: only their ratio matters.
            std::uint64_t g = 0;
            // Starting from 0 works because gcd(0, w) is w. Weights 2 and 4 become 1 and 2.
            for (const TSymbol& s : part.Symbols) g = std::gcd(g, s.Weight);
            if (g > 1)
                for (TSymbol& s : part.Symbols) s.Weight /= g;
        }
        return true;
    }
};

std::string Joined(const std::string& value, const char* between) {
    std::string out;
    for (char c : value) {
        if (c == '\n')
            out += between;
        else
            out += c;
    }
    return out;
}

// Builds the statement as the intro and six lines such as A=«…». Further lines of an event are
// indented by four spaces, so that they do not look like the start of the next event.
std::string ProblemText(const std::string& intro, const std::array<std::string, 6>& events,
                        const char* open, const char* close) {
    std::string text = intro + "\n";
    for (int k = 0; k < 6; ++k)
        text += std::string(1, char('A' + k)) + "=" + open +
                Joined(events[std::size_t(k)], "\n    ") + close + "\n";
    return text;
}

double Nearest(const TExact& p) {
    // Both parts are exact in a double up to 2^53, and the quotient is then
    // the nearest double to the fraction.
    return double(p.Num) / double(p.Den);
}

}  // namespace

std::string TVariantError::Text() const {
    return File + ":" + std::to_string(Line) + ": " + What.Text();
}

// The 64-bit FNV-1a hash as 16 hexadecimal digits, padded with zeros. The loop takes unsigned
// chars because a signed byte above 0x7F would be extended and change the upper bits. Different
// texts can share a hash, so an equal hash alone does not prove equal text.
std::string DefinitionHash(const std::string& text) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

// Experiment is set only when the load succeeds; otherwise Errors says why. The checks come in
// stages, each ending the load if errors have gathered, because the next stage relies on complete
// input: first the keys, space and rules, then the enumeration, then what the tasks need. With
// posable false, the last stage skips the tests of whether the tasks can be set.
TVariantLoad LoadVariant(const std::string& text, const std::string& fileName, bool posable) {
    Loader L{fileName, {}, {}};
    TVariantLoad out;
    if (text.size() > 1000000) {
        L.Error(0, QT_TRANSLATE_NOOP("Variant", "файл больше 1 МБ"));
        out.Errors = L.Errors;
        return out;
    }
    if (!ValidUtf8(text)) {
        L.Error(0, QT_TRANSLATE_NOOP("Variant", "файл не в кодировке UTF-8"));
        out.Errors = L.Errors;
        return out;
    }
    if (HasParameters(text)) {
        // A file with parameters reads as its defaults give it; it keeps
        // its own text, so that it is exported and drawn from whole.
        std::vector<TVariantParam> params;
        std::string plain;
        // The expansion runs only after the parameters have been read, and both add to the same
        // list of errors.
        if (!ReadParameters(text, fileName, params, L.Errors) ||
            !ExpandParameters(text, fileName, DefaultValues(params), true, plain, L.Errors)) {
            out.Errors = L.Errors;
            return out;
        }
        // The recursion ends only because the expanded text holds no parameters any more.
        out = LoadVariant(plain, fileName, posable);
        if (out.Experiment) {
            // A copy takes the text and hash of the whole file, while the outcomes and AnswersHash
            // stay those of the expanded default variant.
            auto own = std::make_shared<TExperiment>(*out.Experiment);
            own->Source = text;
            own->Hash = DefinitionHash(text);
            out.Experiment = own;
        }
        return out;
    }
    // Errors found here do not end the load yet, so the checks down to the compiling of the rules
    // can add theirs.
    L.Read(text);
    auto e = std::make_shared<TExperiment>();
    e->Source = text;
    e->Hash = DefinitionHash(text);
    e->FileName = fileName;

    const std::string* format = L.Get("format");
    if (!format)
        L.Error(1, QT_TRANSLATE_NOOP("Variant", "нет ключа «format = problab-variant 1»"));
    else if (Stripped(*format) != "problab-variant 1")
        L.Error(
            L.LineOf("format"),
            QT_TRANSLATE_NOOP("Variant", "«format = %1»: эта программа читает problab-variant 1"),
            {Stripped(*format)});
    for (const char* key : {"text", "space"})
        if (!L.Get(key)) L.Error(0, QT_TRANSLATE_NOOP("Variant", "нет ключа «%1»"), {key});
    if (const std::string* n = L.Get("number")) {
        std::int64_t v = 0;
        if (!WholeValue(Stripped(*n), v, 9999) || v < 1)
            L.Error(L.LineOf("number"), QT_TRANSLATE_NOOP("Variant", "номер — целое от 1 до 9999"));
        else
            e->Number = int(v);
    }
    if (const std::string* g = L.Get("group")) e->Group = Stripped(*g);
    if (const std::string* t = L.Get("title")) e->TitleRu = Stripped(*t);
    if (const std::string* t = L.Get("title.en")) e->TitleEn = Stripped(*t);
    if (const std::string* t = L.Get("legend")) e->Outcomes.LegendRu = Stripped(*t);
    if (const std::string* t = L.Get("legend.en")) e->Outcomes.LegendEn = Stripped(*t);
    // "text.en" decides whether the variant is bilingual: with it all six events need an ".en"
    // text, without it none may have one.
    const bool english = L.Get("text.en") != nullptr;
    for (int k = 0; k < 6; ++k) {
        const std::string letter(1, char('A' + k));
        if (const std::string* t = L.Get(letter))
            e->EventRu[std::size_t(k)] = *t;
        else
            L.Error(0, QT_TRANSLATE_NOOP("Variant", "нет текста события %1 (ключ «%1»)"), {letter});
        if (const std::string* t = L.Get(letter + ".en"))
            e->EventEn[std::size_t(k)] = *t;
        else if (english)
            L.Error(L.LineOf("text.en"),
                    QT_TRANSLATE_NOOP("Variant",
                                      "есть английский текст, но нет английского для события %1 "
                                      "(ключ «%1.en»)"),
                    {letter});
        if (!english && L.Get(letter + ".en"))
            L.Error(L.LineOf(letter + ".en"),
                    QT_TRANSLATE_NOOP("Variant", "есть «%1.en», но нет «text.en»"), {letter});
        if (!L.Get(letter + ".rule"))
            L.Error(0, QT_TRANSLATE_NOOP("Variant", "нет правила события %1 (ключ «%1.rule»)"),
                    {letter});
    }
    // The statements are put together only now because they quote the event texts filled in by the
    // loop above.
    if (const std::string* t = L.Get("text")) e->Text = ProblemText(*t, e->EventRu, "«", "»");
    if (const std::string* t = L.Get("text.en"))
        e->TextEn = ProblemText(*t, e->EventEn, "\"", "\"");

    // A single space unless the file says otherwise. Stripped removes outer blanks, so a separator
    // that needs them is written in quotes: ", " keeps its space.
    std::string separator = " ";
    if (const std::string* s = L.Get("separator")) {
        separator = Stripped(*s);
        if (separator.size() >= 2 && separator.front() == '"' && separator.back() == '"')
            separator = separator.substr(1, separator.size() - 2);
    }
    // Spaces and commas are skipped, so "A, C" is stored as "AC" in the order written. A small
    // letter, another character or a repeat is an error.
    if (const std::string* a = L.Get("ask")) {
        std::string ask;
        for (char c : *a) {
            if (c == ' ' || c == ',') continue;
            if (c < 'A' || c > 'F' || ask.find(c) != std::string::npos) {
                L.Error(L.LineOf("ask"),
                        QT_TRANSLATE_NOOP(
                            "Variant", "«ask» — буквы событий A..F без повторов, например ABCDEF"));
                ask.clear();
                break;
            }
            ask += c;
        }
        // A value with no letters in it leaves Ask at its default.
        if (!ask.empty()) e->Ask = ask;
    }

    // The space.
    std::vector<TSpacePart> parts;
    if (const std::string* s = L.Get("space")) {
        SpaceParser sp{L, L.LineOf("space")};
        SpaceLexer lx{*s};
        // "2 draws 1..6 * draw {a, b}" gives two parts and three positions. Take moves on only at
        // a match, so trying "*" first does no harm to "×".
        do {
            TSpacePart part;
            if (!sp.Part(lx, part)) break;
            parts.push_back(std::move(part));
        } while (lx.Take("*") || lx.Take("\xC3\x97"));
        // End skips blanks first, so lx.At then points at the first character left over.
        if (sp.Ok && !lx.End())
            sp.Error(QT_TRANSLATE_NOOP("Variant", "лишнее в описании пространства: «%1»"),
                     {s->substr(lx.At, 20)});
        // Empty parts keep the rules below from being compiled against half a space, which would
        // add misleading errors.
        if (!sp.Ok) parts.clear();
    }
    int positions = 0;
    for (const TSpacePart& p : parts) positions += p.Count;
    if (positions > 64) {
        L.Error(L.LineOf("space"), QT_TRANSLATE_NOOP("Variant", "больше 64 позиций в исходе"));
        parts.clear();
    }

    // 0 means that the file gives no number; the width is then taken from the space after the
    // enumeration.
    int columns = 0;
    if (const std::string* c = L.Get("columns")) {
        std::int64_t v = 0;
        if (!WholeValue(Stripped(*c), v, 1000) || v < 1)
            L.Error(L.LineOf("columns"),
                    QT_TRANSLATE_NOOP("Variant", "«columns» — целое от 1 до 1000"));
        else
            columns = int(v);
    }

    // The rules, against the symbols of the space.
    TRuleSymbols symbols;
    // The rules see one position per draw, not per part, so a part with three draws adds three
    // equal positions.
    for (const TSpacePart& p : parts)
        for (int k = 0; k < p.Count; ++k) {
            TRuleSymbols::Position pos;
            pos.Numeric = true;
            for (const TSymbol& s : p.Symbols) {
                pos.Names.push_back(s.Ru);
                std::int64_t v = 0;
                if (WholeValue(s.Ru, v))
                    pos.Values.push_back(v);
                else
                    pos.Numeric = false;
            }
            // A position is numeric only when all its symbols are whole numbers. For {1, 2, x} the
            // values 1 and 2 are dropped again, because Values would no longer run in step with
            // Names.
            if (!pos.Numeric) pos.Values.clear();
            symbols.Positions.push_back(std::move(pos));
        }
    std::array<TEventRule, 6> rules;
    bool rulesOk = !parts.empty();
    for (int k = 0; k < 6 && !parts.empty(); ++k) {
        const std::string key = std::string(1, char('A' + k)) + ".rule";
        const std::string* r = L.Get(key);
        // The missing rule has already been reported above.
        if (!r) continue;
        TMessage why;
        if (!rules[std::size_t(k)].Compile(*r, symbols, why)) {
            L.Errors.push_back({fileName, L.LineOf(key), why});
            rulesOk = false;
        }
    }
    // Past this point there is at least one part and all six rules are compiled, which the
    // enumeration and the event loop rely on.
    if (!L.Errors.empty() || !rulesOk) {
        out.Errors = L.Errors;
        return out;
    }

    // The outcomes and their events.
    TOutcomes& space = e->Outcomes;
    TMessage why;
    if (!EnumerateSpace(parts, separator, kMaxOutcomes, space, why)) {
        L.Errors.push_back({fileName, L.LineOf("space"), why});
        out.Errors = L.Errors;
        return out;
    }
    // Without "columns" the table is as wide as the last position has symbols: 6 for two dice.
    space.Columns = columns > 0 ? columns : int(space.PartOf(space.Positions - 1).Symbols.size());
    const std::size_t P = std::size_t(space.Positions);
    for (std::size_t i = 0; i < space.Items.size(); ++i) {
        // Bit k stands for the event 'A' + k, so an outcome in A and C gets 1 + 4 = 5. Codes is
        // one flat array in which outcome i takes the P entries from i * P on.
        std::uint8_t bits = 0;
        for (int k = 0; k < 6; ++k)
            if (rules[std::size_t(k)].Occurs(&space.Codes[i * P])) bits |= std::uint8_t(1u << k);
        space.Items[i].Events = bits;
    }

    // The table, exactly: the weight of each event and of each pair.
    std::array<std::uint64_t, 36> weight{};
    for (const TOutcome& o : space.Items)
        for (int x = 0; x < 6; ++x) {
            if (!((o.Events >> x) & 1)) continue;
            for (int y = 0; y < 6; ++y)
                if ((o.Events >> y) & 1) weight[std::size_t(6 * x + y)] += o.Weight;
        }
    for (std::size_t c = 0; c < 36; ++c) {
        // With a total of 36 and an event of weight 6 this gives 1/6.
        e->Exact[c] = Reduced(weight[c], space.Total);
        e->Prob[c] = Nearest(e->Exact[c]);
    }

    // The inclusions: X implies Y when every outcome of X is one of Y.
    std::string inclusions;
    // If A weighs 3, B weighs 6 and both together 3, then all of A lies in B and "AB|" is added.
    // Two equal events give both directions. An event of weight 0 is left out, since it would
    // imply every other.
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 6; ++y)
            if (x != y && weight[std::size_t(6 * x + y)] == weight[std::size_t(7 * x)] &&
                weight[std::size_t(7 * x)] > 0)
                inclusions += std::string{char('A' + x), char('A' + y), '|'};
    e->Inclusions = inclusions;
    if (const std::string* order = L.Get("inclusions")) {
        // The order the inclusion task draws from; the set must be the
        // events' own.
        std::string listed;
        SpaceLexer lx{*order};
        for (std::string w = lx.Word(); !w.empty(); w = lx.Word()) {
            if (w.size() != 2 || w[0] < 'A' || w[0] > 'F' || w[1] < 'A' || w[1] > 'F') {
                L.Error(L.LineOf("inclusions"),
                        QT_TRANSLATE_NOOP("Variant", "«inclusions» — пары букв XY через пробел"));
                break;
            }
            // The bar ends the search text, so it can match only a whole entry and not letters
            // from two neighbouring ones.
            if (inclusions.find(w + "|") == std::string::npos)
                L.Error(
                    L.LineOf("inclusions"),
                    QT_TRANSLATE_NOOP("Variant", "%1 не влечёт %2, а «inclusions» называет %1%2"),
                    {w.substr(0, 1), w.substr(1, 1)});
            else if (listed.find(w + "|") == std::string::npos)
                listed += w + "|";
        }
        // listed holds only true inclusions and each once, so equal length means that it names the
        // whole set.
        if (L.Errors.empty() && listed.size() != inclusions.size())
            L.Error(L.LineOf("inclusions"),
                    QT_TRANSLATE_NOOP("Variant", "«inclusions» должны назвать все включения: %1"),
                    {inclusions});
        // The pairs are the same as the computed ones; what changes is their order.
        if (L.Errors.empty()) e->Inclusions = listed;
    }

    // What the stages need: every event neither impossible nor certain, a
    // true statement for each relation task.
    const int eventsLine = L.LineOf("A.rule");
    for (int k = 0; k < 6 && posable; ++k) {
        const std::string letter(1, char('A' + k));
        const TExact& p = e->Exact[std::size_t(7 * k)];
        if (p.Num == 0)
            L.Error(L.LineOf(letter + ".rule"),
                    QT_TRANSLATE_NOOP("Variant",
                                      "событие %1 невозможно (P = 0): ни один исход его не даёт"),
                    {letter});
        else if (p.Num == p.Den)
            L.Error(
                L.LineOf(letter + ".rule"),
                QT_TRANSLATE_NOOP("Variant", "событие %1 достоверно (P = 1): его дают все исходы"),
                {letter});
    }
    // Tested only when no event is impossible or certain, so that one bad rule does not bring
    // further messages that merely follow from it. The relations read *e, so its table and
    // inclusions must be filled by now.
    if (L.Errors.empty() && posable) {
        if (e->Inclusions.empty())
            L.Error(eventsLine,
                    QT_TRANSLATE_NOOP("Variant",
                                      "задание 2 не задать: ни одно событие не влечёт другое"));
        if (IncompatiblePairs(*e).empty())
            L.Error(eventsLine,
                    QT_TRANSLATE_NOOP(
                        "Variant", "задание 3 не задать: нет ни одной пары несовместных событий"));
        bool independent = false;
        for (char x = 'A'; x <= 'E'; ++x)
            for (char y = char(x + 1); y <= 'F'; ++y)
                independent = independent || AreIndependent(*e, x, y);
        if (!independent)
            L.Error(eventsLine,
                    QT_TRANSLATE_NOOP(
                        "Variant", "задание 4 не задать: нет ни одной пары независимых событий"));
    }
    if (!L.Errors.empty()) {
        out.Errors = L.Errors;
        return out;
    }
    // Covers the order of questions, the inclusions and all 36 fractions but not the wording, so
    // two definitions that differ only in their texts have different Hash values and the same
    // AnswersHash.
    std::string answers = e->Ask + "|" + e->Inclusions;
    for (const TExact& p : e->Exact) answers += p.Text() + ";";
    e->AnswersHash = DefinitionHash(answers);
    out.Experiment = e;
    return out;
}

namespace {

// Guards `definitions`, which maps the hash of a definition's text to its loaded experiment. Both
// functions below take it for every access.
std::mutex definitionsLock;
std::map<std::string, TExperimentPtr> definitions;

}  // namespace

// Puts an experiment that is already loaded into the cache; null and built-in ones are ignored. An
// entry with the same hash is replaced.
void RememberDefinition(const TExperimentPtr& e) {
    if (!e || e->Builtin) return;
    std::lock_guard<std::mutex> guard(definitionsLock);
    // The whole cache is emptied once it holds 65 entries. This costs at most another load, and
    // experiments already handed out live on through their shared pointers.
    if (definitions.size() > 64) definitions.clear();
    definitions[e->Hash] = e;
}

// Returns the cached experiment or loads the text and caches it. The load runs under the lock, so
// two threads asking for the same text load it once, while others wait. LoadVariant must therefore
// never call this function or RememberDefinition, as the mutex cannot be locked twice by one
// thread.
TExperimentPtr VariantFromDefinition(const std::string& text) {
    auto& lock = definitionsLock;
    auto& loaded = definitions;
    const std::string hash = DefinitionHash(text);
    std::lock_guard<std::mutex> guard(lock);
    const auto it = loaded.find(hash);
    // The text is compared too, because different texts may share a hash; in that case the new one
    // is loaded and takes the entry.
    if (it != loaded.end() && it->second && it->second->Source == text) return it->second;
    TVariantLoad l = LoadVariant(text, "work");
    // The errors are dropped and a failure is not cached, so a faulty text is read again at each
    // call.
    if (!l.Experiment) return nullptr;
    if (loaded.size() > 64) loaded.clear();
    loaded[hash] = l.Experiment;
    return l.Experiment;
}
