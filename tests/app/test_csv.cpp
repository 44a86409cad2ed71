// Tables as spreadsheets save them: encodings, separators, formula-looking
// cells written safe and read back as they were.
#include <gtest/gtest.h>

#include <QStringEncoder>

#include "app/csv.h"

namespace {

QByteArray Utf16Le(const QString& text) {
    // The byte-order mark has to be asked for: by default the encoder writes none, and the bytes
    // would then start with the text itself.
    QStringEncoder encode(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encode(text);
}

}  // namespace

TEST(Csv, ListsAreReadInTheEncodingsAndSeparatorsSpreadsheetsSave) {
    const struct {
        const char* what;
        QByteArray bytes;
        const char* encoding;
        QChar separator;
    } cases[] = {
        {"UTF-8", QByteArray("name,group\nЁлкин Ё.,ПМ-21\n"), "UTF-8", QChar(',')},
        {"UTF-8 with its mark", QByteArray("\xEF\xBB\xBFname;group\r\nЁлкин Ё.;ПМ-21\r\n"), "UTF-8",
         QChar(';')},
        {"UTF-16 with tabs", Utf16Le(QStringLiteral("name\tgroup\nЁлкин Ё.\tПМ-21\n")), "UTF-16",
         QChar('\t')},
        // "Ёлкин Ё.;ПМ-21" in Windows-1251.
        {"cp1251", QByteArray("name;group\n\xA8\xEB\xEA\xE8\xED \xA8.;\xCF\xCC-21\n"), "cp1251",
         QChar(';')},
    };
    for (const auto& c : cases) {
        TCsvFormat format;
        QString error;
        const std::optional<TCsvTable> t = ParseCsvBytes(c.bytes, &error, &format);
        // Stops the test here on a failed parse, since the lines below dereference t.
        ASSERT_TRUE(t.has_value()) << c.what << qPrintable(error);
        EXPECT_EQ(format.Encoding, c.encoding) << c.what;
        EXPECT_EQ(format.Separator, c.separator) << c.what;
        EXPECT_EQ(t->Header, (QStringList{"name", "group"})) << c.what;
        ASSERT_EQ(t->Rows.size(), 1u) << c.what;
        EXPECT_EQ(t->Rows[0], (QStringList{"Ёлкин Ё.", "ПМ-21"})) << c.what;
    }
    // Bytes that are no character of cp1251 either are refused, never garbled.
    QString error;
    // 0x98 is also a UTF-8 continuation byte with no lead byte before it, so the text fails as
    // UTF-8 too.
    EXPECT_FALSE(ParseCsvBytes(QByteArray("name\n\x98\n"), &error));
    EXPECT_TRUE(error.contains("cp1251")) << qPrintable(error);
    // A separator inside quotes is not the header's.
    EXPECT_EQ(DetectSeparator("\"a;b;c\",d\n"), QChar(','));
    // Only the header line may count: it has two semicolons to one comma, but over both lines the
    // commas would win, five to two.
    EXPECT_EQ(DetectSeparator("a;b,c;d\n1,2,3,4,5\n"), QChar(';'));
}

TEST(Csv, ACellThatLooksLikeAFormulaIsWrittenSafeAndReadBackAsItWas) {
    const QStringList cells{"=HYPERLINK(\"x\")", "+7", "-1", "@SUM(A1)", "\tx", "Иванов", "a=b",
                            "'quoted",           ""};
    for (const QString& c : cells) {
        const QString safe = SafeCsvField(c);
        // The empty cell is ruled out first, because c[0] needs at least one character.
        const bool formula = !c.isEmpty() && QString("=+-@\t").contains(c[0]);
        EXPECT_EQ(safe, formula ? "'" + c : c) << qPrintable(c);
    }
    const QString line = CsvLine(cells);
    // The apostrophe goes in before the CSV quoting, so it stands inside the outer quotes, and the
    // quotes around x are doubled.
    EXPECT_TRUE(line.startsWith("\"'=HYPERLINK(\"\"x\"\")\",'+7,'-1,")) << qPrintable(line);
    const std::optional<TCsvTable> back = ParseCsv(line + line);
    ASSERT_TRUE(back.has_value());
    // "'quoted" must keep its apostrophe while "'+7" loses the added one, so reading may strip it
    // only before a formula character.
    EXPECT_EQ(back->Header, cells);
}
