#include "app/classcommands.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <cstdio>

#include "app/csv.h"
#include "app/variantcommands.h"
#include "model/classlist.h"
#include "model/experiment.h"
#include "model/labwork.h"
#include "model/relations.h"
#include "shell/report.h"
#include "shell/verify.h"
#include "stagekit/fractiontext.h"
#include "stagekit/worktext.h"

namespace {

void Print(FILE* to, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fflush(to);
}

QString PairsText(const std::string& pairs, bool skipSelf) {
    QStringList list;
    for (std::size_t i = 0; i + 2 < pairs.size(); i += 3) {
        if (skipSelf && pairs[i] == pairs[i + 1]) continue;
        list << QCoreApplication::translate("ClassCommands", "%1 и %2")
                    .arg(QChar(pairs[i]))
                    .arg(QChar(pairs[i + 1]));
    }
    return list.isEmpty() ? QCoreApplication::translate("ClassCommands", "нет")
                          : list.join(QStringLiteral(", "));
}

}  // namespace

QString AnswerKeyText(int variant) {
    return AnswerKeyText(BuiltinVariant(variant), variant);
}

QString AnswerKeyText(const TExperiment& e, int variant) {
    QString t =
        QCoreApplication::translate("ClassCommands", "Вариант %1").arg(variant) + QChar('\n');
    QStringList probs;
    for (char x = 'A'; x <= 'F'; ++x)
        probs << QStringLiteral("P(%1) = %2").arg(QChar(x)).arg(ProbabilityText(ExactProb(e, x)));
    t += QStringLiteral("  ") + probs.join(QStringLiteral(", ")) + QChar('\n');
    QStringList inclusions;
    for (std::size_t i = 0; i + 2 < e.Inclusions.size(); i += 3)
        inclusions << StatementText(StageKind::Inclusion, QChar(e.Inclusions[i]),
                                    QChar(e.Inclusions[i + 1]));
    t += QStringLiteral("  ") + QCoreApplication::translate("ClassCommands", "Включения: %1")
                                    .arg(inclusions.isEmpty()
                                             ? QCoreApplication::translate("ClassCommands", "нет")
                                             : inclusions.join(QStringLiteral(", ")))
                                    .append(QChar('\n'));
    t += QStringLiteral("  ") +
         QCoreApplication::translate("ClassCommands", "Несовместные пары: %1")
             .arg(PairsText(IncompatiblePairs(e), false)) +
         QChar('\n');
    // An event with itself is independent only when it is sure or impossible:
    // only pairs of two events are listed.
    QStringList independent;
    const std::string pairs = IndependentPairs(e);
    for (std::size_t i = 0; i + 2 < pairs.size(); i += 3) {
        if (pairs[i] == pairs[i + 1]) continue;
        independent << QCoreApplication::translate("ClassCommands", "%1 и %2 (P(%1%2) = %3)")
                           .arg(QChar(pairs[i]))
                           .arg(QChar(pairs[i + 1]))
                           .arg(ProbabilityText(ExactProb(e, pairs[i], pairs[i + 1])));
    }
    t += QStringLiteral("  ") +
         QCoreApplication::translate("ClassCommands", "Независимые пары: %1")
             .arg(independent.isEmpty() ? QCoreApplication::translate("ClassCommands", "нет")
                                        : independent.join(QStringLiteral(", "))) +
         QChar('\n');
    return t;
}

int RunKeyCommand(int variant) {
    for (int v = 1; v <= VariantCount(); ++v)
        if (variant == 0 || v == variant) Print(stdout, AnswerKeyText(v));
    return 0;
}

int RunVerifyCommand(const QStringList& files, const QString& classList) {
    std::optional<TCsvTable> list;
    if (!classList.isEmpty()) {
        QString error;
        list = ReadCsvFile(classList, &error);
        if (!list || list->Column(QStringLiteral("name")) < 0) {
            Print(stderr,
                  QCoreApplication::translate("ClassCommands", "problab: список %1 не читается: %2")
                          .arg(classList, error) +
                      QChar('\n'));
            return 1;
        }
    }
    bool unreadable = false, notVerified = false;
    for (const QString& file : files) {
        TWorkCheck c = CheckWorkFile(file);
        if (list && c.status == TWorkCheck::Status::Verified) {
            // The student of the list by the name's identity, with the
            // variant and seed the list gave.
            const TLabWork& w = c.saved.Work;
            const std::string key = IdentityKey(w.Student.Name);
            const int name = list->Column(QStringLiteral("name"));
            const int variant = list->Column(QStringLiteral("variant"));
            const int seed = list->Column(QStringLiteral("seed"));
            const QStringList* row = nullptr;
            for (const QStringList& r : list->Rows)
                if (IdentityKey(r[name].toStdString()) == key) row = &r;
            if (!row) {
                c.status = TWorkCheck::Status::NotVerified;
                c.reason =
                    QCoreApplication::translate("ClassCommands", "студента нет в списке группы");
            } else if ((variant >= 0 && (*row)[variant].toInt() != w.Variant) ||
                       (seed >= 0 && (*row)[seed].toUInt() != w.Seed)) {
                c.status = TWorkCheck::Status::NotVerified;
                c.reason = QCoreApplication::translate(
                    "ClassCommands", "вариант и состояние генератора не те, что в списке группы");
            }
        }
        switch (c.status) {
            case TWorkCheck::Status::Verified:
                Print(stdout,
                      QCoreApplication::translate("ClassCommands", "%1: проверено").arg(file) +
                          QChar('\n'));
                break;
            case TWorkCheck::Status::NotVerified:
                notVerified = true;
                Print(stdout, QCoreApplication::translate("ClassCommands", "%1: не проверено: %2")
                                      .arg(file, c.reason) +
                                  QChar('\n'));
                break;
            case TWorkCheck::Status::Unreadable:
                unreadable = true;
                Print(stderr,
                      QCoreApplication::translate("ClassCommands", "%1: файл не читается: %2")
                              .arg(file, c.reason) +
                          QChar('\n'));
                break;
        }
    }
    return unreadable ? 1 : notVerified ? 3 : 0;
}

int RunAssignCommand(const QString& list, const QString& date, const QString& csv,
                     const QString& pdf, const QStringList& variantFiles) {
    const TAssignTables tables = AssignTables(variantFiles);
    if (!tables.Error.isEmpty() || tables.Tables.empty()) {
        Print(stderr, QStringLiteral("problab: ") + tables.Error + QChar('\n'));
        return 2;
    }
    QString error;
    const std::optional<TCsvTable> table = ReadCsvFile(list, &error);
    if (!table) {
        Print(stderr,
              QCoreApplication::translate("ClassCommands", "problab: список %1 не читается: %2")
                      .arg(list, error) +
                  QChar('\n'));
        return 1;
    }
    const int nameColumn = table->Column(QStringLiteral("name"));
    const int groupColumn = table->Column(QStringLiteral("group"));
    if (nameColumn < 0) {
        Print(stderr,
              QCoreApplication::translate("ClassCommands", "problab: в списке %1 нет колонки name")
                      .arg(list) +
                  QChar('\n'));
        return 1;
    }
    std::vector<TClassMember> members;
    for (const QStringList& row : table->Rows) {
        const QString name = row[nameColumn].simplified();
        if (name.isEmpty()) continue;
        members.push_back({name.toStdString(), groupColumn < 0
                                                   ? std::string()
                                                   : row[groupColumn].simplified().toStdString()});
    }
    const std::vector<TAssigned> assigned = AssignClass(members, date.toStdString(), tables.Tables);
    TCsvTable out;
    out.Header = {QStringLiteral("name"), QStringLiteral("group"), QStringLiteral("variant"),
                  QStringLiteral("seed"), QStringLiteral("code")};
    // A teacher's variant is started from its file: the table says which.
    const bool files = !tables.FileOf.empty();
    if (files) out.Header << QStringLiteral("variant_file");
    for (const TAssigned& a : assigned) {
        out.Rows.push_back({QString::fromStdString(a.Name), QString::fromStdString(a.Group),
                            QString::number(a.Variant), QString::number(a.Seed),
                            QString::fromStdString(a.Code)});
        if (!files) continue;
        QString file = QStringLiteral("builtin");
        for (const auto& [number, path] : tables.FileOf)
            if (number == a.Variant) file = QFileInfo(path).fileName();
        out.Rows.back() << file;
    }
    if (!WriteCsvFile(csv, out, &error)) {
        Print(stderr,
              QCoreApplication::translate("ClassCommands", "problab: не удалось записать %1: %2")
                      .arg(csv, error) +
                  QChar('\n'));
        return 1;
    }
    if (!pdf.isEmpty()) {
        // One slip per student, to cut apart: the name, the code and the two
        // ways to start with it.
        QString html;
        for (const TAssigned& a : assigned) {
            const QString name = QString::fromStdString(a.Name);
            const QString group = QString::fromStdString(a.Group);
            const QString who = group.isEmpty() ? name : name + QStringLiteral(", ") + group;
            html += QStringLiteral(
                        "<table width=\"100%\" border=\"1\" cellpadding=\"8\" cellspacing=\"0\">"
                        "<tr><td><p><b>%1</b></p><p>%2 <span style=\"font-family:'DejaVu Sans "
                        "Mono'; font-size:14pt\"><b>%3</b></span></p><p>%4</p>"
                        "<p style=\"font-family:'DejaVu Sans Mono'; white-space:pre\">problab "
                        "--student "
                        "\"%5\" \\\n    --code %3</p></td></tr></table><p></p>")
                        .arg(who.toHtmlEscaped(),
                             QCoreApplication::translate("ClassCommands", "Код задания:"),
                             QString::fromStdString(a.Code),
                             QCoreApplication::translate(
                                 "ClassCommands",
                                 "В окне выбора варианта введите имя, как оно написано здесь, и "
                                 "код задания; или запустите программу так:")
                                 .toHtmlEscaped(),
                             who.toHtmlEscaped());
        }
        QSaveFile file(pdf);
        if (!file.open(QIODevice::WriteOnly)) {
            Print(stderr, QCoreApplication::translate("ClassCommands",
                                                      "problab: не удалось записать %1: %2")
                                  .arg(pdf, file.errorString()) +
                              QChar('\n'));
            return 1;
        }
        {
            QPdfWriter writer(&file);
            writer.setPageLayout(ReportPageLayout());
            writer.setTitle(
                QCoreApplication::translate("ClassCommands", "Коды заданий, %1").arg(date));
            writer.setCreator(ProgramTitle());
            QTextDocument doc;
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPointSizeF(11);
            doc.setDefaultFont(font);
            doc.setHtml(html);
            doc.print(&writer);
        }
        if (!file.commit()) {
            Print(stderr, QCoreApplication::translate("ClassCommands",
                                                      "problab: не удалось записать %1: %2")
                                  .arg(pdf, file.errorString()) +
                              QChar('\n'));
            return 1;
        }
    }
    Print(stdout, QCoreApplication::translate("ClassCommands", "Назначено вариантов: %1")
                          .arg(assigned.size()) +
                      QChar('\n'));
    return 0;
}
