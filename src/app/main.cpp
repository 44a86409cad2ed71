#include "platform/application.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/report.h"
#include "shell/session.h"

int main(int argc, char** argv) {
    const ReportArguments report = ReadReportArguments(argc, argv);
    // A report is written without any window, so it needs no display.
    if (report.requested) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    if (report.requested) return RunReportCommand(report.pdf, report.session);

    int code = 0;
    try {
        CreateForms();
        MainForm->OpenSession(report.session.isEmpty() ? SessionFilePath() : report.session);
        code = app.exec();
    } catch (...) {
        HandleCurrentException();
        code = 1;
    }
    DestroyForms();
    return code;
}
