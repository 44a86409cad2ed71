/*
 * Turns the text of a rule about the positions x1, x2, … of an outcome into a flat array of nodes,
 * then tells for a given outcome whether the rule holds. Compile gives each distinct symbol name
 * an id shared by all positions, splits the text into tokens and runs a recursive-descent parser
 * whose functions return node indices, or -1 once an error is recorded. Names and number types are
 * checked while parsing, so evaluation has no error path. Occurs walks the nodes from root_
 * through Eval, using the tables Compile filled; after a failed Compile root_ is -1 and the answer
 * is false.
 */
#include "model/eventrule.h"

#include <map>
#include <set>

namespace {

enum class Tok : std::uint8_t { End, Int, Word, Punct };

// Value is meaningful for Int alone. Text keeps the spelling, which error messages and set members
// use; it stays empty for End.
struct Token {
    Tok Kind = Tok::End;
    std::string Text;
    std::int64_t Value = 0;
};

// These characters end a word even with no blank around them: a-b becomes three tokens, so a
// symbol whose name holds one of them cannot be written in a rule.
bool IsRulePunct(char c) {
    return std::string("(){},=!<>+-*%").find(c) != std::string::npos;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The words of the language; no symbol may be spelled as one.
const std::set<std::string>& Keywords() {
    static const std::set<std::string> words{"or",    "and",         "not",     "in",
                                             "count", "sum",         "allsame", "alldiff",
                                             "run",   "alternating", "even",    "odd"};
    return words;
}

// Accepts x and one to three digits. x0 passes here and is refused by the range check in
// ParseAtom, while x1000 is an ordinary word and may name a symbol. The length limit also keeps
// std::stol within range there.
bool IsPositionWord(const std::string& w) {
    if (w.size() < 2 || w[0] != 'x') return false;
    for (std::size_t i = 1; i < w.size(); ++i)
        if (w[i] < '0' || w[i] > '9') return false;
    return w.size() <= 4;
}

}  // namespace

// Binding, loosest first: or, and, not, a single comparison or in, + and -, * and %, unary minus,
// atoms. So "not x1 = 2 and x2 = 3" reads as "(not (x1 = 2)) and (x2 = 3)". Each level calls the
// next tighter one and leaves At on the first token it did not use.
struct TEventRule::Parser {
    TEventRule& R;
    const TRuleSymbols& S;
    std::vector<Token> Toks;
    std::size_t At = 0;
    TMessage Error;
    std::map<std::string, int> NameIds;

    // Keeps the first error and ignores later ones, so callers may go on failing on the way out.
    // The false result suits the bool checks; functions that return a node write "Fail(...), -1".
    // QT_TRANSLATE_NOOP only marks the text for translation, so the template and its arguments are
    // stored apart.
    bool Fail(const char* text, std::vector<std::string> args = {}) {
        if (Error.Template.empty()) Error = {text, std::move(args)};
        return false;
    }

    bool Lex(const std::string& text) {
        std::size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (IsBlank(c)) {
                ++i;
                continue;
            }
            Token t;
            if (IsRulePunct(c)) {
                t.Kind = Tok::Punct;
                t.Text = std::string(1, c);
                // Two-character operators are joined here, so the parser compares whole tokens and
                // cannot take "<=" for "<".
                if ((c == '!' || c == '<' || c == '>' || c == '=') && i + 1 < text.size() &&
                    text[i + 1] == '=') {
                    t.Text += '=';
                    ++i;
                }
                // Both spellings of equality become one token, and the parser knows only "=".
                if (t.Text == "==") t.Text = "=";
                if (t.Text == "!")
                    return Fail(QT_TRANSLATE_NOOP("Variant", "«!» без «=»: для «не» пишите not"));
                ++i;
            } else {
                // A word runs to the next blank or punctuation byte. Those are all ASCII, so the
                // bytes of a UTF-8 symbol stay together.
                std::size_t j = i;
                while (j < text.size() && !IsBlank(text[j]) && !IsRulePunct(text[j])) ++j;
                t.Text = text.substr(i, j - i);
                i = j;
                bool digits = true;
                for (char d : t.Text) digits = digits && d >= '0' && d <= '9';
                // Fifteen digits always fit 64 bits, so std::stoll cannot throw. A word such as 2a
                // is not all digits and becomes a Word.
                if (digits && t.Text.size() <= 15) {
                    t.Kind = Tok::Int;
                    t.Value = std::stoll(t.Text);
                } else if (digits) {
                    return Fail(QT_TRANSLATE_NOOP("Variant", "слишком большое число «%1»"),
                                {t.Text});
                } else {
                    t.Kind = Tok::Word;
                }
            }
            Toks.push_back(std::move(t));
        }
        // The End token closes the list. At moves on only past a token already seen not to be End,
        // so Peek stays within Toks.
        Toks.push_back({});
        return true;
    }

    const Token& Peek() const { return Toks[At]; }
    bool IsP(const char* p) const { return Peek().Kind == Tok::Punct && Peek().Text == p; }
    bool IsW(const char* w) const { return Peek().Kind == Tok::Word && Peek().Text == w; }
    bool Expect(const char* p) {
        if (IsP(p)) {
            ++At;
            return true;
        }
        return Unexpected(p);
    }
    // End has no text to quote, hence the separate messages for a rule that breaks off.
    bool Unexpected(const char* wanted = nullptr) {
        if (Peek().Kind == Tok::End)
            return wanted ? Fail(QT_TRANSLATE_NOOP("Variant", "правило оборвано: ожидалось «%1»"),
                                 {wanted})
                          : Fail(QT_TRANSLATE_NOOP("Variant", "правило оборвано"));
        return wanted ? Fail(QT_TRANSLATE_NOOP("Variant", "«%1» там, где ожидалось «%2»"),
                             {Peek().Text, wanted})
                      : Fail(QT_TRANSLATE_NOOP("Variant", "«%1» здесь не к месту"), {Peek().Text});
    }

    // Growing nodes_ may move its elements, so a Node reference taken before a call to Add must
    // not be used after it; indices stay valid.
    int Add(Node n) {
        R.nodes_.push_back(n);
        return int(R.nodes_.size() - 1);
    }
    // Also builds the unary Not and Neg, with -1 as the right side; Eval reads only Left for
    // those.
    int Binary(Op op, int l, int r) {
        Node n;
        n.Kind = op;
        n.Left = l;
        n.Right = r;
        return Add(n);
    }

    int NameId(const std::string& name) const {
        const auto it = NameIds.find(name);
        return it == NameIds.end() ? -1 : it->second;
    }

    // A node is a number when it is not a symbol and, being a result, its
    // position's symbols are numbers.
    bool Numeric(int node) {
        // Truth values count as numbers, being 0 or 1, so (x1 = x2) + (x2 = x3) = 1 is a valid
        // rule.
        const Node& n = R.nodes_[std::size_t(node)];
        if (n.Kind == Op::Sym) return false;
        if (n.Kind == Op::Pos) return S.Positions[std::size_t(n.Value)].Numeric;
        return true;
    }
    bool NeedNumber(int node) {
        if (Numeric(node)) return true;
        const Node& n = R.nodes_[std::size_t(node)];
        if (n.Kind == Op::Pos)
            return Fail(
                QT_TRANSLATE_NOOP("Variant", "x%1 — не число: не все символы этой позиции — числа"),
                {std::to_string(n.Value + 1)});
        return Fail(QT_TRANSLATE_NOOP("Variant", "символ здесь не число"));
    }
    // For operations that read every position, where one position without numbers is enough to
    // refuse the rule. The argument is the word quoted in the message.
    bool AllNumeric(const char* what) {
        for (std::size_t p = 0; p < S.Positions.size(); ++p)
            if (!S.Positions[p].Numeric)
                return Fail(QT_TRANSLATE_NOOP("Variant", "«%1» нужны числа, а x%2 — не число"),
                            {what, std::to_string(p + 1)});
        return true;
    }

    // The loop makes the operator left-associative; ParseAnd, ParseSum and ParseProduct work the
    // same way. A negative l ends the loop and is passed up.
    int ParseOr() {
        int l = ParseAnd();
        while (l >= 0 && IsW("or")) {
            ++At;
            const int r = ParseAnd();
            if (r < 0) return -1;
            l = Binary(Op::Or, l, r);
        }
        return l;
    }
    int ParseAnd() {
        int l = ParseNot();
        while (l >= 0 && IsW("and")) {
            ++At;
            const int r = ParseNot();
            if (r < 0) return -1;
            l = Binary(Op::And, l, r);
        }
        return l;
    }
    int ParseNot() {
        if (IsW("not")) {
            ++At;
            const int x = ParseNot();
            if (x < 0) return -1;
            return Binary(Op::Not, x, -1);
        }
        return ParseCompare();
    }
    // Takes at most one comparison. In 1 < x1 < 3 the second "<" is left over and is reported by
    // Compile, or by Expect inside brackets.
    int ParseCompare() {
        const int l = ParseSum();
        if (l < 0) return -1;
        if (IsW("in")) {
            ++At;
            // Membership is looked up by the position's code, not by a computed value, so x1 + x2
            // in {3} is refused.
            if (R.nodes_[std::size_t(l)].Kind != Op::Pos)
                return Fail(QT_TRANSLATE_NOOP("Variant", "слева от in должна стоять позиция xK")),
                       -1;
            const int set = ParseSet();
            if (set < 0) return -1;
            if (!SetFitsPosition(set, int(R.nodes_[std::size_t(l)].Value))) return -1;
            Node n;
            n.Kind = Op::In;
            n.Left = l;
            n.Set = set;
            return Add(n);
        }
        static const std::pair<const char*, Op> kOps[] = {{"=", Op::Eq}, {"!=", Op::Ne},
                                                          {"<", Op::Lt}, {"<=", Op::Le},
                                                          {">", Op::Gt}, {">=", Op::Ge}};
        for (const auto& [text, op] : kOps) {
            if (!IsP(text)) continue;
            ++At;
            int r = ParseSum();
            if (r < 0) return -1;
            return Comparison(op, l, r);
        }
        return l;
    }
    // An integer that stands for a symbol: the name of one of a position
    // whose symbols are not all numbers.
    int AsSymbol(int node) {
        // Looks the number up by its decimal spelling among the names. When there is none the node
        // comes back unchanged, still an Int, and Comparison reports that the symbol does not
        // exist.
        const Node& n = R.nodes_[std::size_t(node)];
        if (n.Kind != Op::Int) return node;
        const int id = NameId(std::to_string(n.Value));
        if (id < 0) return node;
        Node s;
        s.Kind = Op::Sym;
        s.Value = id;
        return Add(s);
    }
    // Chooses between comparing names and comparing numbers. Equality of two positions or symbols
    // goes by name id. With symbols 1, 2, A at x1, the 1 in x1 = 1 is turned into a symbol; with
    // symbols 1, 2, 3 the same text compares values. Order comparisons need numbers on both sides.
    int Comparison(Op op, int l, int r) {
        const Node& a = R.nodes_[std::size_t(l)];
        const Node& b = R.nodes_[std::size_t(r)];
        const bool eq = op == Op::Eq || op == Op::Ne;
        const bool posA = a.Kind == Op::Pos, posB = b.Kind == Op::Pos;
        const bool symA = a.Kind == Op::Sym, symB = b.Kind == Op::Sym;
        bool byName = false;
        if (eq) {
            if ((posA || symA) && (posB || symB)) {
                byName = true;
            } else if (posA && b.Kind == Op::Int && !Numeric(l)) {
                r = AsSymbol(r);
                byName = true;
            } else if (posB && a.Kind == Op::Int && !Numeric(r)) {
                l = AsSymbol(l);
                byName = true;
            }
            if (byName) {
                // The nodes are looked up again because AsSymbol may have added one, which leaves
                // a and b unusable.
                const Op kl = R.nodes_[std::size_t(l)].Kind, kr = R.nodes_[std::size_t(r)].Kind;
                if ((kl != Op::Pos && kl != Op::Sym) || (kr != Op::Pos && kr != Op::Sym))
                    return Fail(QT_TRANSLATE_NOOP("Variant", "такого символа нет")), -1;
            }
        }
        if (!byName && (!NeedNumber(l) || !NeedNumber(r))) return -1;
        const int n = Binary(op, l, r);
        // Tells Eval to compare name ids here instead of evaluating both sides.
        R.nodes_[std::size_t(n)].Symbolic = byName;
        return n;
    }
    // Left-associative: 5 - 2 - 1 gives (5 - 2) - 1 = 2. Both operands must be numbers, so a
    // symbol name cannot enter arithmetic.
    int ParseSum() {
        int l = ParseProduct();
        while (l >= 0 && (IsP("+") || IsP("-"))) {
            const Op op = IsP("+") ? Op::Add : Op::Sub;
            ++At;
            const int r = ParseProduct();
            if (r < 0 || !NeedNumber(l) || !NeedNumber(r)) return -1;
            l = Binary(op, l, r);
        }
        return l;
    }
    int ParseProduct() {
        int l = ParseUnary();
        while (l >= 0 && (IsP("*") || IsP("%"))) {
            const Op op = IsP("*") ? Op::Mul : Op::Mod;
            ++At;
            const int r = ParseUnary();
            if (r < 0 || !NeedNumber(l) || !NeedNumber(r)) return -1;
            // Only a literal 0 can be refused now; a divisor that depends on the outcome is dealt
            // with in Eval.
            if (op == Op::Mod && R.nodes_[std::size_t(r)].Kind == Op::Int &&
                R.nodes_[std::size_t(r)].Value == 0)
                return Fail(QT_TRANSLATE_NOOP("Variant", "остаток от деления на 0")), -1;
            l = Binary(op, l, r);
        }
        return l;
    }
    int ParseUnary() {
        if (IsP("-")) {
            ++At;
            const int x = ParseUnary();
            if (x < 0 || !NeedNumber(x)) return -1;
            return Binary(Op::Neg, x, -1);
        }
        return ParseAtom();
    }
    // Reads a call's brackets, with At on the function's name. The set is required for count and
    // alternating and optional for run, where a negative Set means runs of equal results.
    int Call(Op op, bool withSet, bool withK) {
        ++At;
        if (!Expect("(")) return -1;
        Node n;
        n.Kind = op;
        if (withK) {
            // k must be at least 1: with 0, Eval would find a run of length 0 at any result
            // outside the set.
            if (Peek().Kind != Tok::Int || Peek().Value < 1)
                return Fail(QT_TRANSLATE_NOOP("Variant", "в run(k) k — целое число от 1")), -1;
            n.Value = Peek().Value;
            ++At;
            if (IsP(",")) {
                ++At;
                n.Set = ParseSet();
                if (n.Set < 0) return -1;
            }
        } else if (withSet) {
            n.Set = ParseSet();
            if (n.Set < 0) return -1;
        }
        if (n.Set >= 0 && !SetFitsAll(n.Set)) return -1;
        if (!Expect(")")) return -1;
        return Add(n);
    }
    int ParseAtom() {
        const Token t = Peek();
        if (t.Kind == Tok::Int) {
            ++At;
            Node n;
            n.Kind = Op::Int;
            n.Value = t.Value;
            return Add(n);
        }
        if (t.Kind == Tok::Punct && t.Text == "(") {
            ++At;
            // Brackets restart at the loosest level and add no node, so (x1) in {A} works just
            // like x1 in {A}.
            const int x = ParseOr();
            if (x < 0 || !Expect(")")) return -1;
            return x;
        }
        if (t.Kind != Tok::Word) return Unexpected(), -1;
        if (IsPositionWord(t.Text)) {
            const long k = std::stol(t.Text.substr(1));
            if (k < 1 || std::size_t(k) > S.Positions.size())
                return Fail(QT_TRANSLATE_NOOP("Variant", "нет позиции %1: у исхода их %2"),
                            {t.Text, std::to_string(S.Positions.size())}),
                       -1;
            ++At;
            Node n;
            n.Kind = Op::Pos;
            // Positions are written from 1 and stored from 0.
            n.Value = k - 1;
            return Add(n);
        }
        if (t.Text == "count") return Call(Op::Count, true, false);
        if (t.Text == "run") return Call(Op::Run, false, true);
        if (t.Text == "alternating") return Call(Op::Alternating, true, false);
        if (t.Text == "sum" || t.Text == "allsame" || t.Text == "alldiff") {
            if (t.Text == "sum" && !AllNumeric("sum")) return -1;
            ++At;
            Node n;
            n.Kind = t.Text == "sum" ? Op::Sum : t.Text == "allsame" ? Op::AllSame : Op::AllDiff;
            return Add(n);
        }
        if (Keywords().count(t.Text)) return Unexpected(), -1;
        const int id = NameId(t.Text);
        if (id < 0)
            return Fail(QT_TRANSLATE_NOOP("Variant", "неизвестный символ «%1»"), {t.Text}), -1;
        ++At;
        Node n;
        n.Kind = Op::Sym;
        n.Value = id;
        return Add(n);
    }

    // A set: which symbols of each position belong to it. Parity marks
    // where the position is numeric; a set of names takes its symbols
    // wherever they occur.
    int ParseSet() {
        // One row of flags per position, one flag per symbol, so Eval tests membership by a plain
        // lookup whichever way the set was written.
        Set set(S.Positions.size());
        for (std::size_t p = 0; p < S.Positions.size(); ++p)
            set[p].assign(S.Positions[p].Names.size(), false);
        int parity = -1;
        std::vector<std::string> names;
        if (IsW("even") || IsW("odd")) {
            parity = IsW("even") ? 0 : 1;
            ++At;
        } else if (IsP("{")) {
            ++At;
            while (!IsP("}")) {
                if (Peek().Kind == Tok::End) return Unexpected("}"), -1;
                // Commas are skipped like blanks: {A B} and {A,,B} are the same set, and {} is an
                // empty one that no result belongs to.
                if (IsP(",")) {
                    ++At;
                    continue;
                }
                if (Peek().Kind != Tok::Int && Peek().Kind != Tok::Word) return Unexpected(), -1;
                names.push_back(Peek().Text);
                ++At;
            }
            ++At;
        } else if (Peek().Kind == Tok::Int || Peek().Kind == Tok::Word) {
            if (Keywords().count(Peek().Text) || IsPositionWord(Peek().Text))
                return Unexpected(), -1;
            names.push_back(Peek().Text);
            ++At;
        } else {
            return Unexpected(), -1;
        }
        // A name need only occur at some position; where it does not occur, its flags simply stay
        // false.
        for (const std::string& name : names)
            if (NameId(name) < 0)
                return Fail(QT_TRANSLATE_NOOP("Variant", "неизвестный символ «%1»"), {name}), -1;
        for (std::size_t p = 0; p < S.Positions.size(); ++p) {
            const TRuleSymbols::Position& pos = S.Positions[p];
            for (std::size_t k = 0; k < pos.Names.size(); ++k) {
                bool in = false;
                if (parity >= 0 && pos.Numeric) {
                    // Testing the remainder against 0 rather than 1 keeps negative odd values odd:
                    // -3 % 2 is -1 in C++.
                    const std::int64_t v = pos.Values[k];
                    in = (v % 2 != 0) == (parity == 1);
                }
                for (const std::string& name : names) in = in || pos.Names[k] == name;
                set[p][k] = in;
            }
        }
        R.sets_.push_back(std::move(set));
        // Grows in step with R.sets_, so one index serves both; Compile clears sets_ before it
        // makes a parser with this list empty.
        setParity_.push_back(parity >= 0);
        return int(R.sets_.size() - 1);
    }
    std::vector<bool> setParity_;
    // For x1 in even only that position has to be numeric, whereas SetFitsAll asks it of all
    // positions, since count, run and alternating read every one.
    bool SetFitsPosition(int set, int position) {
        if (setParity_[std::size_t(set)] && !S.Positions[std::size_t(position)].Numeric)
            return Fail(QT_TRANSLATE_NOOP("Variant", "чётность у x%1, а это не число"),
                        {std::to_string(position + 1)});
        return true;
    }
    bool SetFitsAll(int set) {
        if (!setParity_[std::size_t(set)]) return true;
        return AllNumeric("even/odd");
    }
};

// Can be called again on the same object: the earlier rule is dropped first, even if the new text
// fails. On failure error is filled; on success it is left untouched.
bool TEventRule::Compile(const std::string& text, const TRuleSymbols& symbols, TMessage& error) {
    nodes_.clear();
    sets_.clear();
    nameIds_.clear();
    values_.clear();
    root_ = -1;
    // The braces fill the members in order of declaration, setParity_ last, so adding or moving a
    // member of Parser means changing this list.
    Parser p{*this, symbols, {}, 0, {}, {}, {}};
    for (const TRuleSymbols::Position& pos : symbols.Positions) {
        std::vector<int> ids;
        for (const std::string& name : pos.Names) {
            // emplace keeps the id of a name already seen. With {A, B} at x1 and {B, C} at x2 the
            // ids are A 0, B 1, C 2 and the rows are {0, 1} and {1, 2}, so B matches across
            // positions though its codes differ.
            const auto it = p.NameIds.emplace(name, int(p.NameIds.size())).first;
            ids.push_back(it->second);
        }
        nameIds_.push_back(std::move(ids));
        // Zeros keep the table's shape for a position without numbers; NeedNumber and AllNumeric
        // keep such values out of arithmetic and sums.
        values_.push_back(pos.Numeric ? pos.Values
                                      : std::vector<std::int64_t>(pos.Names.size(), 0));
    }
    // Such a symbol could not be told from the language's own word when parsing, so the rule is
    // refused before its text is read.
    for (const auto& [name, id] : p.NameIds)
        if (Keywords().count(name) || IsPositionWord(name)) {
            error = {QT_TRANSLATE_NOOP("Variant", "символ «%1» пишется как слово правил"), {name}};
            return false;
        }
    if (!p.Lex(text)) {
        error = p.Error;
        return false;
    }
    if (p.Peek().Kind == Tok::End) {
        error = {QT_TRANSLATE_NOOP("Variant", "пустое правило"), {}};
        return false;
    }
    const int root = p.ParseOr();
    // A complete rule followed by more text, such as "x1 = 1 x2", is an error too; Unexpected
    // records it and the next test picks it up.
    if (root >= 0 && p.Peek().Kind != Tok::End) p.Unexpected();
    if (root < 0 || !p.Error.Template.empty()) {
        error = p.Error;
        nodes_.clear();
        return false;
    }
    root_ = root;
    return true;
}

// The code is the symbol's index within its own position, not a name id.
bool TEventRule::Member(int set, int position, std::uint16_t code) const {
    return sets_[std::size_t(set)][std::size_t(position)][code];
}

// Computes a node for one outcome; truth values are 0 or 1. codes must hold one code per position,
// each below that position's number of symbols, as they index the tables directly.
std::int64_t TEventRule::Eval(int node, const std::uint16_t* codes) const {
    const Node& n = nodes_[std::size_t(node)];
    const int positions = int(nameIds_.size());
    switch (n.Kind) {
        case Op::Int:
            return n.Value;
        case Op::Pos:
            return values_[std::size_t(n.Value)][codes[n.Value]];
        case Op::Sym:
            return n.Value;
        case Op::Count: {
            std::int64_t c = 0;
            for (int p = 0; p < positions; ++p) c += Member(n.Set, p, codes[p]);
            return c;
        }
        case Op::Sum: {
            std::int64_t s = 0;
            for (int p = 0; p < positions; ++p) s += values_[std::size_t(p)][codes[p]];
            return s;
        }
        case Op::AllSame:
        case Op::AllDiff: {
            // Name ids are compared because equal codes may mean different symbols at different
            // positions. For alldiff every pair is checked; for allsame the break leaves only q =
            // 0, so each later position is compared with the first. With fewer than two positions
            // both hold.
            for (int p = 1; p < positions; ++p)
                for (int q = 0; q < p; ++q) {
                    const bool same =
                        nameIds_[std::size_t(p)][codes[p]] == nameIds_[std::size_t(q)][codes[q]];
                    if (n.Kind == Op::AllSame && !same) return 0;
                    if (n.Kind == Op::AllDiff && same) return 0;
                    if (n.Kind == Op::AllSame) break;  // neighbours suffice
                }
            return 1;
        }
        case Op::Run: {
            // Maximal runs: of equal results, or of results in the set.
            int length = 0;
            // The extra step at p == positions closes a run that reaches the last position. Only
            // whole runs count: for A A A, run(2) is false, and for A A B it is true.
            for (int p = 0; p <= positions; ++p) {
                bool goesOn;
                if (p == positions) {
                    goesOn = false;
                } else if (n.Set >= 0) {
                    goesOn = Member(n.Set, p, codes[p]);
                } else {
                    goesOn = p > 0 && nameIds_[std::size_t(p)][codes[p]] ==
                                          nameIds_[std::size_t(p - 1)][codes[p - 1]];
                }
                if (n.Set >= 0) {
                    if (goesOn) {
                        ++length;
                        continue;
                    }
                    if (length == n.Value) return 1;
                    // A result outside the set belongs to no run, so counting restarts from 0.
                    length = 0;
                } else {
                    if (goesOn) {
                        ++length;
                        continue;
                    }
                    if (p > 0 && length == n.Value) return 1;
                    // Without a set, the result that ends one run is itself the first of the next,
                    // so counting restarts from 1. At p = 0 there is no earlier run to test.
                    length = 1;
                }
            }
            return 0;
        }
        case Op::Alternating:
            // Neighbours must differ in belonging to the set, not in symbol: with set {A}, A B A C
            // alternates, while A B C does not, as B and C are both outside.
            for (int p = 1; p < positions; ++p)
                if (Member(n.Set, p, codes[p]) == Member(n.Set, p - 1, codes[p - 1])) return 0;
            return 1;
        case Op::In:
            // The left node is read for its position and not evaluated, since Eval would give the
            // symbol's value where its code is needed.
            return Member(n.Set, int(nodes_[std::size_t(n.Left)].Value),
                          codes[nodes_[std::size_t(n.Left)].Value]);
        case Op::Not:
            return !Eval(n.Left, codes);
        case Op::And:
            return Eval(n.Left, codes) && Eval(n.Right, codes);
        case Op::Or:
            return Eval(n.Left, codes) || Eval(n.Right, codes);
        case Op::Eq:
        case Op::Ne: {
            std::int64_t a, b;
            if (n.Symbolic) {
                // A position gives the name id of its result; a symbol node already holds its id
                // in Value.
                const auto name = [&](int k) -> std::int64_t {
                    const Node& m = nodes_[std::size_t(k)];
                    return m.Kind == Op::Pos ? nameIds_[std::size_t(m.Value)][codes[m.Value]]
                                             : m.Value;
                };
                a = name(n.Left);
                b = name(n.Right);
            } else {
                a = Eval(n.Left, codes);
                b = Eval(n.Right, codes);
            }
            // One test for both operators: for a = 3, b = 4 the left side is false, which matches
            // Ne and not Eq.
            return (a == b) == (n.Kind == Op::Eq);
        }
        case Op::Lt:
            return Eval(n.Left, codes) < Eval(n.Right, codes);
        case Op::Le:
            return Eval(n.Left, codes) <= Eval(n.Right, codes);
        case Op::Gt:
            return Eval(n.Left, codes) > Eval(n.Right, codes);
        case Op::Ge:
            return Eval(n.Left, codes) >= Eval(n.Right, codes);
        case Op::Add:
            return Eval(n.Left, codes) + Eval(n.Right, codes);
        case Op::Sub:
            return Eval(n.Left, codes) - Eval(n.Right, codes);
        case Op::Mul:
            return Eval(n.Left, codes) * Eval(n.Right, codes);
        case Op::Mod: {
            const std::int64_t d = Eval(n.Right, codes);
            // A divisor that comes out as 0 for this outcome makes the remainder 0, so the rule
            // still has a value instead of dividing by zero.
            return d == 0 ? 0 : Eval(n.Left, codes) % d;
        }
        case Op::Neg:
            return -Eval(n.Left, codes);
    }
    return 0;
}

// Any value other than 0 counts as true, so count(A) alone means "at least one A".
bool TEventRule::Occurs(const std::uint16_t* codes) const {
    return root_ >= 0 && Eval(root_, codes) != 0;
}
