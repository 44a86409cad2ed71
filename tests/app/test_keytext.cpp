// The answer key of every built-in variant as the teacher reads it: whole
// in the language asked for, and in Russian the catalogue's own words.
#include <gtest/gtest.h>

#include "app/classcommands.h"
#include "model/experiment.h"
#include "platform/language.h"

namespace {

bool HasCyrillic(const QString& text) {
    for (QChar c : text)
        if (c.script() == QChar::Script_Cyrillic) return true;
    return false;
}

}  // namespace

TEST(AnswerKey, EveryVariantsKeyIsWholeInEnglish) {
    InstallTranslators("en");
    for (int v = 1; v <= VariantCount(); ++v) {
        const QString key = AnswerKeyText(v);
        EXPECT_FALSE(HasCyrillic(key)) << v << ": " << qPrintable(key);
        // Every independent pair is joined in English.
        EXPECT_TRUE(key.contains("Independent pairs: ")) << qPrintable(key);
        EXPECT_FALSE(key.contains(QStringLiteral(" и "))) << qPrintable(key);
    }
    InstallTranslators("ru");
    EXPECT_TRUE(AnswerKeyText(1).contains(QStringLiteral(" и ")));
}
