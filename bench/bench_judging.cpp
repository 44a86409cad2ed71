// A paste into an answer field of a judging stage: the field's own insertion, the evaluation
// of the whole text, its value or its one message shown at the field. The floods a student
// can paste (30,000 "+", 30,000 "(", 10,000 invalid characters) against a typical answer in
// the same run, so that the ratio holds on any machine; the lines the paste added to the
// progress tree are counted too (none are expected).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "shell/forms.h"
#include "shell/mainform.h"
#include "shell/probdlg.h"
#include "stages/calcprobdlg.h"
#include "stages/indepdlg.h"

namespace {

struct Text {
    std::string name;
    QString text;
};

double Millis(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

int TreeLines() {
    int n = 0;
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        ++n;
        for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
    };
    for (int i = 0; i < MainForm->ProgressView->topLevelItemCount(); ++i)
        walk(MainForm->ProgressView->topLevelItem(i));
    return n;
}

double PasteOnce(QLineEdit* edit) {
    return Millis([&] {
        edit->selectAll();
        edit->paste();
    });
}

void BM_Paste(benchmark::State& state, QLineEdit* (*field)(), const QString& text) {
    QLineEdit* edit = field();
    QApplication::clipboard()->setText(QStringLiteral("5/16"));
    double typical = 0;
    for (int i = 0; i < 200; ++i) {
        typical += PasteOnce(edit);
        edit->clear();
    }
    typical /= 200;
    QApplication::clipboard()->setText(text);
    const int lines = TreeLines();
    double worst = 0, total = 0;
    for (auto _ : state) {
        const double ms = PasteOnce(edit);
        worst = std::max(worst, ms);
        total += ms;
        state.PauseTiming();
        edit->clear();
        state.ResumeTiming();
    }
    state.counters["worst_ms"] = worst;
    state.counters["x_typical"] = total / double(state.iterations()) / typical;
    state.counters["tree_lines_added"] = TreeLines() - lines;
}

QLineEdit* ProbabilityField() {
    return MainForm->CalcProbDialg1->Edit1;
}
QLineEdit* IndependenceField() {
    return MainForm->IndependenceDialog1->Edits[0];
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    CreateForms();
    QTimer::singleShot(0, [] { ProblemsDlg->accept(); });
    MainForm->WorkNew->trigger();

    static const std::vector<Text> texts = {
        {"Typical", QStringLiteral("1-(1/2)^4")},
        {"Plus30000", QString(30000, '+')},
        {"Open30000", QString(30000, '(')},
        {"Invalid10000", QString(10000, '#')},
    };
    for (const Text& t : texts) {
        benchmark::RegisterBenchmark(("ProbabilityFieldPaste/" + t.name).c_str(), BM_Paste,
                                     &ProbabilityField, t.text)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("IndependenceFieldPaste/" + t.name).c_str(), BM_Paste,
                                     &IndependenceField, t.text)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyForms();
    return 0;
}
