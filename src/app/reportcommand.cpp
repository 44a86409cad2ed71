#include "app/reportcommand.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QWidget>
#include <cstdio>

#include "app/outputs.h"
#include "shell/report.h"
#include "shell/session.h"
#include "shell/stagelist.h"
#include "stagekit/dlgframe.h"

namespace {

int Fail(const QString& message) {
    std::fprintf(stderr, "problab: %s\n", message.toLocal8Bit().constData());
    return 1;
}

}  // namespace

int RunReportCommand(const QString& pdf, const QString& session) {
    if (pdf.isEmpty())
        return Fail(
            QCoreApplication::translate("ReportText", "не указан файл отчёта (--report ФАЙЛ.pdf)"));
    const QString path = session.isEmpty() ? SessionFilePath() : session;
    // The report goes to a new file or replaces a regular one, never a
    // device, and never the saved work it reports.
    if (const QString problem = OutputProblem(pdf, {path}); !problem.isEmpty())
        return Fail(QCoreApplication::translate("ReportText",
                                                "отчёт нельзя записать в %1: это не новый "
                                                "файл отчёта (%2)")
                        .arg(pdf, problem));
    SessionFile file = ReadSessionFile(path);
    if (file.status == SessionFile::Status::Missing)
        return Fail(QCoreApplication::translate("ReportText", "нет файла сохранённой работы: %1")
                        .arg(path));
    if (file.status == SessionFile::Status::Untrusted)
        return Fail(QCoreApplication::translate("ReportText",
                                                "файл сохранённой работы %1 нельзя прочитать: %2")
                        .arg(path, file.problem));

    // The record is printed as it is; the stages' views of it draw their
    // own parts of the report (the tables typed and run, the charts) and
    // are never shown.
    TLabWork& work = file.work.Work;
    QWidget holder;
    const std::array<TDialogFrame*, kStageCount> views = MakeStageViews(&holder);
    for (int s = 0; s < kStageCount; ++s) {
        TDialogFrame* view = views[std::size_t(s)];
        view->Bind(&work, s);
        if (!view->RestoreState(file.work.Views[std::size_t(s)])) {
            return Fail(QCoreApplication::translate(
                            "ReportText",
                            "файл сохранённой работы %1 нельзя прочитать: в нём состояние этапа, "
                            "которого не бывает")
                            .arg(path));
        }
    }
    QString error;
    ReportContent content = CollectReport(work, views);
    content.record = QJsonDocument(file.session).toJson(QJsonDocument::Compact);
    const bool written = WriteReportPdf(content, pdf, &error);
    if (!written)
        return Fail(QCoreApplication::translate("ReportText", "не удалось записать отчёт %1: %2")
                        .arg(pdf, error));
    return 0;
}
