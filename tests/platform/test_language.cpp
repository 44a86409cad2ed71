#include <gtest/gtest.h>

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
