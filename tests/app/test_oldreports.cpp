// A report handed in from an earlier version of the program (its record
// under the exact rules, its pages in that version's words) verifies: the
// texts of the variants and of the verdicts were reworded since, and the
// pages of a work begun under earlier rules are not held against this
// program's report of it.
#include <QFile>

#include "app/reportcommand.h"
#include "shell/verify.h"
#include "support/guitest.h"

TEST(OldReports, AReportOfTheExactRulesVerifiesThoughItsWordsAreOlder) {
    const QString pdf =
        QStringLiteral(PROBLAB_FIXTURES "/../../../fuzz/corpus/record_fuzz/report.pdf");
    ASSERT_TRUE(QFile::exists(pdf));
    const TWorkCheck c = CheckWorkFile(pdf);
    ASSERT_EQ(c.status, TWorkCheck::Status::Verified) << qPrintable(c.reason);
    EXPECT_EQ(c.saved.Work.Rules, kRulesExact);
    EXPECT_EQ(ReportPagesProblem(pdf, c.saved), QString());
    // Claimed under the rules of now, the same pages are held against this
    // program's report, and are not it.
    TSavedWork claimed = c.saved;
    claimed.Work.Rules = kRules;
    EXPECT_EQ(ReportPagesProblem(pdf, claimed), "страницы отчёта не те, что в записи");
}
