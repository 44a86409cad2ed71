/*
 * Turns a definition with declared numbers and `${…}` expressions into one where those expressions
 * are written out as text. ReadParameters collects the declarations; a set of values for them,
 * such as the one DefaultValues makes, then goes to ExpandParameters, which copies the text line
 * by line and hands the inside of each `${…}` to the recursive-descent Expression. Both append to
 * the caller's error list and succeed only if it did not grow during their own call.
 * PlainDefinition runs that chain with the defaults, while RelabeledDefinition is a separate pass
 * that renames event letters.
 */
#include "model/variantparams.h"

#include <algorithm>
#include <sstream>

namespace {

// Values stay within this, so that no sum or product of two overflows.
constexpr std::int64_t kMaxValue = 1000000000;
// Bounds both the values of one parameter and the numbers list() writes. The error text in
// ReadParameters spells out 1000 by itself, so the two must change together.
constexpr std::size_t kMaxValues = 1000;

// Strips '\r' at the end only, which lets files with CRLF line ends read like those with LF.
std::string Trimmed(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

// Gives one element more than there are '\n', so "a\n" becomes "a" and "", and empty text gives
// one empty line. Joining the elements with '\n' restores the text exactly, which the rewriting
// functions below depend on.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            out.push_back(text.substr(start));
            break;
        }
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// "param NAME = …" with the part after "param"; false for any other line.
bool IsParamLine(const std::string& line, std::string& rest) {
    std::string t = Trimmed(line);
    // A UTF-8 byte order mark would otherwise hide a declaration on the first line.
    if (t.compare(0, 3, "\xEF\xBB\xBF") == 0) t.erase(0, 3);
    // A blank must follow the word, so "params = 2" is an ordinary line. `rest` is written only
    // when the answer is true.
    if (t.compare(0, 5, "param") != 0 || t.size() < 6 || (t[5] != ' ' && t[5] != '\t'))
        return false;
    rest = t.substr(6);
    return true;
}

bool NameChar(char c, bool first) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           (!first && c >= '0' && c <= '9');
}

// Reads a whole number with blanks around it allowed; `v` is set only once all characters have
// proved to be digits after an optional minus.
bool Whole(const std::string& w, std::int64_t& v) {
    const std::string s = Trimmed(w);
    std::size_t i = s.size() > 0 && s[0] == '-' ? 1 : 0;
    // Rejects an empty string and a lone "-", which also makes s[0] below valid. The longest value
    // allowed, "-1000000000", has 11 characters, and 11 digits still fit in 64 bits, so the loop
    // cannot overflow before the range is tested.
    if (i == s.size() || s.size() > 11) return false;
    std::int64_t x = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        x = x * 10 + (s[i] - '0');
    }
    v = s[0] == '-' ? -x : x;
    return x <= kMaxValue;
}

// One `${…}`: a whole-number expression, or plural(…).
struct Expression {
    // Both are references: the text inside the braces and the values must outlive the Expression.
    const std::string& S;
    const TParamValues& Values;
    std::size_t At = 0;
    // Once false it stays false: the loops stop on it and Value gives an empty string. Inexact and
    // Unknown only tell the caller which message to show.
    bool Ok = true;
    bool Inexact = false;
    std::string Unknown;
    int Depth = 0;

    void Skip() {
        while (At < S.size() && (S[At] == ' ' || S[At] == '\t')) ++At;
    }
    // Skips blanks before it looks, so At may move past them even when the answer is false.
    bool Take(char c) {
        Skip();
        if (At < S.size() && S[At] == c) {
            ++At;
            return true;
        }
        return false;
    }
    // The 0 only lets a failure stand in a return expression; callers must look at Ok to tell it
    // from a real zero.
    std::int64_t Fail() {
        Ok = false;
        return 0;
    }
    // Applied after each sum and product, it keeps both operands of the next one within a billion,
    // so a product is at most 10^18 and fits in 64 bits.
    std::int64_t Checked(std::int64_t v) { return v > kMaxValue || v < -kMaxValue ? Fail() : v; }
    // Handles + and - from left to right over whole products: 7 - 2 - 1 gives 5, then 4, and 1 + 2
    // * 3 gives 7.
    std::int64_t Sum() {
        std::int64_t v = Product();
        while (Ok) {
            if (Take('+'))
                v = Checked(v + Product());
            else if (Take('-'))
                v = Checked(v - Product());
            else
                break;
        }
        return v;
    }
    std::int64_t Product() {
        std::int64_t v = Factor();
        while (Ok) {
            if (Take('*')) {
                v = Checked(v * Factor());
            } else if (Take('/')) {
                const std::int64_t d = Factor();
                if (!Ok) break;
                // Each division must come out whole at its own place: 6 / 3 * 2 is 4, but 7 / 2 *
                // 2 fails at the first step. A zero divisor is caught before the % and gets the
                // same message.
                if (d == 0 || v % d != 0) {
                    Inexact = true;
                    return Fail();
                }
                v /= d;
            } else {
                break;
            }
        }
        return v;
    }
    std::int64_t Factor() {
        // Brackets and signs nest no deeper than a person writes them, so
        // that a line of a million "(" does not use up the stack.
        if (++Depth > 64) return Fail();
        // The level is given back after each atom, so a long flat sum stays at level one and only
        // nested brackets and minus signs add up.
        const std::int64_t v = Atom();
        --Depth;
        return v;
    }
    std::int64_t Atom() {
        Skip();
        // Catches empty braces and an operator with nothing after it, as in "n +", and makes S[At]
        // valid for the tests below.
        if (!Ok || At >= S.size()) return Fail();
        // The minus takes one factor, not the rest of the sum: -2 + 5 is 3. It may also follow an
        // operator, as in 2 * -3.
        if (Take('-')) return -Factor();
        if (Take('(')) {
            const std::int64_t v = Sum();
            return Take(')') ? v : Fail();
        }
        if (S[At] >= '0' && S[At] <= '9') {
            std::int64_t v = 0;
            while (At < S.size() && S[At] >= '0' && S[At] <= '9') {
                // The limit is tested after each digit, so v is at most a billion before it is
                // multiplied and a long run of digits cannot overflow.
                v = v * 10 + (S[At++] - '0');
                if (v > kMaxValue) return Fail();
            }
            return v;
        }
        if (NameChar(S[At], true)) {
            const std::size_t b = At;
            while (At < S.size() && NameChar(S[At], false)) ++At;
            const std::string name = S.substr(b, At - b);
            // If a name stands twice in the values, the first one wins.
            for (const auto& [n, v] : Values)
                if (n == name) return v;
            // Kept so that the error can name the missing parameter.
            Unknown = name;
            return Fail();
        }
        return Fail();
    }

    // The whole of the braces as text.
    std::string Value() {
        Skip();
        // The function words are recognised only here, at the start of the braces, and not in
        // Atom, so they cannot be part of a larger sum.
        if (S.compare(At, 6, "plural") == 0) {
            At += 6;
            if (!Take('(')) return Fail(), "";
            const std::int64_t n = Sum();
            std::vector<std::string> forms;
            while (Ok && Take(',')) {
                // A form is raw text up to the next ',' or ')', so it can hold neither. The
                // delimiter is left for the Take calls to consume.
                const std::size_t b = At;
                while (At < S.size() && S[At] != ',' && S[At] != ')') ++At;
                forms.push_back(Trimmed(S.substr(b, At - b)));
            }
            if (!Ok || !Take(')') || (forms.size() != 2 && forms.size() != 3)) return Fail(), "";
            Skip();
            if (At != S.size()) return Fail(), "";
            // The sign does not affect the form: -1 agrees like 1.
            const std::int64_t a = n < 0 ? -n : n;
            if (forms.size() == 2) return a == 1 ? forms[0] : forms[1];
            // The last digit decides, except for 11 to 14: 21 takes the first form, 22 the second,
            // and 11, 12 and 112 the third.
            if (a % 10 == 1 && a % 100 != 11) return forms[0];
            if (a % 10 >= 2 && a % 10 <= 4 && (a % 100 < 12 || a % 100 > 14)) return forms[1];
            return forms[2];
        }
        if (S.compare(At, 6, "choose") == 0) {
            // choose(i, a, b, …): the form number i, from 0; forms that hold
            // commas themselves go between semicolons, choose(i; a, b; c).
            At += 6;
            if (!Take('(')) return Fail(), "";
            const std::int64_t i = Sum();
            Skip();
            // The character after the index settles the separator for the whole call. In choose(1;
            // 1, 2; 1, 2, 3) it is ';', so the commas stay in the forms and the result is "1, 2,
            // 3".
            const char between = At < S.size() && S[At] == ';' ? ';' : ',';
            std::vector<std::string> forms;
            while (Ok && Take(between)) {
                const std::size_t b = At;
                while (At < S.size() && S[At] != between && S[At] != ')') ++At;
                forms.push_back(Trimmed(S.substr(b, At - b)));
            }
            // The sign is tested before the cast, since a negative index would turn into a huge
            // unsigned one.
            if (!Ok || !Take(')') || i < 0 || std::size_t(i) >= forms.size()) return Fail(), "";
            Skip();
            if (At != S.size()) return Fail(), "";
            return forms[std::size_t(i)];
        }
        if (S.compare(At, 4, "list") == 0) {
            // list(a, b): "a, a+1, …, b".
            At += 4;
            if (!Take('(')) return Fail(), "";
            const std::int64_t a = Sum();
            if (!Take(',')) return Fail(), "";
            const std::int64_t b = Sum();
            // A reversed range fails rather than giving an empty list; equal ends give one number.
            // list(1, 1000) is the longest that starts from 1.
            if (!Ok || !Take(')') || b < a || b - a >= std::int64_t(kMaxValues)) return Fail(), "";
            Skip();
            if (At != S.size()) return Fail(), "";
            std::string out;
            for (std::int64_t v = a; v <= b; ++v) out += (v > a ? ", " : "") + std::to_string(v);
            return out;
        }
        const std::int64_t v = Sum();
        Skip();
        // Anything left after a complete sum is an error, so "2 3" does not read as 2.
        if (At != S.size()) Fail();
        return Ok ? std::to_string(v) : "";
    }
};

// `text` stays untranslated, with %1 and %2 standing for `args` in order.
TVariantError Error(const std::string& file, int line, const char* text,
                    std::vector<std::string> args = {}) {
    return {file, line, {text, std::move(args)}};
}

}  // namespace

// A `${` in a comment counts too, though ExpandParameters leaves comments as they are.
bool HasParameters(const std::string& text) {
    if (text.find("${") != std::string::npos) return true;
    std::string rest;
    for (const std::string& line : Lines(text))
        if (IsParamLine(line, rest)) return true;
    return false;
}

// A bad declaration is reported and skipped, so one call finds the errors of all of them. `out`
// may hold the good ones even when the result is false.
bool ReadParameters(const std::string& text, const std::string& fileName,
                    std::vector<TVariantParam>& out, std::vector<TVariantError>& errors) {
    out.clear();
    // The list may already hold errors from the caller; only those added from here on make this
    // call fail.
    const std::size_t before = errors.size();
    const std::vector<std::string> lines = Lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string rest;
        if (!IsParamLine(lines[i], rest)) continue;
        const int line = int(i + 1);
        const std::size_t eq = rest.find('=');
        TVariantParam p;
        p.Line = line;
        p.Name = Trimmed(eq == std::string::npos ? rest : rest.substr(0, eq));
        // Value tests for these three words before it looks for a name, so a parameter called by
        // one of them could not be read.
        bool named =
            !p.Name.empty() && p.Name != "plural" && p.Name != "choose" && p.Name != "list";
        for (std::size_t k = 0; k < p.Name.size(); ++k)
            named = named && NameChar(p.Name[k], k == 0);
        if (!named || eq == std::string::npos) {
            errors.push_back(Error(fileName, line,
                                   QT_TRANSLATE_NOOP("Variant",
                                                     "«param»: нужно «param имя = значения», имя — "
                                                     "латинские буквы, цифры и «_»")));
            continue;
        }
        // The repeated parameter is still read, so mistakes in its values are reported as well;
        // the error alone makes the call fail.
        for (const TVariantParam& q : out)
            if (q.Name == p.Name)
                errors.push_back(
                    Error(fileName, line,
                          QT_TRANSLATE_NOOP("Variant", "параметр «%1» уже объявлен в строке %2"),
                          {p.Name, std::to_string(q.Line)}));
        std::string values = rest.substr(eq + 1);
        std::optional<std::int64_t> fallback;
        bool ok = true;
        // The default is cut off first, so that what remains is purely a range or a list.
        if (const std::size_t d = values.find(" default "); d != std::string::npos) {
            std::int64_t v = 0;
            ok = Whole(values.substr(d + 9), v);
            fallback = v;
            values = values.substr(0, d);
        }
        // The size is tested before any value is stored: 1..1000 has a difference of 999 and
        // passes, 1..1001 does not. The short-circuit order ensures that a and b were read and a
        // <= b before the unsigned cast.
        if (const std::size_t r = values.find(".."); ok && r != std::string::npos) {
            std::int64_t a = 0, b = 0;
            ok = Whole(values.substr(0, r), a) && Whole(values.substr(r + 2), b) && a <= b &&
                 std::uint64_t(b - a) < kMaxValues;
            for (std::int64_t v = a; ok && v <= b; ++v) p.Values.push_back(v);
        } else if (ok) {
            std::istringstream in(values);
            for (std::string w; ok && std::getline(in, w, ',');) {
                std::int64_t v = 0;
                // A repeated value is refused, as is one beyond the limit; the first bad item ends
                // the loop and rejects the whole declaration.
                ok = Whole(w, v) && p.Values.size() < kMaxValues &&
                     std::find(p.Values.begin(), p.Values.end(), v) == p.Values.end();
                p.Values.push_back(v);
            }
        }
        if (!ok || p.Values.empty()) {
            errors.push_back(Error(
                fileName, line,
                QT_TRANSLATE_NOOP("Variant",
                                  "«param %1»: значения — «a..b» или целые через запятую, без "
                                  "повторов, не больше 1000, и «default» — целое"),
                {p.Name}));
            continue;
        }
        // Without "default" the first value is taken, so 3..5 gives 3.
        p.Default = fallback.value_or(p.Values.front());
        if (std::find(p.Values.begin(), p.Values.end(), p.Default) == p.Values.end()) {
            errors.push_back(
                Error(fileName, line,
                      QT_TRANSLATE_NOOP("Variant",
                                        "«param %1»: значение по умолчанию %2 не из его значений"),
                      {p.Name, std::to_string(p.Default)}));
            continue;
        }
        out.push_back(std::move(p));
    }
    return errors.size() == before;
}

// Errors do not stop the expansion, apart from the size limit, so `out` is filled even on failure
// and is of use only when the result is true.
bool ExpandParameters(const std::string& text, const std::string& fileName,
                      const TParamValues& values, bool keepLines, std::string& out,
                      std::vector<TVariantError>& errors) {
    const std::size_t before = errors.size();
    const std::vector<std::string> lines = Lines(text);
    out.clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const bool last = i + 1 == lines.size();
        std::string rest;
        if (IsParamLine(line, rest)) {
            if (keepLines && !last) out += '\n';
            continue;
        }
        const std::string t = Trimmed(line);
        // Comments are copied unread, so a `${` in one is neither replaced nor an error.
        if (!t.empty() && t[0] == '#') {
            out += line;
            if (!last) out += '\n';
            continue;
        }
        std::size_t from = 0;
        // Looks for the next `${` in the source line and not in the output, so text that an
        // expression produces is never expanded again.
        for (std::size_t at = line.find("${"); at != std::string::npos;
             at = line.find("${", from)) {
            out += line.substr(from, at - from);
            const std::size_t close = line.find('}', at + 2);
            if (close == std::string::npos) {
                errors.push_back(Error(fileName, int(i + 1),
                                       QT_TRANSLATE_NOOP("Variant", "«${» без закрывающей «}»")));
                // Drops the rest of the line, since without a closing brace there is no telling
                // where the expression ends.
                from = line.size();
                break;
            }
            const std::string inside = line.substr(at + 2, close - at - 2);
            Expression x{inside, values, 0, true, false, {}, 0};
            const std::string v = x.Value();
            if (!x.Ok)
                errors.push_back(
                    !x.Unknown.empty()
                        ? Error(fileName, int(i + 1),
                                QT_TRANSLATE_NOOP("Variant", "«${%1}»: нет параметра «%2»"),
                                {inside, x.Unknown})
                    : x.Inexact
                        ? Error(fileName, int(i + 1),
                                QT_TRANSLATE_NOOP("Variant", "«${%1}»: деление не нацело"),
                                {inside})
                        : Error(fileName, int(i + 1),
                                QT_TRANSLATE_NOOP("Variant",
                                                  "«${%1}» не читается: нужны целые, параметры, "
                                                  "+ - * /, скобки, plural(n, …), choose(i, …) "
                                                  "или list(a, b)"),
                                {inside}));
            // Empty when the expression failed; the scan goes on, so further errors on the line
            // are found too.
            out += v;
            from = close + 1;
        }
        out += line.substr(std::min(from, line.size()));
        if (!last) out += '\n';
        // What the values make of a file is held to the size of a file.
        if (out.size() > 1000000) {
            errors.push_back(
                Error(fileName, int(i + 1), QT_TRANSLATE_NOOP("Variant", "файл больше 1 МБ")));
            return false;
        }
    }
    return errors.size() == before;
}

// Lines are kept, so line numbers in the result match those of the file. The errors are discarded
// and the text is returned unchanged if either step fails.
std::string PlainDefinition(const std::string& text) {
    if (!HasParameters(text)) return text;
    std::vector<TVariantParam> params;
    std::vector<TVariantError> why;
    std::string plain;
    if (!ReadParameters(text, "", params, why) ||
        !ExpandParameters(text, "", DefaultValues(params), true, plain, why))
        return text;
    return plain;
}

TParamValues DefaultValues(const std::vector<TVariantParam>& params) {
    TParamValues v;
    for (const TVariantParam& p : params) v.emplace_back(p.Name, p.Default);
    return v;
}

std::string ParametersText(const TParamValues& values, const std::string& letters) {
    std::string s;
    for (const auto& [name, v] : values) {
        if (!s.empty()) s += "; ";
        s += name + "=" + std::to_string(v);
    }
    // "ABCDEF" means that no letter moved, so it is not written. With letters but no values the
    // result has no leading "; ".
    if (!letters.empty() && letters != "ABCDEF") {
        if (!s.empty()) s += "; ";
        s += "letters=" + letters;
    }
    return s;
}

// `letters` must hold at least six characters, since F reads letters[5].
std::string RelabeledDefinition(const std::string& text, const std::string& letters) {
    const auto renamed = [&](char c) {
        return c >= 'A' && c <= 'F' ? letters[std::size_t(c - 'A')] : c;
    };
    const std::vector<std::string> lines = Lines(text);
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        const std::size_t b = line.find_first_not_of(" \t");
        // The letter must stand alone or before ' ', '.' or '=', so a longer word starting with A
        // to F is left alone. Only this one letter changes; the text and the rule after it stay as
        // written.
        if (b != std::string::npos && line[b] >= 'A' && line[b] <= 'F' &&
            (b + 1 == line.size() || line[b + 1] == ' ' || line[b + 1] == '.' ||
             line[b + 1] == '=')) {
            line[b] = renamed(line[b]);
        } else if (b != std::string::npos &&
                   (line.compare(b, 10, "inclusions") == 0 || line.compare(b, 3, "ask") == 0)) {
            const std::size_t eq = line.find('=');
            // Without '=' the loop starts at the end and changes nothing. Each character is
            // replaced once, straight from its old value, so with CAFBDE the pair "A B" becomes "C
            // A" and the new C is not renamed again.
            for (std::size_t k = eq == std::string::npos ? line.size() : eq + 1; k < line.size();
                 ++k)
                line[k] = renamed(line[k]);
        }
        out += line;
        if (i + 1 < lines.size()) out += '\n';
    }
    return out;
}
