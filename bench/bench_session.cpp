// What autosave costs the student: one whole write of the session (the record
// with its journal and every stage's view, written through a temporary file
// and a rename) against one keystroke in an answer field, on the windows the
// program creates. A write follows a burst of typing a quarter of a second
// after its first key, so the ratio says how much of that quarter it takes;
// the journal is filled with a long work's entries (wrong answers and the
// renewals they bring, each also a line of the tree) to show the cost where
// it is largest. The hand-over is what the window pays for a write made on
// the writer's thread.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QTemporaryDir>

#include "model/labwork.h"
#include "model/random.h"
#include "platform/application.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/session.h"
#include "shell/sessionwriter.h"
#include "stages/calcprobdlg.h"

namespace {

QTemporaryDir* folder = nullptr;

void Prepare(int entries) {
    MainForm->StartVariant(15);
    TLabWork& work = MainForm->Work;
    std::uint32_t random = RandomState();
    while (int(work.Journal.size()) < entries) {
        work.CheckProbability(0, "1/7");
        work.RenewIfSpent(0, random);
    }
    SeedRandom(random);
}

void BM_Keystroke(benchmark::State& state) {
    Prepare(int(state.range(0)));
    auto* edit = MainForm->CalcProbDialg1->findChild<QLineEdit*>("Edit1");
    edit->setText("1/6+1/6");
    for (auto _ : state) {
        // What a typed key and a backspace do to the field.
        edit->insert(QStringLiteral("5"));
        edit->backspace();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

void BM_SessionWrite(benchmark::State& state) {
    Prepare(int(state.range(0)));
    const QString path = folder->filePath("session.json");
    for (auto _ : state) benchmark::DoNotOptimize(WriteSessionFile(path, MainForm->SessionState()));
    state.SetItemsProcessed(state.iterations());
}

// What an autosave costs the window since the writes have a thread of their
// own: the file's bytes made and handed over, the disk left to the writer.
void BM_SessionHandOver(benchmark::State& state) {
    Prepare(int(state.range(0)));
    const QString path = folder->filePath("session.json");
    TSessionWriter writer({});
    for (auto _ : state) writer.Write(path, SessionBytes(MainForm->SessionState()));
    // Past the timed loop: the last write made before the next benchmark.
    writer.Wait();
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_Keystroke)->Arg(10)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SessionWrite)->Arg(10)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SessionHandOver)->Arg(10)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    QTemporaryDir dir;
    folder = &dir;
    CreateForms();
    SeedRandom(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    DestroyForms();
    return 0;
}
