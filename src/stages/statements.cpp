/*
 * Builds a task's statements as three-character records. DrawStatements puts one true pair first
 * when there is one, and AddRandomStatements then tops the string up to 18 characters, six
 * records, without adding a repeat.
 */
#include "stages/statements.h"

#include "model/experiment.h"
#include "model/random.h"

void AddRandomStatements(QString& statements, bool ordered) {
    while (statements.size() < 18) {
        QString candidate = QStringLiteral("ZZ|");
        const QChar first = QChar('A' + NextRandom() % (ordered ? 5 : 6));
        QChar second;
        do second = QChar('A' + NextRandom() % 6);
        while (ordered ? second <= first : second == first);
        candidate[0] = first;
        candidate[1] = second;
        bool present = false;
        for (qsizetype i = 0; i < statements.size(); i += 3)
            present = present || statements.mid(i, 3) == candidate;
        if (!present) statements += candidate;
    }
}

QString DrawStatements(const std::string& truePairs, bool ordered) {
    const int n = static_cast<int>(truePairs.size() / 3);
    // Drawn even when no pair holds, so the later draws keep their place in the generator's
    // sequence.
    const int r = NextRandom();
    QString statements =
        n > 0 ? QString::fromLatin1(truePairs.substr(3 * std::size_t(r % n), 3)) : QString();
    AddRandomStatements(statements, ordered);
    return statements;
}
