// How long the window stays busy in the handlers that take the student's text: the change
// handler of an answer field (each keystroke evaluates the whole field), the stage's check on
// Next, the calculator's equals button, and "Запуск" of the observation stages, on the windows
// the program itself creates. The aim is under 100 ms for any text a field can hold. The ratio
// counters compare each case with a typical answer or a default run inside the same run, so they
// hold on any machine.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProgressDialog>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <algorithm>
#include <iostream>
#include <streambuf>
#include <string>
#include <vector>

#include "calculator/calcform.h"
#include "platform/application.h"
#include "platform/stringgrid.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/probdlg.h"
#include "stagekit/dlgframe.h"
#include "stagekit/simrun.h"
#include "stages/calcprobdlg.h"
#include "variantchoice.h"

namespace {

// The evaluator's messages go to standard error; they are not what is measured.
class NullBuffer : public std::streambuf {
  protected:
    int overflow(int c) override { return c == traits_type::eof() ? 0 : c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};
NullBuffer nullBuffer;

int exceptionsShown = 0;

// --- texts -----------------------------------------------------------------------------

// A field holds at most this many characters: whatever is pasted is cut to it.
constexpr int kFieldMax = 32767;

QString Repeat(const QString& piece, int chars) {
    QString r;
    while (r.size() + piece.size() <= chars) r += piece;
    return r;
}

QString Harmonic(int chars) {
    QString t = "1/1";
    for (int k = 2;; ++k) {
        const QString term = QStringLiteral("+1/%1").arg(k);
        if (t.size() + term.size() > chars) break;
        t += term;
    }
    return t;
}

struct Text {
    std::string name;
    QString text;
};

// The texts that cost the evaluator most, at 10,000 characters and at the most a field
// holds, and the plain hostile ones of the largest size.
std::vector<Text> Texts() {
    std::vector<Text> t;
    t.push_back({"Typical", "3/16"});
    for (int chars : {10000, kFieldMax}) {
        std::string n = "/";
        n += std::to_string(chars);
        t.push_back({"Harmonic" + n, Harmonic(chars)});
        t.push_back({"PowerSum" + n, Repeat("7^1000/3^2000+", chars - 1) + "1"});
        t.push_back({"CoprimeProducts" + n,
                     Repeat("(7^1000/3^2000)*(3^2000/5^1400)*(5^1400/7^1000)*", chars - 1) + "1"});
        t.push_back({"CoprimeSums" + n, Repeat("7^900/3^1800-7^900/3^1800+", chars - 1) + "1"});
        t.push_back({"Ones" + n, Repeat("1+", chars - 1) + "1"});
        t.push_back({"ChainOnHugeValue" + n, "7^2000/3^3000" + Repeat("+1/2-1/2", chars - 13)});
    }
    t.push_back({"NestedParens/2001", QString(1000, '(') + "1" + QString(1000, ')')});
    t.push_back({"Digits/1MiB", QString(1 << 20, '7')});
    t.push_back({"OpenParens/1MiB", QString(1 << 20, '(')});
    return t;
}

// --- the windows -------------------------------------------------------------------------

// Chooses variant `n` through the selection dialog, as a student does.
void ChooseVariant(int n) {
    ChooseVariantAnswered(n);
}

// Makes stage `s` current, the judging stages before it passed as right answers would.
void GoToStage(int s) {
    if (MainForm->Work.Stage > s || MainForm->Work.Stage >= 8) ChooseVariant(1);
    while (MainForm->Work.Stage < s) {
        if (MainForm->Work.Stage % 2 == 0) MainForm->CurrentFrame->Record().Passed = true;
        MainForm->NavigNext->trigger();
    }
}

// Keeps the progress tree and the history at a student's size: the handlers add a line each.
void Tidy() {
    if (QTreeWidgetItem* node = MainForm->CurrentNode)
        if (node->childCount() > 100) qDeleteAll(node->takeChildren());
    auto* history = Form3->findChild<QListWidget*>("ListBox1");
    if (history->count() > 100) history->clear();
}

template <class F>
double Millis(F&& f) {
    QElapsedTimer clock;
    clock.start();
    f();
    return double(clock.nsecsElapsed()) / 1e6;
}

// Milliseconds of one call of `handler`, averaged over `calls`.
template <class F>
double Mean(int calls, F&& handler) {
    double total = 0;
    for (int i = 0; i < calls; ++i) {
        total += Millis(handler);
        Tidy();
    }
    return total / calls;
}

// --- text fields --------------------------------------------------------------------------

QLineEdit* AnswerField() {
    GoToStage(0);
    return MainForm->CalcProbDialg1->findChild<QLineEdit*>("Edit1");
}

// The change handler of the probability stage's answer field: the whole text evaluated, its
// value made the hint, the evaluator's notes added to the progress tree.
void BM_AnswerFieldChange(benchmark::State& state, const QString& text) {
    QLineEdit* edit = AnswerField();
    const double typical = Mean(200, [&] {
        edit->setText("3/16");
        edit->clear();
    });
    double worst = 0, total = 0;
    for (auto _ : state) {
        const double ms = Millis([&] {
            edit->setText(text);
            edit->clear();
        });
        worst = std::max(worst, ms);
        total += ms;
        state.PauseTiming();
        Tidy();
        state.ResumeTiming();
    }
    state.counters["worst_ms"] = worst;
    state.counters["x_typical"] = total / double(state.iterations()) / typical;
    state.counters["chars"] = double(std::min<qsizetype>(text.size(), kFieldMax));
}

// A paste of the text into the answer field: the field's own insertion (cut to its maximum
// length) and then the change handler.
void BM_AnswerFieldPaste(benchmark::State& state, const QString& text) {
    QLineEdit* edit = AnswerField();
    QApplication::clipboard()->setText(text);
    double worst = 0, total = 0;
    qsizetype held = 0;
    for (auto _ : state) {
        const double ms = Millis([&] {
            edit->selectAll();
            edit->paste();
        });
        worst = std::max(worst, ms);
        total += ms;
        state.PauseTiming();
        held = edit->text().size();
        edit->clear();
        Tidy();
        state.ResumeTiming();
    }
    edit->clear();
    QApplication::clipboard()->setText("3/16");
    const double typical = Mean(200, [&] {
        edit->selectAll();
        edit->paste();
    });
    state.counters["worst_ms"] = worst;
    state.counters["x_typical"] = total / double(state.iterations()) / typical;
    state.counters["chars"] = double(held);
}

// Next on the probability stage: the text evaluated again and the verdict written.
void BM_AnswerFieldCheck(benchmark::State& state, const QString& text) {
    QLineEdit* edit = AnswerField();
    edit->setText(text);
    double worst = 0, total = 0;
    for (auto _ : state) {
        const double ms = Millis([&] { MainForm->NavigNext->trigger(); });
        worst = std::max(worst, ms);
        total += ms;
        if (MainForm->Work.Stage != 0) {
            state.SkipWithError("the text was judged right");
            break;
        }
        state.PauseTiming();
        Tidy();
        state.ResumeTiming();
    }
    edit->setText("3/16");
    const double typical = Mean(50, [&] { MainForm->NavigNext->trigger(); });
    state.counters["worst_ms"] = worst;
    state.counters["x_typical"] = total / double(state.iterations()) / typical;
}

// The calculator's equals button: the text evaluated, the value shown, the text added to the
// history.
void BM_CalculatorEquals(benchmark::State& state, const QString& text) {
    auto* edit = Form3->findChild<QLineEdit*>("Edit1");
    auto* equals = Form3->findChild<QPushButton*>("Button1");
    edit->setText("3/16");
    const double typical = Mean(200, [&] { equals->click(); });
    edit->setText(text);
    double worst = 0, total = 0;
    for (auto _ : state) {
        const double ms = Millis([&] { equals->click(); });
        worst = std::max(worst, ms);
        total += ms;
        state.PauseTiming();
        Tidy();
        state.ResumeTiming();
    }
    state.counters["worst_ms"] = worst;
    state.counters["x_typical"] = total / double(state.iterations()) / typical;
}

// Painting the calculator with the longest texts in its history: every entry that shows is
// elided to the list's width.
void BM_CalculatorPaint(benchmark::State& state) {
    auto* history = Form3->findChild<QListWidget*>("ListBox1");
    history->clear();
    for (int i = 0; i < state.range(0); ++i) history->addItem(QString(kFieldMax, '7'));
    for (auto _ : state) Form3->repaint();
    history->clear();
}
BENCHMARK(BM_CalculatorPaint)->Arg(0)->Arg(1)->Arg(20)->Unit(benchmark::kMillisecond);

// --- runs of the observation stages ---------------------------------------------------------

// While a run goes on, how long the window goes without handling its events: a precise
// 1 ms timer can only fire when the run lets the event loop turn.
class StallWatch : public QObject {
  public:
    StallWatch() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.callOnTimeout([this] { Tick(); });
        qApp->installEventFilter(this);
    }
    ~StallWatch() override { qApp->removeEventFilter(this); }

    void Start() {
        clock_.start();
        last_ = 0;
        worst_ = worstAt_ = worstWithDialog_ = 0;
        dialogs_ = 0;
        dialogSince_ = -1;
        timer_.start(1);
    }
    void Stop() {
        Tick();
        timer_.stop();
    }
    double WorstMs() const { return worst_; }
    // When the longest stall began, from the start of the run.
    double WorstAtMs() const { return worstAt_; }
    double WorstWithDialogMs() const { return worstWithDialog_; }
    // When the progress dialog appeared, from the start; -1 when it did not.
    double DialogAtMs() const { return dialogSince_; }
    int Dialogs() const { return dialogs_; }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && qobject_cast<QProgressDialog*>(o)) {
            ++dialogs_;
            dialogSince_ = Now();
        }
        return false;
    }

  private:
    double Now() const { return double(clock_.nsecsElapsed()) / 1e6; }
    void Tick() {
        const double now = Now();
        const double gap = now - last_;
        if (gap > worst_) {
            worst_ = gap;
            worstAt_ = last_;
        }
        if (dialogSince_ >= 0 && last_ >= dialogSince_)
            worstWithDialog_ = std::max(worstWithDialog_, gap);
        last_ = now;
    }

    QTimer timer_;
    QElapsedTimer clock_;
    double last_ = 0, worst_ = 0, worstAt_ = 0, worstWithDialog_ = 0, dialogSince_ = -1;
    int dialogs_ = 0;
};

const char* const kFrameNames[8] = {
    "CalcProbDialg1",      "GraphFreqDialog1",   "InclusionDialog1",    "InlcusionsSimDialog1",
    "IncompatibleDialog1", "IncompatSimDialog1", "IndependenceDialog1", "IndependenceSimDialog1"};

struct Stage {
    QWidget* frame;
    TStringGrid* grid;
    QPushButton* run;
    TSimRun* loop;
};

Stage Reach(int s) {
    GoToStage(s);
    QWidget* frame = MainForm->findChild<QWidget*>(kFrameNames[s]);
    return {frame, frame->findChild<TStringGrid*>("StringGrid1"),
            frame->findChild<QPushButton*>("Button1"), frame->findChild<TSimRun*>()};
}

// "Запуск", and the event loop turned until the run has ended: a long run goes on off the
// window's thread after the click returns.
void RunToTheEnd(const Stage& st) {
    st.run->click();
    while (st.loop->Active()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

void FillSizes(TStringGrid* grid, const QString& size) {
    for (int r = 1; r < grid->RowCount(); ++r) grid->SetCells(0, r, size);
}

// "Запуск" with the sizes the stage gives by default, and then with `size` in every cell.
void BM_Run(benchmark::State& state, int s, const QString& size) {
    Stage st = Reach(s);
    const double typical = Mean(5, [&] { RunToTheEnd(st); });
    QStringList defaults;
    for (int r = 1; r < st.grid->RowCount(); ++r) defaults << st.grid->Cells(0, r);
    FillSizes(st.grid, size);
    StallWatch watch;
    double worstStall = 0, worstStallAt = 0, worstWithDialog = 0, total = 0, dialogAt = -1;
    int dialogs = 0;
    const int before = exceptionsShown;
    for (auto _ : state) {
        // What earlier benchmarks left to paint is not part of this run.
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        watch.Start();
        total += Millis([&] { RunToTheEnd(st); });
        watch.Stop();
        dialogAt = std::max(dialogAt, watch.DialogAtMs());
        if (watch.WorstMs() > worstStall) {
            worstStall = watch.WorstMs();
            worstStallAt = watch.WorstAtMs();
        }
        worstWithDialog = std::max(worstWithDialog, watch.WorstWithDialogMs());
        dialogs += watch.Dialogs();
    }
    const double mean = total / double(state.iterations());
    // A run past half a second must have shown its progress dialog.
    if (mean > 600 && dialogs < int(state.iterations()))
        state.SkipWithError("a long run showed no progress dialog");
    if (exceptionsShown != before && size.size() <= 10)
        state.SkipWithError("a size the stage accepts raised an error");
    state.counters["mean_ms"] = mean;
    state.counters["x_default"] = mean / typical;
    state.counters["longest_stall_ms"] = worstStall;
    state.counters["longest_stall_at_ms"] = worstStallAt;
    state.counters["stall_with_dialog_ms"] = worstWithDialog;
    state.counters["progress_dialogs"] = dialogs;
    state.counters["dialog_at_ms"] = dialogAt;
    state.counters["trials"] = st.loop->TrialsPlanned();
    // The graph stage keeps typed sizes for good, and every activation runs them: put the
    // defaults back.
    for (int r = 1; r < st.grid->RowCount(); ++r) st.grid->SetCells(0, r, defaults.value(r - 1));
}

// The largest sizes in every row (hours of trials on one core): "Запуск", and the progress
// dialog's cancel once it has shown for a moment. How long the cancel takes to end the run, and
// the longest stall of the event loop on the way.
void BM_RunCancelled(benchmark::State& state, int s) {
    Stage st = Reach(s);
    QStringList defaults;
    for (int r = 1; r < st.grid->RowCount(); ++r) defaults << st.grid->Cells(0, r);
    FillSizes(st.grid, QString::number(kMaxSampleSize));
    StallWatch watch;
    double worstStall = 0, worstCancel = 0, dialogAt = -1;
    for (auto _ : state) {
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        watch.Start();
        QElapsedTimer clock;
        clock.start();
        st.run->click();
        double cancelMs = -1;
        while (st.loop->Active()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            if (watch.Dialogs() > 0 && clock.elapsed() > 800 && st.loop->Active()) {
                // The dialog's button, as the student presses it.
                QPushButton* cancel = nullptr;
                for (auto* dialog : MainForm->findChildren<QProgressDialog*>("ProgressDialog"))
                    if (dialog->isVisible()) cancel = dialog->findChild<QPushButton*>();
                const double ms = Millis([&] {
                    if (cancel) cancel->click();
                    while (st.loop->Active()) QCoreApplication::processEvents();
                });
                cancelMs = ms;
            }
            if (clock.elapsed() > 5000 && st.loop->Active()) st.loop->Cancel();
        }
        watch.Stop();
        worstStall = std::max(worstStall, watch.WorstMs());
        worstCancel = std::max(worstCancel, cancelMs);
        dialogAt = std::max(dialogAt, watch.DialogAtMs());
    }
    state.counters["cancel_ms"] = worstCancel;
    state.counters["longest_stall_ms"] = worstStall;
    state.counters["dialog_at_ms"] = dialogAt;
    for (int r = 1; r < st.grid->RowCount(); ++r) st.grid->SetCells(0, r, defaults.value(r - 1));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    std::cerr.rdbuf(&nullBuffer);
    SetExceptionHandler([](const QString&) { ++exceptionsShown; });
    CreateForms();
    ChooseVariant(1);

    static const std::vector<Text> texts = Texts();
    for (const Text& t : texts) {
        benchmark::RegisterBenchmark(("AnswerFieldChange/" + t.name).c_str(), BM_AnswerFieldChange,
                                     t.text)
            ->Unit(benchmark::kMillisecond);
    }
    for (const Text& t : texts) {
        benchmark::RegisterBenchmark(("AnswerFieldPaste/" + t.name).c_str(), BM_AnswerFieldPaste,
                                     t.text)
            ->Unit(benchmark::kMillisecond);
    }
    for (const Text& t : texts) {
        if (t.name == "Typical") continue;
        benchmark::RegisterBenchmark(("AnswerFieldCheck/" + t.name).c_str(), BM_AnswerFieldCheck,
                                     t.text)
            ->Unit(benchmark::kMillisecond);
    }
    for (const Text& t : texts) {
        benchmark::RegisterBenchmark(("CalculatorEquals/" + t.name).c_str(), BM_CalculatorEquals,
                                     t.text)
            ->Unit(benchmark::kMillisecond);
    }
    const QString hostileSize(kFieldMax, '7');
    for (int s : {1, 3, 5, 7}) {
        const std::string stage = kFrameNames[s];
        benchmark::RegisterBenchmark(("Run/" + stage + "/HostileSizes").c_str(), BM_Run, s,
                                     hostileSize)
            ->Unit(benchmark::kMillisecond);
        // Rows of 10^8: 10^9 trials in the ten rows of the graph stage, 9 * 10^8 in the tables.
        benchmark::RegisterBenchmark(("Run/" + stage + "/RowsOf1e8").c_str(), BM_Run, s,
                                     QStringLiteral("100000000"))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark(("Run/" + stage + "/LargestSizesCancelled").c_str(),
                                     BM_RunCancelled, s)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyForms();
    return 0;
}
