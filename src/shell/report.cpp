#include "shell/report.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextObjectInterface>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "model/experiment.h"
#include "platform/designfont.h"
#include "platform/language.h"
#include "platform/layoutmetrics.h"
#include "platform/wholefile.h"
#include "shell/experimenttext.h"
#include "shell/pdfrecord.h"
#include "shell/reportfonts.h"
#include "shell/session.h"
#include "shell/stagelist.h"
#include "stagekit/dlgframe.h"
#include "stagekit/worktext.h"

#ifndef PROBLAB_VERSION
#define PROBLAB_VERSION "0"
#endif

namespace {

// The report's pages are laid out at this resolution: fine enough for
// text placed to a tenth of a millimetre, while sizes given in pixels by the
// stages' rich text stay readable.
constexpr int kReportDpi = 300;
// Margins of the A4 page, in millimetres: room on the left for a binder.
constexpr double kMarginLeftMm = 20, kMarginOtherMm = 15;
constexpr qreal kBodyPoints = 10, kFooterPoints = 8;
// A chart takes the text's width and this share of it in height.
constexpr qreal kChartAspect = 0.55;
// The longest name and group the dialog takes; the session file keeps no longer.
constexpr int kLongestName = 200;

constexpr int kChartObject = QTextFormat::UserObject + 1;
constexpr int kChartStage = QTextFormat::UserProperty + 1;
constexpr int kChartSize = QTextFormat::UserProperty + 2;
// Stands in the laid-out text where chart n goes; taken out of every text
// that comes from outside, so that nothing typed can pose as one.
constexpr char16_t kChartMarkBase = 0xE000;

// The texts of this unit, for Qt's translation tools.
struct ReportText {
    Q_DECLARE_TR_FUNCTIONS(ReportText)
};

QFont ReportFont(qreal points) {
    LoadReportFonts();
    QFont f(kReportSans);
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    // No ligatures: a text extracted from the PDF reads "finished", not
    // "ﬁnished", and a search for a word finds it. Shaping leaves them out
    // under any letter spacing other than none (one the layout does not
    // round to none).
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.02);
    return f;
}

QString WithoutMarks(QString text) {
    text.removeIf(
        [](QChar c) { return c.unicode() >= kChartMarkBase && c.unicode() < kChartMarkBase + 8; });
    return text;
}

QString Esc(const QString& text) {
    return WithoutMarks(text).toHtmlEscaped();
}

// A run of characters without a space longer than a line can hold is broken
// anywhere; the layout looks for such a break in the whole run again for
// every line, so a long one costs the square of its length. A break
// opportunity (a zero-width space) after every kRunChunk characters of such a
// run keeps the cost of each line to its own length, and a line ends at most
// that many characters short of its width. Shorter runs, every word
// of a text, are left as they are.
constexpr qsizetype kLongRun = 200;
constexpr qsizetype kRunChunk = 8;

bool IsInlineTag(QStringView name) {
    static const char* const inlineTags[] = {"b",    "i",    "u",    "s",   "em",    "strong",
                                             "span", "code", "tt",   "kbd", "samp",  "sub",
                                             "sup",  "a",    "font", "big", "small", "nobr"};
    for (const char* tag : inlineTags)
        if (name.compare(QLatin1String(tag), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// The rich text with break opportunities in its long runs: outside tags,
// never inside an entity (&amp; is one character), a run going on through
// inline tags and ending at white space or any other tag.
QString WithBreakableRuns(const QString& html) {
    const QChar kBreak(0x200B);
    QString out;
    std::vector<qsizetype> breaks;  // positions in `html` after which a break goes
    qsizetype runLength = 0;
    std::vector<qsizetype> units;  // the end of each character of the run
    auto endRun = [&] {
        if (runLength > kLongRun)
            for (qsizetype u = kRunChunk; u < runLength; u += kRunChunk)
                breaks.push_back(units[std::size_t(u - 1)]);
        runLength = 0;
        units.clear();
    };
    const qsizetype n = html.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = html[i];
        if (c == QLatin1Char('<')) {
            const qsizetype close = html.indexOf(QLatin1Char('>'), i);
            const qsizetype end = close < 0 ? n : close + 1;
            qsizetype nameStart = i + 1;
            if (nameStart < end && html[nameStart] == QLatin1Char('/')) ++nameStart;
            qsizetype nameEnd = nameStart;
            while (nameEnd < end && html[nameEnd].isLetterOrNumber()) ++nameEnd;
            if (!IsInlineTag(QStringView(html).mid(nameStart, nameEnd - nameStart))) endRun();
            i = end;
            continue;
        }
        if (c.isSpace() || c == kBreak) {
            endRun();
            ++i;
            continue;
        }
        qsizetype next = i + 1;
        if (c == QLatin1Char('&')) {
            const qsizetype semi = html.indexOf(QLatin1Char(';'), i);
            if (semi > i && semi - i <= 10) next = semi + 1;
        } else if (c.isHighSurrogate() && next < n && html[next].isLowSurrogate()) {
            ++next;
        }
        ++runLength;
        units.push_back(next);
        i = next;
    }
    endRun();
    if (breaks.empty()) return html;
    out.reserve(n + qsizetype(breaks.size()));
    qsizetype from = 0;
    for (qsizetype at : breaks) {
        out += QStringView(html).mid(from, at - from);
        out += kBreak;
        from = at;
    }
    out += QStringView(html).mid(from);
    return out;
}

QString TasksText(int n) {
    // Whole phrases, so that each language puts the count where it belongs.
    return Plural(n, ReportText::tr("выполнено %1 задание из 4"),
                  ReportText::tr("выполнено %1 задания из 4"),
                  ReportText::tr("выполнено %1 заданий из 4"))
        .arg(n);
}

QString StatusText(const ReportContent& c) {
    return c.finished ? ReportText::tr("Работа выполнена успешно!")
                      : ReportText::tr("работа не завершена (%1)").arg(TasksText(c.tasksDone));
}

// Draws the stages' charts where the text holds their marks, with the stage's
// own vector drawing on the report's painter.
class ChartObjects : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
  public:
    explicit ChartObjects(const ReportContent& c) : content_(c) {}
    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat& format) override {
        return format.property(kChartSize).toSizeF();
    }
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                    const QTextFormat& format) override {
        const int stage = format.property(kChartStage).toInt();
        if (!IsStage(stage) || !content_.stages[std::size_t(stage)].chart) return;
        // The layout hands over every object of a paragraph that reaches into
        // the page, also one it moved on to the next page. Drawn there, even
        // clipped away, its labels would still be text of this page, under
        // the footer.
        if (!page_.contains(rect)) return;
        painter->save();
        painter->setClipRect(rect, Qt::IntersectClip);
        content_.stages[std::size_t(stage)].chart->RenderChart(*painter, rect);
        painter->restore();
    }
    // The part of the document on the page being painted.
    void SetPage(const QRectF& page) { page_ = page; }

  private:
    const ReportContent& content_;
    QRectF page_;
};

QString Row(const QString& name, const QString& value) {
    return QStringLiteral("<tr><td>%1</td><td><b>%2</b></td></tr>").arg(name, value);
}

QString DocumentHtml(const ReportContent& c) {
    QString h;
    h += QStringLiteral("<h1>%1</h1>").arg(ProgramTitle().toHtmlEscaped());
    h += QStringLiteral("<p style=\"font-size:13pt\">%1</p>")
             .arg(ReportText::tr("Лабораторная работа по теории вероятностей"));
    h += QStringLiteral("<table cellpadding=\"2\" cellspacing=\"0\">");
    h += Row(ReportText::tr("Студент:"),
             c.student.isEmpty() ? ReportText::tr("не указан") : Esc(c.student));
    h += Row(ReportText::tr("Группа:"),
             c.group.isEmpty() ? ReportText::tr("не указана") : Esc(c.group));
    h += Row(ReportText::tr("Дата отчёта:"),
             QLocale().toString(c.made, QStringLiteral("dd.MM.yyyy HH:mm")).toHtmlEscaped());
    h += Row(ReportText::tr("Вариант:"), QString::number(c.variant));
    if (!c.assignment.isEmpty()) h += Row(ReportText::tr("Назначение:"), Esc(c.assignment));
    h += Row(ReportText::tr("Итог:"), StatusText(c).toHtmlEscaped());
    h += Row(ReportText::tr("Начальное состояние генератора:"), QString::number(c.seed));
    h += QStringLiteral("</table>");

    h += QStringLiteral("<h2>%1</h2><p>%2</p>")
             .arg(ReportText::tr("Условие задачи"),
                  Esc(c.problem).replace(QChar('\n'), QStringLiteral("<br/>")));

    for (int s = 0; s < kStageCount; ++s) {
        const ReportStage& st = c.stages[std::size_t(s)];
        if (s == FirstStageOf(TaskOf(s)))
            h += QStringLiteral("<h2>%1</h2><p>%2</p>")
                     .arg(Esc(st.task), ReportText::tr("Время на задание: %1")
                                            .arg(DurationText(c.taskMs[std::size_t(TaskOf(s))]))
                                            .toHtmlEscaped());
        h += QStringLiteral("<h3>%1</h3>").arg(Esc(st.title));
        if (!st.reached) {
            h += QStringLiteral("<p><i>%1</i></p>").arg(ReportText::tr("Этап не начат."));
            continue;
        }
        QString state =
            st.passed ? ReportText::tr("Этап пройден.") : ReportText::tr("Этап не пройден.");
        if (st.judging)
            state += QChar(' ') +
                     ReportText::tr("Использовано попыток: %1.").arg(qulonglong(st.attemptsUsed));
        h += QStringLiteral("<p>%1</p>").arg(state.toHtmlEscaped());
        if (st.notes.isEmpty()) {
            h += QStringLiteral("<p><i>%1</i></p>")
                     .arg(ReportText::tr("Записей в ходе работы нет."));
        } else {
            h += QStringLiteral("<ul>");
            for (const QString& n : st.notes) h += QStringLiteral("<li>%1</li>").arg(Esc(n));
            h += QStringLiteral("</ul>");
        }
        if (!st.html.isEmpty()) h += QStringLiteral("<div>%1</div>").arg(WithoutMarks(st.html));
        if (st.chart) h += QStringLiteral("<p>%1</p>").arg(QChar(char16_t(kChartMarkBase + s)));
    }

    h += QStringLiteral("<h2>%1</h2>").arg(ReportText::tr("Итог"));
    h += QStringLiteral("<p><b>%1</b></p>").arg(StatusText(c).toHtmlEscaped());
    // The attempts and the time of each task, as the finished work's summary
    // in the window shows them.
    h += QStringLiteral(
             "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><thead><tr><th>%1</th>"
             "<th>%2</th><th>%3</th></tr></thead>")
             .arg(ReportText::tr("Задание"), ReportText::tr("Попытки"), ReportText::tr("Время"));
    for (int t = 0; t < kTaskCount; ++t)
        h += QStringLiteral(
                 "<tr><td>%1</td><td align=\"right\">%2</td><td align=\"right\">%3</td></tr>")
                 .arg(Esc(c.stages[std::size_t(FirstStageOf(t))].task))
                 .arg(qulonglong(c.stages[std::size_t(JudgingStageOf(t))].attemptsUsed))
                 .arg(DurationText(c.taskMs[std::size_t(t)]).toHtmlEscaped());
    h += QStringLiteral("</table>");
    std::int64_t total = 0;
    for (std::int64_t t : c.taskMs) total += t;
    h +=
        QStringLiteral("<p>%1</p>")
            .arg(
                ReportText::tr("Общее время работы: %1.").arg(DurationText(total)).toHtmlEscaped());
    h += QStringLiteral("<p>%1</p>")
             .arg(ReportText::tr(
                      "Состояние генератора случайных чисел при выборе варианта: %1. С ним те же "
                      "действия дают те же задания и те же серии опытов.")
                      .arg(c.seed)
                      .toHtmlEscaped());
    return h;
}

void InsertCharts(QTextDocument& doc, const ReportContent& c, qreal width) {
    // The text is searched once: a position in the plain text is one in the
    // document.
    const QString text = doc.toPlainText();
    for (int s = 0; s < kStageCount; ++s) {
        if (!c.stages[std::size_t(s)].chart) continue;
        const qsizetype mark = text.indexOf(QChar(char16_t(kChartMarkBase + s)));
        if (mark < 0) continue;
        QTextCursor at(&doc);
        at.setPosition(int(mark));
        at.setPosition(int(mark) + 1, QTextCursor::KeepAnchor);
        QTextCharFormat f;
        f.setObjectType(kChartObject);
        f.setProperty(kChartStage, s);
        f.setProperty(kChartSize, QSizeF(width, width * kChartAspect));
        at.insertText(QString(QChar::ObjectReplacementCharacter), f);
    }
}

bool HasChart(const TDialogFrame* frame) {
    QPicture probe;
    QPainter p(&probe);
    const bool drawn = frame->RenderChart(p, QRectF(0, 0, 600, 600 * kChartAspect));
    p.end();
    return drawn;
}

}  // namespace

QString ProgramTitle() {
    return QStringLiteral("ProbLab %1").arg(QLatin1String(PROBLAB_VERSION));
}

QPageLayout ReportPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kMarginLeftMm, kMarginOtherMm, kMarginOtherMm, kMarginOtherMm),
                       QPageLayout::Millimeter);
}

ReportContent CollectReport(const TLabWork& work,
                            const std::array<TDialogFrame*, kStageCount>& views) {
    ReportContent c;
    c.student = QString::fromStdString(work.Student.Name);
    c.group = QString::fromStdString(work.Student.Group);
    c.made = QDateTime::currentDateTime();
    if (work.Chosen()) {
        c.variant = work.Variant;
        // In the language on screen, as the window shows it.
        c.problem = ExperimentText(work.Experiment()).trimmed();
    }
    for (const TJournalEntry& e : work.Journal) {
        if (!IsStage(e.Stage)) continue;
        QStringList lines = EntryLines(work, e);
        // A value typed otherwise than as its fraction is shown with it,
        // each named by what was typed, so that a row of six is told from
        // the next; a field left empty has no value to show, and a whole
        // number is written as one.
        if (e.Kind == TEntryKind::Check && !lines.isEmpty()) {
            QStringList exact;
            for (std::size_t i = 0; i < e.Values.size() && i < e.Texts.size(); ++i) {
                const QString typed = QString::fromStdString(e.Texts[i]).trimmed();
                QString value = QString::fromStdString(e.Values[i]);
                if (value.endsWith(QStringLiteral("/1"))) value.chop(2);
                if (typed.isEmpty() || QString(typed).remove(QChar(' ')) == value) continue;
                exact << QStringLiteral("%1 = %2").arg(typed, value);
            }
            if (!exact.isEmpty())
                lines.last() += QStringLiteral(" (%1)").arg(exact.join(QStringLiteral("; ")));
        }
        c.stages[std::size_t(e.Stage)].notes << lines;
    }
    const TStudent& who = work.Student;
    if (who.Assignment == "code")
        c.assignment = ReportText::tr("по коду задания %1").arg(QString::fromStdString(who.Code));
    else if (who.Assignment == "name")
        c.assignment =
            ReportText::tr("по имени «%1» и дате %2")
                .arg(QString::fromStdString(who.AssignedAs), QString::fromStdString(who.Date));
    for (int s = 0; s < kStageCount; ++s) {
        ReportStage& st = c.stages[std::size_t(s)];
        const TStageRecord& record = work.Stages[std::size_t(s)];
        st.task = TaskNodeText(TaskOf(s));
        st.title = StageNodeText(s);
        st.judging = Judges(s);
        st.passed = record.Passed;
        st.reached = work.Chosen() && (s <= work.Stage || record.Passed);
        st.attemptsUsed = record.AttemptsUsed;
        // The worked solution of the task the stage holds now, once it is passed.
        if (st.judging && record.Passed && work.Chosen())
            st.notes << ReportText::tr("Решение задания:")
                     << SolutionLines(work, *ExperimentOfStage(work, s), KindOf(s), record.Task);
        const TDialogFrame* frame = views[std::size_t(s)];
        if (st.reached && frame) {
            st.html = frame->ReportHtml();
            if (HasChart(frame)) st.chart = frame;
        }
    }
    c.taskMs = work.TaskMs;
    c.tasksDone = work.TasksDone();
    c.finished = work.Finished();
    c.seed = work.Seed;
    return c;
}

QStringList ReportTextBlocks(const ReportContent& content) {
    ReportContent c = content;
    // A date no report is made on, to know its row by.
    c.made = QDateTime(QDate(1901, 2, 3), QTime(4, 5));
    const QString made = QLocale().toString(c.made, QStringLiteral("dd.MM.yyyy HH:mm"));
    QTextDocument doc;
    doc.setHtml(DocumentHtml(c));
    QStringList blocks;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QString text = b.text().trimmed();
        if (!text.isEmpty() && text != made) blocks << text;
    }
    return blocks;
}

void PaintReport(const ReportContent& c, QPagedPaintDevice& device) {
    // The pages are laid out at the report's own resolution whatever the
    // device: laid out at a printer's, the text's metrics round otherwise and
    // the pages break elsewhere than in the saved file. The device's painter
    // is scaled to it.
    QBuffer unused;
    QPdfWriter measure(&unused);
    measure.setResolution(kReportDpi);
    measure.setPageLayout(device.pageLayout());

    QTextDocument doc;
    doc.documentLayout()->setPaintDevice(&measure);
    doc.setDefaultFont(ReportFont(kBodyPoints));
    // Named in the text as well: what rich text sets in a font of its own
    // (code, preformatted text) takes DejaVu Sans Mono, not whatever the
    // system prefers for monospace.
    doc.setDefaultStyleSheet(ReportStyleSheet());
    doc.setDocumentMargin(0);
    // Every paragraph in the report's direction, not the one of its first
    // letter found again each time a paragraph is drawn: a search through the
    // whole text of a long one.
    QTextOption option = doc.defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    doc.setDefaultTextOption(option);
    ChartObjects charts(c);
    doc.documentLayout()->registerHandler(kChartObject, &charts);

    // Sized in the layout's pixels: a size in points the painter would take
    // at the device's own resolution, before its scale.
    QFont footerFont = ReportFont(kFooterPoints);
    footerFont.setPixelSize(qRound(kFooterPoints * kReportDpi / 72.0));
    const QFontMetricsF footerMetrics(footerFont, &measure);
    const qreal width = measure.width();
    const qreal height = measure.height();
    const qreal footer = footerMetrics.height() * 2.5;
    const QSizeF body(width, height - footer);
    doc.setHtml(WithBreakableRuns(DocumentHtml(c)));
    InsertCharts(doc, c, width);
    // A long paragraph runs over many pages, and each page draws it: kept
    // shaped from its layout on, it is not analysed and shaped afresh, whole,
    // for every page.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.length() > kLongRun) b.layout()->setCacheEnabled(true);
    // The page size last: it lays the finished text out afresh, from its
    // start. The charts put in after a layout had begun would only be laid
    // out around their marks, and that layout, still in progress, stops
    // short of the text after them: those lines have no place and are never
    // drawn.
    doc.setPageSize(body);

    const QString left =
        ReportText::tr("%1 · вариант %2 · %3")
            .arg(ProgramTitle())
            .arg(c.variant)
            .arg(c.student.isEmpty() ? ReportText::tr("студент не указан") : c.student);
    QPainter p(&device);
    p.scale(qreal(device.width()) / width, qreal(device.height()) / height);
    PaintPages(
        device, p, doc, body, QSizeF(width, height), footerFont, footerMetrics, left,
        [](int page, int pages) { return ReportText::tr("Стр. %1 из %2").arg(page).arg(pages); },
        [&charts](const QRectF& view) { charts.SetPage(view); });
}

void PaintPages(QPagedPaintDevice& device, QPainter& p, QTextDocument& doc, const QSizeF& body,
                const QSizeF& page, const QFont& footerFont, const QFontMetricsF& footerMetrics,
                const QString& left, const std::function<QString(int page, int pages)>& number,
                const std::function<void(const QRectF& view)>& beforePage) {
    const qreal width = page.width(), height = page.height();
    const int pages = doc.pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0) device.newPage();
        const QRectF view(0, i * body.height(), body.width(), body.height());
        if (beforePage) beforePage(view);
        p.save();
        p.translate(0, -view.top());
        p.setClipRect(view, Qt::IntersectClip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        doc.documentLayout()->draw(&p, context);
        p.restore();

        const qreal top = height - footerMetrics.height();
        p.setFont(footerFont);
        p.setPen(QPen(Qt::gray, 0));
        p.drawLine(QPointF(0, top - footerMetrics.height() * 0.5),
                   QPointF(width, top - footerMetrics.height() * 0.5));
        p.setPen(Qt::black);
        const QString text = number(i + 1, pages);
        const qreal numberWidth = footerMetrics.horizontalAdvance(text);
        const QRectF line(0, top, width, footerMetrics.height());
        p.drawText(line, Qt::AlignRight | Qt::AlignVCenter, text);
        p.drawText(line.adjusted(0, 0, -numberWidth - footerMetrics.height(), 0),
                   Qt::AlignLeft | Qt::AlignVCenter,
                   footerMetrics.elidedText(left, Qt::ElideRight,
                                            width - numberWidth - footerMetrics.height()));
    }
}

bool WriteReportPdf(const ReportContent& c, const QString& path, QString* error) {
    // Laid out in memory, the record put in, then written whole: either the
    // report with its record is in place or the old file is untouched.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setResolution(kReportDpi);
        writer.setPageLayout(ReportPageLayout());
        writer.setTitle(ReportText::tr("Отчёт о лабораторной работе, вариант %1").arg(c.variant));
        writer.setCreator(ProgramTitle());
        PaintReport(c, writer);
    }
    if (!c.record.isEmpty() && !EmbedRecord(bytes, c.record, error)) return false;
    return WriteWholeFile(path, bytes, error);
}

bool AskStudentName(QWidget* parent, QString& name, QString& group) {
    QDialog dialog(parent);
    dialog.setObjectName("StudentDlg");
    dialog.setWindowTitle(ReportText::tr("Сведения для отчёта"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(kFramePadding, kFramePadding, kFramePadding, kFramePadding);
    layout->setSpacing(kGroupSpacing);
    auto* hint =
        new QLabel(ReportText::tr("Отчёт подписывается именем студента. Оно запоминается вместе с "
                                  "ходом работы и больше не спрашивается."),
                   &dialog);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto* form = new QFormLayout;
    form->setSpacing(kControlSpacing);
    auto* nameEdit = new QLineEdit(name, &dialog);
    nameEdit->setObjectName("StudentName");
    nameEdit->setMaxLength(kLongestName);
    auto* groupEdit = new QLineEdit(group, &dialog);
    groupEdit->setObjectName("StudentGroup");
    groupEdit->setMaxLength(kLongestName);
    form->addRow(ReportText::tr("Фамилия и имя:"), nameEdit);
    form->addRow(ReportText::tr("Группа:"), groupEdit);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName("OKBtn");
    ok->setText(ReportText::tr("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("CancelBtn");
    buttons->button(QDialogButtonBox::Cancel)->setText(ReportText::tr("Отмена"));
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A report signed by nobody is of no use to the teacher.
    auto update = [ok, nameEdit] { ok->setEnabled(!nameEdit->text().trimmed().isEmpty()); };
    QObject::connect(nameEdit, &QLineEdit::textChanged, &dialog, update);
    update();
    nameEdit->setFocus();
    // A larger font widens the captions beyond the style's own margins.
    HoldButtonCaptions(&dialog);
    if (dialog.exec() != QDialog::Accepted) return false;
    name = nameEdit->text().simplified();
    group = groupEdit->text().simplified();
    return !name.isEmpty();
}

#include "report.moc"
