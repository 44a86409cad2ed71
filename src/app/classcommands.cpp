#include "app/classcommands.h"

#include <QCoreApplication>
#include <cstdio>

#include "model/experiment.h"
#include "model/labwork.h"
#include "model/relations.h"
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
    const TExperiment& e = Experiments[variant - 1];
    QString t =
        QCoreApplication::translate("ClassCommands", "Вариант %1").arg(variant) + QChar('\n');
    QStringList probs;
    for (char x = 'A'; x <= 'F'; ++x)
        probs << QStringLiteral("P(%1) = %2").arg(QChar(x)).arg(ProbabilityText(Prob(e, x)));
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
        independent << QStringLiteral("%1 и %2 (P(%1%2) = %3)")
                           .arg(QChar(pairs[i]))
                           .arg(QChar(pairs[i + 1]))
                           .arg(ProbabilityText(Prob(e, pairs[i], pairs[i + 1])));
    }
    t += QStringLiteral("  ") +
         QCoreApplication::translate("ClassCommands", "Независимые пары: %1")
             .arg(independent.isEmpty() ? QCoreApplication::translate("ClassCommands", "нет")
                                        : independent.join(QStringLiteral(", "))) +
         QChar('\n');
    return t;
}

int RunKeyCommand(int variant) {
    for (int v = 1; v <= kVariantCount; ++v)
        if (variant == 0 || v == variant) Print(stdout, AnswerKeyText(v));
    return 0;
}

int RunVerifyCommand(const QStringList& files) {
    bool unreadable = false, notVerified = false;
    for (const QString& file : files) {
        const TWorkCheck c = CheckWorkFile(file);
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
