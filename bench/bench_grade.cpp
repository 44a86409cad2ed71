// What grading a course costs the teacher: --grade of a folder of 30, 100
// and 300 finished works of as many students, the table alone and the table
// with the class sheet. The time per work (items per second) is the figure:
// it stays the same from 30 to 300 when grading grows in proportion to the
// class, and the sheet's against the table's says what the sheet adds.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <map>

#include "app/csv.h"
#include "app/gradecommand.h"
#include "model/experiment.h"
#include "model/labwork.h"
#include "model/relations.h"
#include "platform/application.h"
#include "shell/session.h"
#include "shell/workfile.h"

namespace {

QTemporaryDir* folder = nullptr;

// A work done right, one wrong value first, by student `i` on a variant and
// a seed of their own; its observation stages passed by going on.
TSavedWork FinishedWork(int i) {
    TSavedWork saved;
    TLabWork& w = saved.Work;
    std::int64_t ms = 0;
    w.Clock = [&ms] { return ms += 45000; };
    const std::uint32_t seed = 1000u + std::uint32_t(i) * 7919u;
    TStudent s;
    s.Name = "Студент " + std::to_string(i);
    s.Group = "ПМ-" + std::to_string(20 + i % 3);
    w.ChooseVariant(1 + i % VariantCount(), seed, s);
    w.Started = "2026-12-01T10:00:00Z";
    std::uint32_t random = seed;
    const TExperiment& e = w.Experiment();
    for (int stage = 0; stage < kStageCount; ++stage) {
        if (Judges(stage)) {
            w.Pose(stage, random);
            const TTask& t = w.Stages[std::size_t(stage)].Task;
            const StageKind kind = KindOf(stage);
            if (kind == StageKind::Probability) {
                w.CheckProbability(stage, "0");
                w.CheckProbability(stage, ExactProb(e, t.Event).Text());
            } else {
                std::string ticks;
                std::vector<std::string> values;
                for (int k = 0; k < 6; ++k) {
                    const char x = t.Statements[std::size_t(3 * k)];
                    const char y = t.Statements[std::size_t(3 * k + 1)];
                    ticks += Relation(kind, e, x, y) ? '1' : '0';
                    values.push_back(ExactProb(e, x, y).Text());
                }
                if (kind == StageKind::Independence) {
                    w.CheckIndependence(stage, ticks, values);
                } else {
                    w.CheckTicks(stage, ticks);
                    const int q = w.Question(stage, random);
                    const TTask& asked = w.Stages[std::size_t(stage)].Task;
                    std::vector<std::string> texts;
                    for (const TQuestionRow& row :
                         QuestionRows(kind, e, asked.Statements[std::size_t(3 * q)],
                                      asked.Statements[std::size_t(3 * q + 1)]))
                        texts.push_back(ToString(row.Exact));
                    w.CheckQuestion(stage, ticks, texts, false);
                }
            }
        }
        w.Move(stage + 1);
    }
    w.Clock = nullptr;
    saved.Random = random;
    return saved;
}

std::map<int, QString> folders;

QString Works(int n) {
    auto it = folders.find(n);
    if (it != folders.end()) return it->second;
    const QString dir = folder->filePath(QStringLiteral("works-%1").arg(n));
    QDir().mkpath(dir);
    for (int i = 0; i < n; ++i) {
        QJsonObject json = SavedWorkToJson(FinishedWork(i));
        json.insert(QStringLiteral("saved"), QStringLiteral("2026-12-01T13:00:00Z"));
        WriteSessionFile(QStringLiteral("%1/%2.json").arg(dir).arg(i, 3, 10, QChar('0')), json);
    }
    return folders[n] = dir;
}

// The class list of those n students, with their variants and seeds.
QString ClassList(int n) {
    const QString path = folder->filePath(QStringLiteral("class-%1.csv").arg(n));
    TCsvTable list;
    list.Header = {"name", "group", "variant", "seed"};
    for (int i = 0; i < n; ++i) {
        const TSavedWork w = FinishedWork(i);
        list.Rows.push_back({QString::fromStdString(w.Work.Student.Name),
                             QString::fromStdString(w.Work.Student.Group),
                             QString::number(w.Work.Variant), QString::number(w.Work.Seed)});
    }
    WriteCsvFile(path, list);
    return path;
}

void Grade(benchmark::State& state, bool sheet, bool withList = false) {
    const int n = int(state.range(0));
    const QString works = Works(n);
    const QString list = withList ? ClassList(n) : QString();
    const QString csv = folder->filePath("grades.csv");
    const QString pdf = sheet ? folder->filePath("sheet.pdf") : QString();
    for (auto _ : state)
        if (RunGradeCommand({works}, list, csv, pdf) != 0) {
            state.SkipWithError("a work of the benchmark was not verified");
            break;
        }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_GradeTable(benchmark::State& state) {
    Grade(state, false);
}

void BM_GradeTableAndSheet(benchmark::State& state) {
    Grade(state, true);
}

// The table one row per student of the class list, each work matched to its row.
void BM_GradeClassTable(benchmark::State& state) {
    Grade(state, false, true);
}

BENCHMARK(BM_GradeTable)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GradeTableAndSheet)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GradeClassTable)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    QTemporaryDir dir;
    folder = &dir;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
