// The session reader's own checks at their edges: an honest work, saved
// with a wrong answer, a right one and a run, then each field set just past
// one of its bounds. Every such file is refused, by the program's reader and
// by --verify's, naming the field; the honest file itself is taken. A bound
// widened by one (a variant 19 would index past the table of experiments),
// an attempt numbered 0, a stage left unpassed behind the current one, a
// count above its trials: each would let the file through.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>

#include "model/experiment.h"
#include "model/labshape.h"
#include "model/labwork.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/session.h"
#include "shell/verify.h"
#include "stagekit/dlgframe.h"
#include "stagekit/fractiontext.h"
#include "support/guitest.h"

namespace {

using Change = std::function<void(QJsonObject&)>;

// The first journal entry of `kind`, changed by `change`.
Change Entry(const char* kind, const std::function<void(QJsonObject&)>& change) {
    return [=](QJsonObject& s) {
        QJsonArray journal = s["journal"].toArray();
        for (int i = 0; i < journal.size(); ++i) {
            if (journal[i].toObject()["kind"].toString() != QLatin1String(kind)) continue;
            QJsonObject e = journal[i].toObject();
            change(e);
            journal[i] = e;
            s["journal"] = journal;
            return;
        }
        ADD_FAILURE() << "no entry " << kind;
    };
}

Change Field(const char* field, const QJsonValue& v) {
    return [=](QJsonObject& s) { s[field] = v; };
}

// Field `field` of stage record `i`.
Change StageField(int i, const char* field, const QJsonValue& v) {
    return [=](QJsonObject& s) {
        QJsonArray stages = s["stages"].toArray();
        QJsonObject o = stages[i].toObject();
        o[field] = v;
        stages[i] = o;
        s["stages"] = stages;
    };
}

// Cell `cell` of the first row of the first run.
Change RunCell(int cell, double v) {
    return Entry("run", [=](QJsonObject& e) {
        QJsonArray rows = e["rows"].toArray();
        QJsonArray row = rows[0].toArray();
        row[cell] = v;
        rows[0] = row;
        e["rows"] = rows;
    });
}

QString Bad(const char* field) {
    return QStringLiteral("недопустимое значение поля «%1»").arg(QLatin1String(field));
}

class SessionEdges : public FormsTest {
  protected:
    // Variant 1: a wrong answer to task 1, the right one, then a run of the
    // frequency stage, which is left open.
    QJsonObject Honest() {
        MainForm->StartVariant(0);
        TLabWork& w = MainForm->Work;
        QWidget* frame = MainForm->Frames[0];
        Find<QLineEdit>(frame, "Edit1")->setText("0");
        PressNext();
        Find<QLineEdit>(frame, "Edit1")
            ->setText(ProbabilityText(Prob(w.Experiment(), w.Stages[0].Task.Event)));
        PressNext();
        EXPECT_EQ(w.Stage, 1);
        Find<QPushButton>(MainForm->Frames[1], "Button1")->click();
        return MainForm->SessionState();
    }
    QString Write(const QJsonObject& s) {
        const QString path = dir.filePath("session.json");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(s).toJson());
        return path;
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(SessionEdges, EachFieldJustPastItsBoundIsRefusedWithItsName) {
    const QJsonObject honest = Honest();
    {
        const QString path = Write(honest);
        ASSERT_EQ(ReadSessionFile(path).status, SessionFile::Status::Valid)
            << qPrintable(ReadSessionFile(path).problem);
        ASSERT_EQ(CheckWorkFile(path).status, TWorkCheck::Status::Verified)
            << qPrintable(CheckWorkFile(path).reason);
    }
    const double trials =
        honest["journal"].toArray().last().toObject()["rows"].toArray()[0].toArray()[1].toDouble();
    struct Case {
        const char* name;
        Change change;
        QString reason;
    };
    const std::vector<Case> cases = {
        {"variant 0", Field("variant", 0), Bad("variant")},
        {"variant past the last", Field("variant", VariantCount() + 1), Bad("variant")},
        {"stage before the first", Field("stage", -1), Bad("stage")},
        {"stage past the finish", Field("stage", kWorkFinished + 1), Bad("stage")},
        {"tasks done past four", Field("tasksDone", kTaskCount + 1), Bad("tasksDone")},
        {"seed past 32 bits", Field("seed", 4294967296.0), Bad("seed")},
        {"random below 0", Field("random", -1), Bad("random")},
        {"a time below 0",
         [](QJsonObject& s) {
             QJsonArray t = s["taskMs"].toArray();
             t[2] = -1;
             s["taskMs"] = t;
         },
         Bad("taskMs")},
        {"a name one character too long",
         [](QJsonObject& s) {
             QJsonObject student = s["student"].toObject();
             student["name"] = QString(201, QChar(0x44F));
             s["student"] = student;
         },
         Bad("student")},
        {"attempts past three", StageField(0, "attempts", kAttemptsPerTask + 1), Bad("stages")},
        {"a stage unpassed behind the current one", StageField(0, "passed", false), Bad("stage")},
        {"a check's attempt 0", Entry("check", [](QJsonObject& e) { e["attempt"] = 0; }),
         Bad("journal: attempt")},
        {"a check's attempt past three",
         Entry("check", [](QJsonObject& e) { e["attempt"] = kAttemptsPerTask + 1; }),
         Bad("journal: attempt")},
        {"a wrong verdict's row past the sixth",
         Entry("check", [](QJsonObject& e) { e["index"] = 6; }), Bad("journal: index")},
        {"an entry's stage past the last",
         Entry("check", [](QJsonObject& e) { e["stage"] = kStageCount; }), Bad("journal: stage")},
        {"an entry's time below 0", Entry("check", [](QJsonObject& e) { e["ms"] = -1; }),
         Bad("journal: ms")},
        {"a move past the finish",
         Entry("move", [](QJsonObject& e) { e["to"] = kWorkFinished + 1; }), Bad("journal: to")},
        {"a run's event past F", Entry("run", [](QJsonObject& e) { e["x"] = "G"; }),
         Bad("journal: x")},
        {"a row numbered 0", RunCell(0, 0), Bad("journal: rows")},
        {"a row with no trials", RunCell(1, 0), Bad("journal: rows")},
        {"a count one above its trials", RunCell(2, trials + 1), Bad("journal: rows")},
        {"a joint count one above its trials", RunCell(4, trials + 1), Bad("journal: rows")},
        {"a count below 0", RunCell(3, -1), Bad("journal: rows")},
        {"fewer rows planned than run",
         Entry("run", [](QJsonObject& e) { e["planned"] = e["rows"].toArray().size() - 1; }),
         Bad("journal: planned")},
        {"a generator state past 32 bits",
         Entry("run", [](QJsonObject& e) { e["after"] = 4294967296.0; }), Bad("journal: before")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject s = honest;
        c.change(s);
        const QString path = Write(s);
        const SessionFile read = ReadSessionFile(path);
        EXPECT_EQ(read.status, SessionFile::Status::Untrusted);
        EXPECT_EQ(read.problem, c.reason);
        const TWorkCheck check = CheckWorkFile(path);
        EXPECT_EQ(check.status, TWorkCheck::Status::NotVerified);
        EXPECT_EQ(check.reason, c.reason);
    }
}
