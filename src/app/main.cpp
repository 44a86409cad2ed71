#include <QCommandLineParser>

#include "platform/application.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/report.h"
#include "shell/session.h"

int main(int argc, char** argv) {
    // A report is written without any window, so it needs no display.
    const bool report = ReportRequested(argc, argv);
    if (report) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);

    QCommandLineParser parser;
    const QCommandLineOption reportOption(
        QStringLiteral("report"),
        QCoreApplication::translate("main", "Записать отчёт о сохранённой работе в ФАЙЛ.pdf."),
        QCoreApplication::translate("main", "ФАЙЛ.pdf"));
    const QCommandLineOption sessionOption(
        QStringLiteral("session"),
        QCoreApplication::translate("main", "Взять сохранённую работу из ФАЙЛА."),
        QCoreApplication::translate("main", "ФАЙЛ"));
    parser.addOption(reportOption);
    parser.addOption(sessionOption);
    parser.addHelpOption();
    parser.process(app);
    if (report) return RunReportCommand(parser.value(reportOption), parser.value(sessionOption));

    int code = 0;
    try {
        CreateForms();
        MainForm->OpenSession(parser.isSet(sessionOption) ? parser.value(sessionOption)
                                                          : SessionFilePath());
        code = app.exec();
    } catch (...) {
        HandleCurrentException();
        code = 1;
    }
    DestroyForms();
    return code;
}
