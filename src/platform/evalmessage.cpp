#include "platform/evalmessage.h"

#include <QCoreApplication>

#include "platform/language.h"

QString EvalMessage(const std::vector<std::string>& notes) {
    if (notes.empty()) return {};
    const QString first = QCoreApplication::translate("Evaluator", notes.front().c_str());
    const auto more = static_cast<long long>(notes.size() - 1);
    if (more == 0) return first;
    return QCoreApplication::translate("Evaluator", "%1 (и ещё %2 %3)")
        .arg(first)
        .arg(more)
        .arg(Plural(more, QCoreApplication::translate("Evaluator", "замечание"),
                    QCoreApplication::translate("Evaluator", "замечания"),
                    QCoreApplication::translate("Evaluator", "замечаний")));
}
