// The report lays out a line of any length: a line without a space, as long
// as the session file may hold, is wrapped onto the pages whole, every
// character in its place (read back with poppler's pdftotext).
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <vector>

#include "shell/report.h"
#include "support/guitest.h"

namespace {

QString Tool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(120000)) << qPrintable(program);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A line of `length` characters drawn from a set no other text of the
// report uses, in a sequence that does not repeat with the line's width.
QString LongLine(qsizetype length, const QString& alphabet) {
    QString line;
    line.reserve(length);
    std::uint32_t state = 12345;
    for (qsizetype i = 0; i < length; ++i) {
        state = state * 1664525u + 1013904223u;
        line += alphabet[qsizetype(state >> 16) % alphabet.size()];
    }
    return line;
}

ReportContent ContentWith(const QString& note, const QString& html) {
    ReportContent c;
    c.student = QStringLiteral("Сидоров Иван");
    c.made = QDateTime(QDate(2026, 12, 22), QTime(10, 0));
    c.variant = 3;
    c.problem = QStringLiteral("Бросают игральную кость.");
    c.stages[0].reached = true;
    c.stages[0].notes << QStringLiteral("Ответ введён:") << note;
    c.stages[0].html = html;
    return c;
}

struct Word {
    double yMin, yMax;
    QString text;
};

// The characters of `alphabet` that a reader sees in the PDF, in their
// order: the words inside each page's text area, below the top margin and
// above the footer's rule. (The layout also draws the lines next to a page
// where they meet its edge, clipped away: text of the PDF, but not on the
// page to read.)
QString Seen(const QString& pdf, const QString& alphabet) {
    const QString boxes = Tool("pdftotext", {"-bbox", pdf, "-"});
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"[\\d.]+\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    const double top = 15 * 72 / 25.4;
    QString seen;
    for (const QString& page : boxes.split(QStringLiteral("<page "), Qt::SkipEmptyParts)) {
        std::vector<Word> words;
        for (auto it = word.globalMatch(page); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            words.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
        }
        if (words.empty()) continue;
        // The footer is the lowest line; its rule half a line above it.
        double footerTop = 0, footerBottom = 0;
        for (const Word& w : words)
            if (w.yMin > footerTop) footerTop = w.yMin, footerBottom = w.yMax;
        const double rule = footerTop - (footerBottom - footerTop) / 2;
        for (const Word& w : words) {
            if (w.yMax <= top || w.yMax > rule) continue;
            for (QChar ch : w.text)
                if (alphabet.contains(ch)) seen += ch;
        }
    }
    return seen;
}

struct Case {
    const char* what;
    qsizetype length;
    const char* alphabet;
    bool inHtml;  // in the stage's own part, inside <code>, rather than a note
};

class ReportLayout : public FormsTest {};

TEST_F(ReportLayout, ALongLineIsWrappedWhole) {
    const Case cases[] = {
        {"a line just longer than a text line", 300, "xyzqw", false},
        {"signs of a long answer", 20000, "xyzqw/+=", false},
        {"typed code in the stage's part", 50000, "xyzqw", true},
        {"a mebibyte in a note", 1 << 20, "xyzqw", false},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const QString alphabet = QString::fromLatin1(k.alphabet);
        const QString line = LongLine(k.length, alphabet);
        const ReportContent c =
            k.inHtml ? ContentWith(QStringLiteral("—"),
                                   QStringLiteral("<p><code>%1</code></p>").arg(line))
                     : ContentWith(line, QString());
        const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
        QString error;
        ASSERT_TRUE(WriteReportPdf(c, pdf, &error)) << qPrintable(error);

        // Every character once, in order: none lost at a line's or a page's
        // end, none drawn twice.
        const QString kept = Seen(pdf, alphabet);
        EXPECT_EQ(kept.size(), line.size());
        EXPECT_TRUE(kept == line)
            << "the text differs from character "
            << std::mismatch(kept.begin(), kept.end(), line.begin(), line.end()).first -
                   kept.begin();

        // Wrapped within the page: no word of the first page reaches past
        // the right margin (15 mm, in points, with half a point for rounding).
        const QString boxes = Tool("pdftotext", {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
        const QRegularExpression right(QStringLiteral("xMax=\"([\\d.]+)\""));
        int words = 0;
        for (auto it = right.globalMatch(boxes); it.hasNext(); ++words)
            EXPECT_LE(it.next().captured(1).toDouble(), (210 - 15) * 72 / 25.4 + 0.5);
        EXPECT_GT(words, 0);
    }
}

}  // namespace
