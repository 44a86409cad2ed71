#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ratcalc/rational.h"

// Where the evaluator's messages go besides standard error: a function that receives the message
// text in UTF-8, without the "error: " prefix. None by default (nullptr: no note). The windows
// install one that adds the message under the current stage of the progress tree.
using NoteSink = void (*)(const std::string& utf8);
void SetNoteSink(NoteSink sink);
NoteSink GetNoteSink();  // the sink installed now

// Writes "error: " + message + "\n" to standard error (flushed), hands the message to the note
// sink and returns 1/1, the value that replaces the construct that failed.
Rational ReportEvalError(const char* message);

// The exact value of an arithmetic expression over unsigned numbers with + - * / ^, unary minus
// and parentheses. A number is a run of digits, optionally with a decimal part after a point or a
// comma, read exactly ("0.3125" and "0,3125" are 5/16, ".5" is 1/2); a separator with no digit
// after it ("0.") is reported as an incomplete number and counts the digits before it. A text
// that goes on after a complete expression ("1/4 7", "1/4)") is reported as well, with the value
// of the expression read. The text is UTF-8; every byte from 128 to 255 counts as an invalid
// character. Errors are reported through ReportEvalError and never returned: the result is
// always a value. A null text counts as an empty one and gives 0/1.
Rational EvaluateExpression(const char* text);
// The same for a text of known length, read whole: a NUL byte in it is one more invalid
// character, not the end. A field may hold a pasted NUL, and the student must be told of it
// rather than see the rest of the text silently dropped.
Rational EvaluateExpression(std::string_view text);

// The value of a text and the notes its evaluation gave, in order, without the note sink and
// without standard error: for the fields that evaluate as the student types, which show the notes
// at the field instead of filing them anywhere. A text with any note is not read whole, and an
// answer field does not judge it.
struct EvalResult {
    Rational Value;
    std::vector<std::string> Notes;
};
EvalResult EvaluateWithNotes(std::string_view text);

// The bounds that keep any typed text from freezing the window. Past a bound the evaluator
// reports one message, the construct takes the value 1 and the rest of the text is ignored;
// no further message is reported for that evaluation.
inline constexpr int EvalMaxDepth = 200;    // nested '(' , chained unary '-' and '^'
inline constexpr int EvalMaxDigits = 2000;  // digits of a numerator or a denominator
// Limb operations (of 32-bit limbs) per evaluation, estimated before each operation: a few
// milliseconds of work at the most, enough for a sum of ninety terms 7^1000/3^2000.
inline constexpr double EvalMaxWork = 1.05e7;

inline constexpr const char* EvalMsgInvalidChars = "неверные символы";
inline constexpr const char* EvalMsgParenExpected = ")ожидалась";
inline constexpr const char* EvalMsgNumberExpected = "ожидалось число";
inline constexpr const char* EvalMsgDivisionByZero = "деление на ноль";
inline constexpr const char* EvalMsgRationalPower = "Рациональные степени не поддерживаются";
inline constexpr const char* EvalMsgTooDeep = "слишком глубокая вложенность";
inline constexpr const char* EvalMsgTooBig = "слишком большое число";
inline constexpr const char* EvalMsgTooComplex = "слишком сложное выражение";
inline constexpr const char* EvalMsgIncompleteDecimal = "неполное десятичное число";
inline constexpr const char* EvalMsgTrailing = "лишние символы после выражения";

// Every message above, for the windows that translate them.
inline constexpr const char* EvalMessages[] = {
    EvalMsgInvalidChars,      EvalMsgParenExpected, EvalMsgNumberExpected, EvalMsgDivisionByZero,
    EvalMsgRationalPower,     EvalMsgTooDeep,       EvalMsgTooBig,         EvalMsgTooComplex,
    EvalMsgIncompleteDecimal, EvalMsgTrailing,
};
