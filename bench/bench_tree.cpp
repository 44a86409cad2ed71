// What one new line of the progress tree costs as the tree grows: a note
// added under the current stage and the window brought up to date (layout,
// scrolling to the line, painting), with 10, 1,000 and 100,000 lines in the
// tree before it. A line must cost the same whatever the tree already holds;
// the "ratio" counter of TreeLineGrowth compares 100,000 lines with 10 inside
// one run, so it holds on any machine.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <functional>

#include "platform/application.h"
#include "shell/forms.h"
#include "shell/mainform.h"

namespace {

// A verdict of the usual length: two lines in a tree of the default width.
const QString kLine = QStringLiteral("P(B): 5/16 — неправильный ответ, попробуйте ещё раз");

// The lines of the current stage and of every stage, whichever node holds them.
int LinesInTree() {
    int lines = 0;
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        if (item->data(0, Qt::UserRole).isValid()) ++lines;
        for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
    };
    QTreeWidget* tree = MainForm->ProgressView;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i));
    return lines;
}

// A fresh variant with `lines` notes under its first stage, the window up to date.
void FillTree(int lines) {
    MainForm->StartVariant(0);
    for (int i = 0; i < lines; ++i) MainForm->AddProgressNote(kLine);
    QCoreApplication::processEvents();
}

// Milliseconds of one new line, the window brought up to date after it.
double OneLine() {
    QElapsedTimer clock;
    clock.start();
    MainForm->AddProgressNote(kLine);
    QCoreApplication::processEvents();
    return double(clock.nsecsElapsed()) / 1e6;
}

// Mean milliseconds of `count` lines added one by one to a tree of `lines`.
double MeanLine(int lines, int count) {
    FillTree(lines);
    double total = 0;
    for (int i = 0; i < count; ++i) total += OneLine();
    return total / count;
}

void BM_TreeLine(benchmark::State& state) {
    const int lines = int(state.range(0));
    FillTree(lines);
    for (auto _ : state) state.SetIterationTime(OneLine() / 1000);
    state.counters["lines"] = LinesInTree();
}
BENCHMARK(BM_TreeLine)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(100000)
    ->Iterations(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The cost of a line at 100,000 lines over its cost at 10, measured in turn.
void BM_TreeLineGrowth(benchmark::State& state) {
    double small = 0, large = 0;
    for (auto _ : state) {
        small = MeanLine(10, 200);
        large = MeanLine(100000, 200);
        state.SetIterationTime((small + large) / 1000);
    }
    state.counters["ms_at_10"] = small;
    state.counters["ms_at_100000"] = large;
    state.counters["ratio"] = large / small;
}
BENCHMARK(BM_TreeLineGrowth)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    // Window places are read and kept apart from the user's own.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    CreateForms();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyForms();
    return 0;
}
