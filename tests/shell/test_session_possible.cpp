// A work saved by the first version of the file has no journal to replay:
// a state it could not have reached is refused, whatever its fields' types.
// The cases are the kinds a hostile or damaged file holds.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>

#include "model/experiment.h"
#include "model/relations.h"
#include "shell/session.h"
#include "support/guitest.h"

namespace {

// A missing fixture is reported without stopping here, since a function that returns a value
// cannot use ASSERT. The parse of nothing then gives an empty object, which the table test checks
// for before it applies a change.
QJsonObject Fixture(const char* name) {
    QFile f(QDir(PROBLAB_FIXTURES).filePath(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QJsonDocument::fromJson(f.readAll()).object();
}

using Change = std::function<void(QJsonObject&)>;

// A field of frame `i` set to `v`.
Change Frame(int i, const char* field, const QJsonValue& v) {
    // Captured by copy because the change runs long after this call has returned. For `field` that
    // copies the pointer alone, so pass a string literal.
    return [=](QJsonObject& s) {
        // toArray() and toObject() return copies, so each edited level has to be put back into its
        // parent. Without the final store into `s` the session would stay as it was.
        QJsonArray frames = s["frames"].toArray();
        QJsonObject f = frames[i].toObject();
        f[field] = v;
        frames[i] = f;
        s["frames"] = frames;
    };
}

// Row 0 of the last run of frame `i` replaced.
Change LastRun(int i, const QJsonArray& row) {
    // A row holds its number, the trials, the count of each event of the pair and the count of
    // both together. In {1, 200, 10, 56, 27} both occur 27 times though the first occurs only 10.
    // The frame must already have a run with a row, as rows[0] replaces and does not insert.
    return [=](QJsonObject& s) {
        QJsonArray frames = s["frames"].toArray();
        QJsonObject f = frames[i].toObject();
        QJsonObject last = f["last"].toObject();
        QJsonArray rows = last["rows"].toArray();
        rows[0] = row;
        last["rows"] = rows;
        f["last"] = last;
        frames[i] = f;
        s["frames"] = frames;
    };
}

// The curves of the frequency stage: the saved one, then `added`.
Change AddCurve(const QJsonObject& added, bool first) {
    return [=](QJsonObject& s) {
        QJsonArray frames = s["frames"].toArray();
        QJsonObject f = frames[1].toObject();
        QJsonArray curves = f["curves"].toArray();
        // The place decides the outcome: the same curve of another variant is accepted before the
        // saved one and refused after it, where it becomes the last.
        if (first)
            curves.prepend(added);
        else
            curves.append(added);
        f["curves"] = curves;
        // Kept equal to the number of curves, so that a wrong run count is not a second reason for
        // refusal.
        f["runs"] = curves.size();
        frames[1] = f;
        s["frames"] = frames;
    };
}

// A curve of event B with one point (row 1): `trials` and the count.
QJsonObject Curve(int variantIndex, int run, double trials, double count) {
    // With 50000 trials and a count of 50000 the event occurred every time, a frequency of 1.
    QJsonArray points;
    points.append(QJsonArray{1, trials, count});
    return QJsonObject{{"event", "B"}, {"variant", variantIndex}, {"run", run}, {"points", points}};
}

// Applies `a`, then `b` to the result. Calls nest for longer chains: the case of task 4 before
// task 3 sets four frame fields and then tasksDone.
Change Both(Change a, Change b) {
    return [=](QJsonObject& s) {
        a(s);
        b(s);
    };
}

// One row of the table: `change` is applied to the parsed `fixture`, `possible` selects the
// expected outcome, and `what` names the case in a failure.
struct Case {
    const char* what;
    const char* fixture;
    Change change;
    bool possible;
};

constexpr char kStage4[] = "session-v1-variant18-stage4.json";
constexpr char kFinished[] = "session-v1-variant2-finished.json";

// Built on the first call and kept until the program ends, so references to its elements stay
// valid in the tests.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"as saved, mid-work", kStage4, [](QJsonObject&) {}, true},
        {"as saved, finished", kFinished, [](QJsonObject&) {}, true},
        // Curves of earlier variants stay on a chart kept with "Обновлять" off.
        {"an earlier variant's curve under this one's", kStage4, AddCurve(Curve(3, 2, 1, 0), true),
         true},

        {"A implies E, A occurred twenty times and E never", kStage4, LastRun(3, {1, 20, 20, 0, 0}),
         false},
        {"A implies E, A without E in half the trials", kStage4,
         LastRun(3, {1, 20000, 2000, 3000, 1000}), false},
        {"B and D incompatible, occurring together", kFinished, LastRun(5, {1, 50, 15, 15, 3}),
         false},
        {"both of a pair more often than one of it", kFinished, LastRun(7, {1, 200, 10, 56, 27}),
         false},
        {"a frequency far beyond its probability", kStage4,
         Frame(1, "curves", QJsonArray{Curve(17, 1, 50000, 50000)}), false},
        {"the last curve another variant's", kStage4, AddCurve(Curve(3, 2, 1, 0), false), false},
        {"a passed judging stage with no task", kStage4, Frame(2, "posed", false), false},
        {"task 4 done before task 3", kStage4,
         Both(Both(Frame(6, "passed", true), Frame(6, "posed", true)),
              Both(Both(Frame(7, "passed", true), Frame(7, "posed", true)),
                   [](QJsonObject& s) { s["tasksDone"] = 3; })),
         false},
        {"a stage past the current one posed", kStage4, Frame(6, "posed", true), false},

        // Ranges are compared before anything is converted.
        {"attempts 1e300", kStage4, Frame(0, "attempts", 1e300), false},
        {"attempts -1e300", kStage4, Frame(0, "attempts", -1e300), false},
        {"attempts 2^63", kStage4, Frame(4, "attempts", 9223372036854775808.0), false},
        {"attempts used 1e20", kStage4, Frame(0, "attemptsUsed", 1e20), false},
        {"attempts 1.5", kStage4, Frame(0, "attempts", 1.5), false},
        {"attempts a text", kStage4, Frame(0, "attempts", "2"), false},
        {"the question 1e300", kStage4, Frame(4, "dialogStatement", 1e300), false},
        {"a run's size 1e300", kStage4, LastRun(3, {1, 1e300, 1, 1, 1}), false},
        {"a run's count -1e300", kStage4, LastRun(3, {1, 20, -1e300, 9, 1}), false},
        {"a curve's variant 1e300", kStage4,
         Frame(1, "curves",
               QJsonArray{QJsonObject{
                   {"event", "B"}, {"variant", 1e300}, {"run", 1}, {"points", QJsonArray{}}}}),
         false},
    };
    return cases;
}

// The parameter is an index into Cases().
class ImpossibleStates : public ::testing::TestWithParam<int> {};

}  // namespace

TEST(ImpossibleStatesFixtures, ThePairsAreWhatTheCasesSay) {
    // The cases rely on these relations of the variants' experiments.
    EXPECT_TRUE(Implies(BuiltinVariant(18), 'A', 'E'));
    // Frame 5 of the finished work is given 3 joint occurrences of this pair, which is impossible
    // only while the two exclude each other.
    EXPECT_TRUE(AreIncompatible(BuiltinVariant(2), 'B', 'D'));
}

TEST_P(ImpossibleStates, AreRefusedAndPossibleOnesRead) {
    const Case& c = Cases()[std::size_t(GetParam())];
    SCOPED_TRACE(c.what);
    // Parsed anew for each case, so one case's change never reaches another.
    QJsonObject session = Fixture(c.fixture);
    ASSERT_FALSE(session.isEmpty());
    c.change(session);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("session.json");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(session).toJson());
    // Closing flushes the buffered bytes; the reader opens the file by its path and could
    // otherwise find it incomplete.
    f.close();
    const SessionFile read = ReadSessionFile(path);
    if (c.possible) {
        EXPECT_EQ(read.status, SessionFile::Status::Valid) << qPrintable(read.problem);
    } else {
        // A refusal must carry this exact status and a stated reason; any other failure to read
        // does not count.
        EXPECT_EQ(read.status, SessionFile::Status::Untrusted);
        EXPECT_FALSE(read.problem.isEmpty());
    }
}

// The range excludes its end, so the indexes run from 0 to size - 1, and a case added to the table
// is run with no edit here.
INSTANTIATE_TEST_SUITE_P(Table, ImpossibleStates, ::testing::Range(0, int(Cases().size())));
