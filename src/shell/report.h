#pragma once
// The lab report the student hands to the teacher: a PDF (or a printout) of
// the whole work as it stands, finished or not.

#include <QDateTime>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class QPagedPaintDevice;
class QWidget;
class TDialogFrame;
class TMainForm;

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
    QDateTime made;
    int variant = 0;  // 1..18
    QString problem;
    std::array<ReportStage, 8> stages;
    std::array<std::int64_t, 4> taskMs{};
    int tasksDone = 0;
    bool finished = false;
    std::uint32_t seed = 0;
};

// "ProbLab 1.0.0": the program and its version, as the report's title names them.
QString ProgramTitle();

// The report of the work now in the main window.
ReportContent CollectReport(const TMainForm& form);

// A4 upright, with room on the left for a binder.
QPageLayout ReportPageLayout();

// Lays the report out on A4 pages of `device` (a PDF writer or a printer),
// numbered, in DejaVu Sans.
void PaintReport(const ReportContent& content, QPagedPaintDevice& device);

// Writes the report as a PDF file, atomically; false with the reason.
bool WriteReportPdf(const ReportContent& content, const QString& path, QString* error = nullptr);

// Asks the student's name and group for the report; false when cancelled.
bool AskStudentName(QWidget* parent, QString& name, QString& group);

// The report's part of the command line: --report FILE.pdf (the report is
// written without any window, so the offscreen platform is to be chosen
// before the application exists) and --session FILE (the session file, when
// not the program's own). Read from the raw arguments before the application
// object is made: Qt itself takes "--session" away for the desktop's session
// management.
struct ReportArguments {
    bool requested = false;
    QString pdf;
    QString session;
};
ReportArguments ReadReportArguments(int argc, char** argv);

// Writes the report of a saved session (the program's own session file when
// `session` is empty) to `pdf` without showing a window. Returns the process's
// exit status: 0, or 1 with a message on standard error when the session file
// is missing or cannot be trusted or the PDF cannot be written.
int RunReportCommand(const QString& pdf, const QString& session);
