// The fonts of the lab report, read back from the PDF with poppler's
// pdffonts. Run once with the system's font configuration and once with one
// that prefers other fonts for every generic family and for the families
// rich text asks for by default (tests/CMakeLists.txt): the report is in
// DejaVu Sans and DejaVu Sans Mono either way.
#include <QFontDatabase>
#include <QFontInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "shell/report.h"
#include "shell/reportfonts.h"
#include "support/guitest.h"

namespace {

struct PdfFont {
    QString name;  // without the subset's prefix
    bool embedded = false;
};

QList<PdfFont> FontsOf(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {pdf});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    QList<PdfFont> fonts;
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
    for (const QString& line : lines.mid(2)) {
        const QStringList cols = line.split(' ', Qt::SkipEmptyParts);
        if (cols.size() < 7) continue;
        // name type [type] encoding emb sub uni object ID: emb is 5th from the end.
        PdfFont f;
        f.name = cols[0];
        f.name.remove(QRegularExpression(QStringLiteral("^[A-Z]{6}\\+")));
        f.embedded = cols[cols.size() - 5] == QLatin1String("yes");
        fonts << f;
    }
    return fonts;
}

// A report whose stage part holds each kind of text rich text sets in its
// own font by default, plain, bold and oblique.
ReportContent ContentWith(const QString& html) {
    ReportContent c;
    c.student = QStringLiteral("Сидоров Иван");
    c.group = QStringLiteral("М-11");
    c.made = QDateTime(QDate(2026, 12, 22), QTime(10, 0));
    c.variant = 3;
    c.problem = QStringLiteral("Бросают игральную кость.");
    c.stages[0].reached = true;
    c.stages[0].notes << QStringLiteral("Ответ 1/6 верен.");
    c.stages[0].html = html;
    return c;
}

struct Case {
    const char* what;
    const char* html;
    QSet<QString> expected;  // the faces besides the body's DejaVuSans and DejaVuSans-Bold
};

class ReportFonts : public FormsTest {};

TEST_F(ReportFonts, TheTwoFamiliesComeFromTheirFiles) {
    ASSERT_TRUE(LoadReportFonts());
    // Asked for by name, the database gives these families, not a
    // substitute the system's configuration prefers.
    for (const QString& family : {kReportSans, kReportMono}) {
        EXPECT_EQ(QFontInfo(QFont(family)).family(), family);
        QFont bold(family);
        bold.setBold(true);
        bold.setItalic(true);
        EXPECT_EQ(QFontInfo(bold).family(), family);
    }
}

TEST_F(ReportFonts, EveryTextOfTheReportIsInDejaVu) {
    const Case cases[] = {
        {"code", "<p>Введено: <code>1/6 + 1/3</code></p>", {"DejaVuSansMono"}},
        {"pre", "<pre>P(A) = 1/2</pre>", {"DejaVuSansMono"}},
        {"tt, kbd and samp", "<p><tt>a</tt> <kbd>b</kbd> <samp>c</samp></p>", {"DejaVuSansMono"}},
        {"bold code", "<p><code><b>5/36</b></code></p>", {"DejaVuSansMono-Bold"}},
        {"oblique code", "<p><code><i>5/36</i></code></p>", {"DejaVuSansMono-Oblique"}},
        {"oblique text", "<p><i>курсив</i></p>", {"DejaVuSans-Oblique"}},
        {"bold oblique text", "<p><b><i>оба</i></b></p>", {"DejaVuSans-BoldOblique"}},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const QString pdf = dir.filePath(QString::fromLatin1(k.what) + QStringLiteral(".pdf"));
        QString error;
        ASSERT_TRUE(WriteReportPdf(ContentWith(QString::fromUtf8(k.html)), pdf, &error))
            << qPrintable(error);
        QSet<QString> names;
        for (const PdfFont& f : FontsOf(pdf)) {
            EXPECT_TRUE(f.embedded) << "not embedded: " << qPrintable(f.name);
            names << f.name;
        }
        // The report's own text (its headings bold, the stages not begun
        // oblique) and the faces of this case; no other font.
        QSet<QString> expected = k.expected;
        expected << QStringLiteral("DejaVuSans") << QStringLiteral("DejaVuSans-Bold")
                 << QStringLiteral("DejaVuSans-Oblique");
        QStringList got = names.values(), want = expected.values();
        got.sort();
        want.sort();
        EXPECT_EQ(got.join(", "), want.join(", "));
    }
}

}  // namespace
