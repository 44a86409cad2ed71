#include "platform/evalmessage.h"

#include <QCoreApplication>
#include <iterator>

#include "platform/language.h"
#include "ratcalc/evaluator.h"

namespace {

// The texts of the evaluator's messages (ratcalc/evaluator.h), where the translation tools find
// them. They must stay equal to the evaluator's own constants, which is tested.
constexpr const char* kEvaluatorMessages[] = {
    QT_TRANSLATE_NOOP("Evaluator", "неверные символы"),
    QT_TRANSLATE_NOOP("Evaluator", ")ожидалась"),
    QT_TRANSLATE_NOOP("Evaluator", "ожидалось число"),
    QT_TRANSLATE_NOOP("Evaluator", "деление на ноль"),
    QT_TRANSLATE_NOOP("Evaluator", "Рациональные степени не поддерживаются"),
    QT_TRANSLATE_NOOP("Evaluator", "слишком глубокая вложенность"),
    QT_TRANSLATE_NOOP("Evaluator", "слишком большое число"),
    QT_TRANSLATE_NOOP("Evaluator", "слишком сложное выражение"),
    QT_TRANSLATE_NOOP("Evaluator", "неполное десятичное число"),
    QT_TRANSLATE_NOOP("Evaluator", "лишние символы после выражения"),
};

}  // namespace

// A fresh vector, but its pointers lead to string literals and stay valid for the whole run.
std::vector<const char*> MarkedEvaluatorMessages() {
    return {std::begin(kEvaluatorMessages), std::end(kEvaluatorMessages)};
}

namespace {

// What the window says for a note: the evaluator's own words, except where
// they read backwards to a student (the missing bracket came first).
QString NoteText(const std::string& note) {
    if (note == EvalMsgParenExpected)
        return QCoreApplication::translate("Evaluator", "ожидалась закрывающая скобка «)»");
    return QCoreApplication::translate("Evaluator", note.c_str());
}

}  // namespace

QString EvalMessage(const std::vector<std::string>& notes) {
    if (notes.empty()) return {};
    const QString first = NoteText(notes.front());
    const auto more = static_cast<long long>(notes.size() - 1);
    if (more == 0) return first;
    return QCoreApplication::translate("Evaluator", "%1 (и ещё %2 %3)")
        .arg(first)
        .arg(more)
        .arg(Plural(more, QCoreApplication::translate("Evaluator", "замечание"),
                    QCoreApplication::translate("Evaluator", "замечания"),
                    QCoreApplication::translate("Evaluator", "замечаний")));
}
