#pragma once
// The rule of an event: a small expression over one outcome of the sample
// space, compiled once and evaluated for every outcome.
//
//     rule    := or
//     or      := and ("or" and)*
//     and     := not ("and" not)*
//     not     := "not" not | compare
//     compare := sum [("=" | "!=" | "<" | "<=" | ">" | ">=") sum | "in" set]
//     sum     := product (("+" | "-") product)*
//     product := unary (("*" | "%") unary)*
//     unary   := "-" unary | atom
//     atom    := integer | symbol | xK | "(" rule ")"
//              | "count" "(" set ")" | "sum" | "allsame" | "alldiff"
//              | "run" "(" k ["," set] ")" | "alternating" "(" set ")"
//     set     := symbol | integer | "even" | "odd" | "{" (symbol | integer)* "}"
//
// xK is the result at position K (1 = the first); a comparison is 1 when it
// holds and 0 when not, so that "(x1 = 1) + (x4 = 1) = 1" says "exactly one
// of the two". Two results, or a result and a symbol, are equal when they
// are the same symbol; a result is a number only where every symbol of its
// position is a whole number ("1..6", "{1, 2, 11, 22}"), and only numbers
// take <, +, sum, even and odd. "run(k)" holds when some maximal run of
// equal results has exactly k of them ("run(k, set)": of results in the
// set); "alternating(set)" when neighbours are never both in the set or both
// out of it.
//
// Standard C++ only.

#include <cstdint>
#include <string>
#include <vector>

#include "model/message.h"

// What the rules may name: each position's symbols, by name and, where
// every symbol of the position is a whole number, by value.
struct TRuleSymbols {
    struct Position {
        std::vector<std::string> Names;
        bool Numeric = false;
        std::vector<std::int64_t> Values;  // when Numeric
    };
    std::vector<Position> Positions;
};

class TEventRule {
  public:
    // Compiles `text`; on an error returns false and says why in `error`.
    bool Compile(const std::string& text, const TRuleSymbols& symbols, TMessage& error);
    // Whether the event occurs in the outcome whose results are `codes`
    // (the index of each position's symbol).
    bool Occurs(const std::uint16_t* codes) const;

  private:
    enum class Op : std::uint8_t {
        Int,
        Pos,  // value: the symbol's number; name: its id
        Sym,  // a symbol by name
        Count,
        Sum,
        AllSame,
        AllDiff,
        Run,
        Alternating,
        In,
        Not,
        And,
        Or,
        Eq,
        Ne,
        Lt,
        Le,
        Gt,
        Ge,
        Add,
        Sub,
        Mul,
        Mod,
        Neg,
    };
    struct Node {
        Op Kind = Op::Int;
        std::int64_t Value = 0;  // Int; Pos: the position; Run: k; In, Count...: the set
        int Left = -1;
        int Right = -1;
        int Set = -1;
        bool Symbolic = false;  // compares by name (a result or a symbol)
    };
    // For each position, for each of its symbols: whether it is in the set.
    using Set = std::vector<std::vector<bool>>;
    struct Parser;

    std::int64_t Eval(int node, const std::uint16_t* codes) const;
    bool Member(int set, int position, std::uint16_t code) const;

    std::vector<Node> nodes_;
    std::vector<Set> sets_;
    // Per position, per symbol: the name's id and the number.
    std::vector<std::vector<int>> nameIds_;
    std::vector<std::vector<std::int64_t>> values_;
    int root_ = -1;
};
