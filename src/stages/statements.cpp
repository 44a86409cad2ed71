#include "stages/statements.h"

#include <cmath>

#include "model/experiment.h"
#include "model/random.h"

bool AreIncompatible(const TExperiment& e, int x, int y) {
    return Prob(e, x, y) == 0.0;
}

bool AreIndependent(const TExperiment& e, int x, int y) {
    return std::fabs(Prob(e, x, y) - Prob(e, x) * Prob(e, y)) < kIndependenceTolerance;
}

std::string IncompatiblePairs(const TExperiment& e) {
    std::string pairs;
    for (char x = 'A'; x <= 'E'; ++x)
        for (char y = char(x + 1); y <= 'F'; ++y)
            if (AreIncompatible(e, x, y)) pairs += {x, y, '|'};
    return pairs;
}

std::string IndependentPairs(const TExperiment& e) {
    std::string pairs;
    for (char x = 'A'; x <= 'F'; ++x)
        for (char y = x; y <= 'F'; ++y)
            if (AreIndependent(e, x, y)) pairs += {x, y, '|'};
    return pairs;
}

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
    const int r = NextRandom();
    QString statements =
        n > 0 ? QString::fromLatin1(truePairs.substr(3 * std::size_t(r % n), 3)) : QString();
    AddRandomStatements(statements, ordered);
    return statements;
}
