// Text-to-number conversions and the exception box.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QTest>
#include <cmath>
#include <limits>

#include "platform/application.h"
#include "platform/convert.h"
#include "support/guitest.h"

namespace {

// Changes the process-wide default locale for one scope. The destructor sets the C locale, not the
// one found on entry, so after an inner guard ends, an enclosing scope is in C too. Checks outside
// a guard count on C.
struct LocaleGuard {
    explicit LocaleGuard(const QLocale& l) { QLocale::setDefault(l); }
    ~LocaleGuard() { QLocale::setDefault(QLocale::c()); }
};

}  // namespace

TEST(StrToInt, AcceptsOnlyWholeDecimalIntegersInRange) {
    // One sign, leading zeros and surrounding spaces are accepted, and both ends of the int range
    // still convert.
    const struct {
        const char* text;
        int value;
    } good[] = {{"0", 0},
                {"50", 50},
                {"-1", -1},
                {"+7", 7},
                {" 100 ", 100},
                {"007", 7},
                {"2147483647", 2147483647},
                {"-2147483648", std::numeric_limits<int>::min()}};
    for (const auto& c : good) EXPECT_EQ(StrToInt(QString::fromUtf8(c.text)), c.value) << c.text;

    // 2147483648 and -2147483649 lie one step outside int on either side. Digits of other scripts
    // are refused, and so is "1\n", although plain spaces around a number are allowed.
    const char* bad[] = {
        "",    " ",    "-",   "+",   "abc",        "1e3",         "0x10",
        "1,5", "1.5",  "12a", "--1", "2147483648", "-2147483649", "99999999999999999999",
        "١٢",  "１２", "1\n", "\t"};
    for (const char* t : bad) EXPECT_THROW(StrToInt(QString::fromUtf8(t)), EConvertError) << t;
    // The length of 3 carries the NUL into the string; without it the text would end there and
    // read as a valid "1". The literal is split because "\02" would be a single octal escape.
    EXPECT_THROW(StrToInt(QString::fromUtf8("1\0"
                                            "2",
                                            3)),
                 EConvertError);
}

TEST(StrToInt, MessageQuotesTheTextSafely) {
    try {
        StrToInt("abc");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "\"abc\" — не целое число");
    }
    try {
        // The text has 5001 characters, the last a control character. The message must cut it to
        // stay under 80 and mark the cut with an ellipsis, U+2026.
        StrToInt(QString(5000, QChar('x')) + "\x01");
        FAIL();
    } catch (const EConvertError& e) {
        const QString m = QString::fromUtf8(e.what());
        EXPECT_LT(m.size(), 80);
        EXPECT_TRUE(m.contains(QChar(0x2026)));
    }
    try {
        // Well-formed digits that do not fit an int get a message of their own, apart from the one
        // for text that is no number.
        StrToInt("99999999999");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "\"99999999999\" — число вне допустимого диапазона");
    }
}

TEST(FloatText, GeneralFormatWithFifteenDigitsAndLocaleSeparator) {
    // Fifteen significant digits, with trailing zeros dropped: 5.0 / 12 rounds to
    // 0.416666666666667, while 2 prints without a separator.
    const struct {
        double value;
        const char* c;
        const char* ru;
    } cases[] = {{0.5, "0.5", "0,5"},
                 {0.1875, "0.1875", "0,1875"},
                 {1.0 / 3, "0.333333333333333", "0,333333333333333"},
                 {2, "2", "2"},
                 {0, "0", "0"},
                 {-0.25, "-0.25", "-0,25"},
                 {123456.5, "123456.5", "123456,5"},
                 {5.0 / 12, "0.416666666666667", "0,416666666666667"}};
    for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), c.c);
    LocaleGuard ru(QLocale(QLocale::Russian, QLocale::Russia));
    for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), QString::fromUtf8(c.ru));
}

TEST(FloatText, NonFiniteValuesBecomeWords) {
    EXPECT_EQ(FloatToStr(std::numeric_limits<double>::infinity()), "бесконечность");
    EXPECT_EQ(FloatToStr(-std::numeric_limits<double>::infinity()), "-бесконечность");
    EXPECT_EQ(FloatToStr(std::nan("")), "не определено");
}

TEST(FloatText, RoundTripsThroughStrToFloatInEachLocale) {
    for (const QLocale& l : {QLocale::c(), QLocale(QLocale::Russian, QLocale::Russia)}) {
        LocaleGuard g(l);
        // All the values are below 1, so the tolerance is 1e-15 absolute. It covers what is lost
        // by printing fifteen digits.
        for (double v : {0.3125, 1.0 / 216, 5.0 / 72, 0.9375, 7.0 / 16, 1e-7})
            EXPECT_NEAR(StrToFloat(FloatToStr(v)), v, 1e-15 * std::max(1.0, v));
    }
    EXPECT_THROW(StrToFloat("abc"), EConvertError);
    EXPECT_THROW(StrToFloat(""), EConvertError);
    EXPECT_THROW(StrToFloat("0.5x"), EConvertError);
    // Too large for a double, and reported as an error rather than returned as infinity.
    EXPECT_THROW(StrToFloat("1e999"), EConvertError);
}

TEST(FloatText, FrequencyCellsHaveFiveDecimalsAndSevenCharacters) {
    EXPECT_EQ(FormatFreq(0.3), "0.30000");
    EXPECT_EQ(FormatFreq(1), "1.00000");
    EXPECT_EQ(FormatFreq(0), "0.00000");
    // The sixth decimal is rounded, not cut: 0.123456 gives 0.12346.
    EXPECT_EQ(FormatFreq(0.123456), "0.12346");
    LocaleGuard ru(QLocale(QLocale::Russian, QLocale::Russia));
    EXPECT_EQ(FormatFreq(0.3), "0,30000");
}

namespace {

// An event handler that fails. The exception leaves through the event
// delivery only: Qt's signal code is built without exception cleanups, so a
// throw through a signal would skip its guards.
class TFailingReceiver : public QObject {
  public:
    int delivered = 0;

  protected:
    // The count goes up before StrToInt throws, so delivered records the attempt even though the
    // handler never returns normally for this event.
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        ++delivered;
        StrToInt("x");
        return true;
    }
};

}  // namespace

TEST(ExceptionBox, EscapingExceptionIsShownAndTheProgramGoesOn) {
    // The record is shared by the whole program, so it is emptied before its entries are counted.
    RecordedExceptions().clear();
    TFailingReceiver receiver;
    // Posted, so that the event loop delivers it and the application's
    // last-resort catch sees the exception.
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    // Runs the event loop for 50 ms, which is when the posted event is delivered.
    QTest::qWait(50);
    ASSERT_EQ(receiver.delivered, 1);
    ASSERT_EQ(RecordedExceptions().size(), 1u);
    EXPECT_EQ(RecordedExceptions()[0], "\"x\" — не целое число");
    // The loop goes on delivering after the failure.
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QTest::qWait(50);
    EXPECT_EQ(receiver.delivered, 2);
    EXPECT_EQ(RecordedExceptions().size(), 2u);
}
