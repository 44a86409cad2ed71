#include <gtest/gtest.h>

#include <QFile>
#include <QTranslator>

#include "platform/language.h"

namespace {

struct Case {
    long long n;
    const char* ru;
    const char* en;
};

TEST(Plural, RussianAndEnglishFormsByCount) {
    const Case cases[] = {
        {0, "заданий", "tasks"},  {1, "задание", "task"},    {2, "задания", "tasks"},
        {4, "задания", "tasks"},  {5, "заданий", "tasks"},   {11, "заданий", "tasks"},
        {12, "заданий", "tasks"}, {14, "заданий", "tasks"},  {21, "задание", "tasks"},
        {22, "задания", "tasks"}, {111, "заданий", "tasks"}, {101, "задание", "tasks"},
    };
    for (const Case& c : cases) {
        SetUiLanguage("ru");
        EXPECT_EQ(Plural(c.n, "задание", "задания", "заданий"), QString::fromUtf8(c.ru)) << c.n;
        SetUiLanguage("en");
        EXPECT_EQ(Plural(c.n, "task", "tasks", "tasks"), QString::fromUtf8(c.en)) << c.n;
    }
    SetUiLanguage("ru");
}

}  // namespace

TEST(Catalogue, TheProgramCarriesItsEnglish) {
    // Packed into the program's resources when it is built: a build that
    // packed it before it was compiled has a program that speaks only Russian.
    QFile qm(QStringLiteral(":/i18n/problab_en.qm"));
    ASSERT_TRUE(qm.open(QIODevice::ReadOnly));
    EXPECT_GT(qm.size(), 10000);
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(":/i18n/problab_en.qm")));
    EXPECT_EQ(translator.translate("TMainForm", "Выбрать вариант"), "Choose a variant");
}
