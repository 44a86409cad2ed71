#pragma once
// The lab report the student hands to the teacher: a PDF (or a printout) of
// the whole work as it stands, finished or not.

#include <QByteArray>
#include <QDateTime>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

#include "model/labwork.h"

class QPagedPaintDevice;
class QWidget;
class TDialogFrame;

struct ReportStage {
    QString task;   // the task's node text in the progress tree
    QString title;  // the stage's node text
    bool judging = false;
    // Shown at least once (the stages after the current one have not been).
    bool reached = false;
    bool passed = false;
    std::uint32_t attemptsUsed = 0;
    // The stage's lines in the progress tree, in order.
    QStringList notes;
    // The stage's own part (ReportHtml), rich text.
    QString html;
    // The stage whose chart is drawn (RenderChart), or null when it has none.
    const TDialogFrame* chart = nullptr;
};

struct ReportContent {
    QString student;
    QString group;
    // How the variant was assigned ("по коду задания …"); empty for a free choice.
    QString assignment;
    QDateTime made;
    int variant = 0;  // the work's variant number
    QString problem;
    std::array<ReportStage, kStageCount> stages;
    std::array<std::int64_t, kTaskCount> taskMs{};
    int tasksDone = 0;
    bool finished = false;
    std::uint32_t seed = 0;
    // The work's record (its session file), embedded in the PDF for the
    // teacher's check; none when empty.
    QByteArray record;
};

// "ProbLab 1.0.0": the program and its version, as the report's title names them.
QString ProgramTitle();

// The report of a work: its record, and the stages' views of it (bound to
// it, with what they show put back) for each stage's own part and chart.
ReportContent CollectReport(const TLabWork& work,
                            const std::array<TDialogFrame*, kStageCount>& views);

// A4 upright, with room on the left for a binder.
QPageLayout ReportPageLayout();

class QFont;
class QFontMetricsF;
class QPagedPaintDevice;
class QPainter;
class QTextDocument;

// Draws `doc`, laid out in pages of `body`, page after page on `device`
// through `p` (already scaled to the layout's pixels, `page` wide and high),
// each page with a rule and a footer in `footerFont` (measured by
// `footerMetrics` in the layout's pixels): `left` on the left, cut to what room
// the page number leaves, and the page's number (`number(page, pages)`) on
// the right. `beforePage` is told of each page's part of the document
// before it is drawn.
void PaintPages(QPagedPaintDevice& device, QPainter& p, QTextDocument& doc, const QSizeF& body,
                const QSizeF& page, const QFont& footerFont, const QFontMetricsF& footerMetrics,
                const QString& left, const std::function<QString(int page, int pages)>& number,
                const std::function<void(const QRectF& view)>& beforePage = {});

// Lays the report out on A4 pages of `device` (a PDF writer or a printer),
// numbered, in DejaVu Sans.
void PaintReport(const ReportContent& content, QPagedPaintDevice& device);

// The text the report's pages show of `content`, block by block (each
// paragraph and each cell of a table), as the document lays it out: what a
// report's pages must hold when they are the pages of this content. The date
// the report was made is left out (it is the day it was written, not a fact
// of the work), and so are the charts.
QStringList ReportTextBlocks(const ReportContent& content);

// Writes the report as a PDF file with its record embedded, atomically;
// false with the reason.
bool WriteReportPdf(const ReportContent& content, const QString& path, QString* error = nullptr);

// Asks the student's name and group for the report; false when cancelled.
bool AskStudentName(QWidget* parent, QString& name, QString& group);
