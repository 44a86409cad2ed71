// The note sink of the evaluator: none until one is installed, and none again after a reset. A
// program of its own, so that nothing has installed a sink before the default is looked at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture.h"
#include "ratcalc/ratcalc.h"

namespace {

std::vector<std::string> recorded;
void Record(const std::string& utf8) {
    recorded.push_back(utf8);
}

const char* const kLines = "error: неверные символы\nerror: ожидалось число\n";

}  // namespace

TEST(Evaluator, NoSinkByDefaultAndAfterReset) {
    // The default, before anything has set a sink.
    EXPECT_EQ(GetNoteSink(), nullptr);
    {
        CerrCapture capture;
        EXPECT_EQ(ToString(EvaluateExpression("1+x")), "2/1");
        EXPECT_EQ(capture.Text(), kLines);
    }
    // A sink receives the notes while it is installed...
    SetNoteSink(&Record);
    EXPECT_EQ(GetNoteSink(), &Record);
    {
        CerrCapture capture;
        EXPECT_EQ(ToString(EvaluateExpression("1+x")), "2/1");
        EXPECT_EQ(capture.Text(), kLines);
    }
    EXPECT_EQ(recorded, (std::vector<std::string>{"неверные символы", "ожидалось число"}));
    // ...and none after the reset.
    SetNoteSink(nullptr);
    EXPECT_EQ(GetNoteSink(), nullptr);
    {
        CerrCapture capture;
        EXPECT_EQ(ToString(EvaluateExpression("1+x")), "2/1");
        EXPECT_EQ(capture.Text(), kLines);
    }
    EXPECT_EQ(recorded.size(), 2u);
}
