// The notes of one evaluation as one message, translated in the evaluator's context.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTranslator>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/evalmessage.h"
#include "ratcalc/evaluator.h"

namespace {

std::vector<std::string> Notes(int n) {
    std::vector<std::string> notes;
    for (int i = 0; i < n; ++i)
        notes.push_back(i == 0 ? EvalMsgDivisionByZero : EvalMsgNumberExpected);
    return notes;
}

// Every text of the context "Evaluator" with a mark in front, so that a test sees which texts
// went through that context.
class MarkingTranslator : public QTranslator {
  public:
    QString translate(const char* context, const char* source, const char* = nullptr,
                      int = -1) const override {
        if (std::strcmp(context, "Evaluator") != 0) return {};
        return "[en]" + QString::fromUtf8(source);
    }
    bool isEmpty() const override { return false; }
};

}  // namespace

// The first note and how many more, in Russian plural forms.
TEST(EvalMessage, FirstNoteAndHowManyMore) {
    const struct {
        int notes;
        const char* text;
    } cases[] = {
        {0, ""},
        {1, "деление на ноль"},
        {2, "деление на ноль (и ещё 1 замечание)"},
        {3, "деление на ноль (и ещё 2 замечания)"},
        {5, "деление на ноль (и ещё 4 замечания)"},
        {6, "деление на ноль (и ещё 5 замечаний)"},
        {12, "деление на ноль (и ещё 11 замечаний)"},
        {22, "деление на ноль (и ещё 21 замечание)"},
        {113, "деление на ноль (и ещё 112 замечаний)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EvalMessage(Notes(c.notes)), QString::fromUtf8(c.text)) << c.notes;
    }
}

// The notes the evaluator gives for real texts reach the message as they are.
TEST(EvalMessage, OfRealEvaluations) {
    EXPECT_EQ(EvalMessage(EvaluateWithNotes("1+x").Notes), "неверные символы (и ещё 1 замечание)");
    EXPECT_EQ(EvalMessage(EvaluateWithNotes("1/4 7").Notes), "лишние символы после выражения");
    EXPECT_EQ(EvalMessage(EvaluateWithNotes("0,3125").Notes), "");
}

// Each message of the evaluator is marked for translation, and the marks are exactly its
// messages: a message added to the evaluator without its mark fails here.
TEST(EvalMessage, EveryEvaluatorMessageIsMarkedForTranslation) {
    std::set<std::string> marked;
    for (const char* m : MarkedEvaluatorMessages()) marked.insert(m);
    std::set<std::string> evaluator;
    for (const char* m : EvalMessages) evaluator.insert(m);
    EXPECT_EQ(marked, evaluator);
    EXPECT_EQ(marked.size(), MarkedEvaluatorMessages().size());
    EXPECT_EQ(evaluator.size(), std::size(EvalMessages));
    EXPECT_EQ(evaluator.count(EvalMsgTrailing), 1u);
    EXPECT_EQ(evaluator.count(EvalMsgIncompleteDecimal), 1u);
}

TEST(EvalMessage, TranslatedInTheEvaluatorContext) {
    MarkingTranslator translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    const QString one = EvalMessage(Notes(1));
    const QString three = EvalMessage(Notes(3));
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(one, "[en]деление на ноль");
    // The frame around the first note and the counted word go through the same context.
    EXPECT_TRUE(three.startsWith("[en][en]деление на ноль")) << three.toStdString();
    EXPECT_TRUE(three.contains("2")) << three.toStdString();
    EXPECT_EQ(EvalMessage(Notes(1)), "деление на ноль");
}
