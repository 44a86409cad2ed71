// A variant added beside the built-ins, as a new built-in is added (its file
// in variants/, here the test's own set of files with one more): it is
// numbered and grouped from its file, handed out by name and by class list,
// worked through the windows, resumed and verified like the others.
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <set>

#include "model/assign.h"
#include "model/classlist.h"
#include "model/random.h"
#include "shell/probdlg.h"
#include "shell/session.h"
#include "shell/verify.h"
#include "support/guitest.h"
#include "support/honestwork.h"

namespace {

using AddedVariant = FormsTest;

}  // namespace

TEST_F(AddedVariant, IsCountedAssignedResumedAndVerified) {
    ASSERT_EQ(VariantCount(), 19);
    const TExperiment& added = BuiltinVariant(19);
    EXPECT_EQ(added.Group, "7");
    EXPECT_EQ(BuiltinGroups().size(), 7u);
    EXPECT_EQ(BuiltinGroups().back(), std::vector<int>{19});
    EXPECT_EQ(ProblemsDlg->ListBox1->count(), 19);

    // Handed out by name and by a class list, as every other.
    std::set<int> byName;
    for (int i = 0; i < 400; ++i)
        byName.insert(AssignVariant("Студент " + std::to_string(i), "2027-01-05")->Variant);
    EXPECT_TRUE(byName.count(19));
    EXPECT_EQ(byName.size(), 19u);
    std::vector<TClassMember> members;
    for (int i = 0; i < 14; ++i) members.push_back({"Студент " + std::to_string(i), "ПМ-21"});
    int dealt = 0;
    for (const TAssigned& a : AssignClass(members, "2027-01-05")) {
        dealt += a.Variant == 19;
        EXPECT_TRUE(OpenCode(a.Code, a.TypeAs + ", " + a.Group)) << a.Name;
    }
    EXPECT_EQ(dealt, 2);  // seven tables, two rounds

    SeedRandom(19);
    MainForm->StartVariant(18);
    ASSERT_EQ(ShownExperiment(), &added);
    const QJsonObject session = HonestWorkFromHere();
    TSavedWork saved;
    QString problem;
    ASSERT_TRUE(SavedWorkFromJson(session, saved, &problem)) << qPrintable(problem);
    const TWorkCheck c = CheckSavedWork(saved);
    EXPECT_EQ(c.status, TWorkCheck::Status::Verified) << qPrintable(c.reason);

    DestroyForms();
    CreateForms();
    ASSERT_TRUE(MainForm->RestoreSession(session));
    EXPECT_EQ(MainForm->Work.Variant, 19);
    EXPECT_TRUE(MainForm->Work.Finished());
    EXPECT_TRUE(MainForm->MainText->text().startsWith("Бросают два игральных кубика."));
}
