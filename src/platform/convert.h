#pragma once
// Conversions between the texts a student types and numbers. They are strict:
// a text that is not wholly a number raises EConvertError, whose message is
// shown in the application's exception box.

#include <QString>
#include <stdexcept>

class EConvertError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A decimal integer in the 32-bit range: optional blanks around it, an
// optional sign, digits only. Anything else ("1e3", "0x10", "1,5", an empty
// text) raises EConvertError.
int StrToInt(const QString& text);

// A decimal number written with the user's decimal separator (the point is
// accepted as well), optionally with an exponent.
double StrToFloat(const QString& text);

// General format, up to 15 significant digits, the user's decimal separator,
// no digit grouping: 0.5, 0.1875, 0.333333333333333, 2. Values that are not
// finite become words a student can read.
QString FloatToStr(double value);

// Fixed notation with five decimals, at least seven characters wide (the
// frequency tables), with the user's decimal separator.
QString FormatFreq(double value);

// A typed text made safe to quote in a message: control characters shown as
// '?', and long texts cut with an ellipsis.
QString QuoteForMessage(const QString& text, int maxLength = 40);
