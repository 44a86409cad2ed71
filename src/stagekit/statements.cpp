/*
 * Builds and checks the eighteen-character string of six pair records that makes up a relation
 * task. A new task starts from one pair known to hold, when there is one, fills up with distinct
 * random pairs and then swaps its first record to a random place.
 */
#include "stagekit/statements.h"

#include <cmath>

#include "model/experiment.h"
#include "model/random.h"
#include "platform/convert.h"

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
    // Drawn even when no pair holds, so a task takes this number from the generator in both cases.
    const int r = NextRandom();
    QString statements =
        n > 0 ? QString::fromLatin1(truePairs.substr(3 * std::size_t(r % n), 3)) : QString();
    AddRandomStatements(statements, ordered);
    // Place 0 swaps the first record with itself; place 2 exchanges characters 0..2 with 6..8, so
    // the length stays 18.
    const int place = NextRandom() % 6;
    const QString first = statements.left(3);
    statements.replace(0, 3, statements.mid(3 * place, 3));
    statements.replace(3 * place, 3, first);
    return statements;
}

bool AreWellFormedStatements(const QString& statements, bool ordered) {
    if (statements.size() != 18) return false;
    for (int k = 0; k < 6; ++k) {
        const QChar x = statements[3 * k], y = statements[3 * k + 1];
        if (x < 'A' || x > 'F' || y < 'A' || y > 'F' || statements[3 * k + 2] != '|') return false;
        if (ordered ? y <= x : y == x) return false;
        for (int j = 0; j < k; ++j)
            if (statements.mid(3 * j, 2) == statements.mid(3 * k, 2)) return false;
    }
    return true;
}
