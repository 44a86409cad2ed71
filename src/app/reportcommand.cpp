#include "app/reportcommand.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonDocument>
#include <QWidget>
#include <cstdio>

#include "shell/report.h"
#include "shell/session.h"
#include "shell/stagelist.h"
#include "shell/workfile.h"
#include "stagekit/dlgframe.h"

namespace {

int Fail(const QString& message) {
    std::fprintf(stderr, "problab: %s\n", message.toLocal8Bit().constData());
    return 1;
}

}  // namespace

namespace {

// The report of a work, written to `pdf`; false with an empty `error` when a
// stage's view cannot be put back, with the reason when the file cannot be
// written.
bool WriteReport(TSavedWork work, const QJsonObject& session, const QString& pdf, QString* error) {
    // The record is printed as it is; the stages' views of it draw their
    // own parts of the report (the tables typed and run, the charts) and
    // are never shown.
    TLabWork& w = work.Work;
    CurrentExperiment = &w.Experiment();
    QWidget holder;
    const std::array<TDialogFrame*, kStageCount> views = MakeStageViews(&holder);
    for (int s = 0; s < kStageCount; ++s) {
        TDialogFrame* view = views[std::size_t(s)];
        view->Bind(&w, s);
        if (!view->RestoreState(work.Views[std::size_t(s)])) {
            CurrentExperiment = nullptr;
            if (error) error->clear();
            return false;
        }
    }
    ReportContent content = CollectReport(w, views);
    content.record = QJsonDocument(session).toJson(QJsonDocument::Compact);
    const bool written = WriteReportPdf(content, pdf, error);
    CurrentExperiment = nullptr;
    return written;
}

}  // namespace

bool WriteReportOfWork(const TSavedWork& saved, const QString& pdf, QString* error) {
    QString why;
    if (WriteReport(saved, SavedWorkToJson(saved), pdf, &why)) return true;
    if (error)
        *error = why.isEmpty()
                     ? QCoreApplication::translate(
                           "ReportText", "в записи работы состояние этапа, которого не бывает")
                     : why;
    return false;
}

int RunReportCommand(const QString& pdf, const QString& session) {
    if (pdf.isEmpty())
        return Fail(
            QCoreApplication::translate("ReportText", "не указан файл отчёта (--report ФАЙЛ.pdf)"));
    const QString path = session.isEmpty() ? SessionFilePath() : session;
    // The report goes to a new file or replaces a regular one, never a
    // device, and never the saved work it reports.
    const QFileInfo target(pdf);
    if (target.exists() &&
        (!target.isFile() || (QFileInfo(path).exists() &&
                              target.canonicalFilePath() == QFileInfo(path).canonicalFilePath())))
        return Fail(QCoreApplication::translate("ReportText",
                                                "отчёт нельзя записать в %1: это не новый "
                                                "файл отчёта")
                        .arg(pdf));
    SessionFile file = ReadSessionFile(path);
    if (file.status == SessionFile::Status::Missing)
        return Fail(QCoreApplication::translate("ReportText", "нет файла сохранённой работы: %1")
                        .arg(path));
    if (file.status == SessionFile::Status::Untrusted)
        return Fail(QCoreApplication::translate("ReportText",
                                                "файл сохранённой работы %1 нельзя прочитать: %2")
                        .arg(path, file.problem));

    QString error;
    if (!WriteReport(file.work, file.session, pdf, &error))
        return Fail(
            error.isEmpty()
                ? QCoreApplication::translate("ReportText",
                                              "файл сохранённой работы %1 нельзя прочитать: в нём "
                                              "состояние этапа, которого не бывает")
                      .arg(path)
                : QCoreApplication::translate("ReportText", "не удалось записать отчёт %1: %2")
                      .arg(pdf, error));
    return 0;
}
