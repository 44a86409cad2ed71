// What a report costs with one very long line in it (a note without a space,
// as a session file may hold): the report written as a PDF with a line of
// 64 KiB, 256 KiB and 1 MiB. The cost must grow with the line's length, not
// its square: the "ratio" counter of ReportLineGrowth compares the 1 MiB line
// with the 256 KiB one inside one run (4 for a cost in proportion), and
// "over_plain" the 1 MiB report with a report of ordinary lines.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/application.h"
#include "shell/report.h"

namespace {

ReportContent WithNote(const QString& note) {
    ReportContent c;
    c.student = QStringLiteral("Сидоров Иван");
    c.made = QDateTime(QDate(2026, 12, 22), QTime(10, 0));
    c.variant = 3;
    c.problem = QStringLiteral("Бросают игральную кость.");
    c.stages[0].reached = true;
    c.stages[0].notes << QStringLiteral("P(B): 5/16 — неправильный ответ, попробуйте ещё раз")
                      << note;
    return c;
}

QString LongLine(qsizetype length) {
    QString line;
    line.reserve(length);
    const QString digits = QStringLiteral("0123456789/+");
    for (qsizetype i = 0; i < length; ++i) line += digits[(i * 7 + i / 13) % digits.size()];
    return line;
}

// Milliseconds to write the report of `c`.
double Write(const ReportContent& c) {
    QTemporaryDir dir;
    QElapsedTimer clock;
    clock.start();
    QString error;
    if (!WriteReportPdf(c, dir.filePath(QStringLiteral("r.pdf")), &error)) return -1;
    return double(clock.nsecsElapsed()) / 1e6;
}

void BM_ReportLongLine(benchmark::State& state) {
    const ReportContent c = WithNote(LongLine(state.range(0)));
    for (auto _ : state) state.SetIterationTime(Write(c) / 1000);
}
BENCHMARK(BM_ReportLongLine)
    ->Arg(64 << 10)
    ->Arg(256 << 10)
    ->Arg(1 << 20)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_ReportLineGrowth(benchmark::State& state) {
    const ReportContent plain = WithNote(QStringLiteral("P(A): 1/6 — правильно"));
    const ReportContent quarter = WithNote(LongLine(256 << 10));
    const ReportContent full = WithNote(LongLine(1 << 20));
    double p = 0, q = 0, f = 0;
    for (auto _ : state) {
        p = Write(plain);
        q = Write(quarter);
        f = Write(full);
        state.SetIterationTime((p + q + f) / 1000);
    }
    state.counters["ms_plain"] = p;
    state.counters["ms_256KiB"] = q;
    state.counters["ms_1MiB"] = f;
    state.counters["ratio"] = f / q;
    state.counters["over_plain"] = f / p;
}
BENCHMARK(BM_ReportLineGrowth)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
