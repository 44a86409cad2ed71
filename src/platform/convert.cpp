/*
 * Turns typed text into numbers and numbers into text, with the user's decimal separator on both
 * sides. The readers trim blanks, check the characters one by one and throw EConvertError with the
 * text quoted when something does not fit. The writers format with std::to_chars, which knows no
 * locale, and put the separator in afterwards. Nothing is kept between calls.
 */
#include "platform/convert.h"

#include <QCoreApplication>
#include <QLocale>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

QChar DecimalPoint() {
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QChar('.') : point.at(0);
}

std::string ToUtf8(const QString& s) {
    return s.toStdString();
}

// `what` is a source text marked at the throwing line and looked up only here. Both parts go into
// a single arg call, so a "%2" typed by the student stays as typed.
QString Message(const QString& text, const char* what) {
    return QCoreApplication::translate("Convert", "\"%1\" — %2")
        .arg(QuoteForMessage(text), QCoreApplication::translate("Convert", what));
}

// Only space and tab: a line break or a no-break space is left in place, and the readers refuse
// it.
bool IsBlank(QChar c) {
    return c == ' ' || c == '\t';
}

QString TrimBlanks(const QString& text) {
    qsizetype from = 0, to = text.size();
    while (from < to && IsBlank(text.at(from))) ++from;
    while (to > from && IsBlank(text.at(to - 1))) --to;
    return text.mid(from, to - from);
}

}  // namespace

QString QuoteForMessage(const QString& text, int maxLength) {
    QString shown;
    // The limit counts UTF-16 units. With the default of 40, a text of 41 shows its first 40 and
    // the ellipsis.
    const qsizetype n = std::min<qsizetype>(text.size(), maxLength);
    shown.reserve(n + 1);
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        shown.append(c.isPrint() || c == ' ' ? c : QChar('?'));
    }
    if (text.size() > maxLength) shown.append(QChar(0x2026));
    return shown;
}

int StrToInt(const QString& text) {
    const QString t = TrimBlanks(text);
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == '+' || t.at(i) == '-')) {
        negative = t.at(i) == '-';
        ++i;
    }
    // Catches an empty text, one of blanks only, and a sign standing alone.
    if (i == t.size())
        throw EConvertError(ToUtf8(Message(text, QT_TRANSLATE_NOOP("Convert", "не целое число"))));
    long long value = 0;
    bool tooBig = false;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // Only ASCII digits: digits of other scripts are not what a size cell means.
        if (c < QChar('0') || c > QChar('9'))
            throw EConvertError(
                ToUtf8(Message(text, QT_TRANSLATE_NOOP("Convert", "не целое число"))));
        // Adding stops once the bound is passed, so `value` cannot overflow however long the text
        // is. The loop still checks the rest: "99999999999x" is reported as no integer, not as out
        // of range.
        if (!tooBig) {
            value = value * 10 + (c.unicode() - '0');
            // The bound is the magnitude of the least int, as the sign is applied later:
            // "-2147483648" is accepted, while "2147483648" fails the range check below.
            if (value > 2147483648LL) tooBig = true;
        }
    }
    if (negative) value = -value;
    if (tooBig || value > std::numeric_limits<int>::max() ||
        value < std::numeric_limits<int>::min())
        throw EConvertError(
            ToUtf8(Message(text, QT_TRANSLATE_NOOP("Convert", "число вне допустимого диапазона"))));
    return static_cast<int>(value);
}

double StrToFloat(const QString& text) {
    const QString t = TrimBlanks(text);
    const QChar point = DecimalPoint();
    std::string ascii;
    ascii.reserve(t.size());
    for (QChar c : t) {
        // Where the separator is a comma, "1,5" and "1.5" both become "1.5".
        if (c == point || c == '.') {
            ascii.push_back('.');
        } else if ((c >= QChar('0') && c <= QChar('9')) || c == '+' || c == '-' || c == 'e' ||
                   c == 'E') {
            ascii.push_back(static_cast<char>(c.unicode()));
        } else {
            throw EConvertError(ToUtf8(Message(text, QT_TRANSLATE_NOOP("Convert", "не число"))));
        }
    }
    if (ascii.empty())
        throw EConvertError(ToUtf8(Message(text, QT_TRANSLATE_NOOP("Convert", "не число"))));
    // from_chars does not take a leading '+', and is independent of the C locale.
    const char* first = ascii.data();
    const char* last = first + ascii.size();
    if (*first == '+') ++first;
    double v = 0;
    const auto [end, ec] = std::from_chars(first, last, v, std::chars_format::general);
    // from_chars stops at the first character it cannot use, so "1.2.3" and "1e" leave a rest and
    // fail here; "1e999" fails as out of range.
    if (ec != std::errc() || end != last || !std::isfinite(v))
        throw EConvertError(ToUtf8(Message(text, QT_TRANSLATE_NOOP("Convert", "не число"))));
    return v;
}

QString FloatToStr(double value) {
    if (std::isnan(value)) return QCoreApplication::translate("Convert", "не определено");
    if (std::isinf(value))
        return value > 0 ? QCoreApplication::translate("Convert", "бесконечность")
                         : QCoreApplication::translate("Convert", "-бесконечность");
    char buf[64];
    // Fifteen digits hide the binary rounding: 0.1 + 0.2 gives 0.3.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    QString s = QString::fromLatin1(buf, res.ptr - buf);
    s.replace(QChar('.'), DecimalPoint());
    return s;
}

QString FormatFreq(double value) {
    // Room for the largest double in fixed notation: a sign, 309 digits, the point and five
    // decimals.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 5);
    QString s = QString::fromLatin1(buf, res.ptr - buf);
    s.replace(QChar('.'), DecimalPoint());
    // 0.5 fills the seven characters as 0.50000; a longer number is not cut, so 12.5 takes eight.
    return s.rightJustified(7, QChar(' '));
}
