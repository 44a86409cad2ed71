// What hostile files cost the teacher's commands, as ratios inside one run:
//  - HandoutGrowth: the slips of a class list of 4000 students against one
//    of 1000 ("ratio": 4 for a handout in proportion to the list);
//  - BombOverLimit: --verify's read of a flate bomb of a few kilobytes (a
//    gigabyte behind two layers of flate) against unpacking the limit, 64 MiB,
//    once ("ratio": about 1, since the bomb is refused as soon as 64 MiB are
//    counted, never after the gigabyte, which would be 16 and more); the
//    honest report's read is given beside it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

#include "app/classcommands.h"
#include "platform/application.h"
#include "shell/verify.h"

namespace {

QByteArray Seed(const char* name) {
    QFile f(QStringLiteral(PROBLAB_RECORD_SEEDS "/%1").arg(QLatin1String(name)));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Milliseconds to assign a list of `students` with its slips.
double Handout(int students) {
    QTemporaryDir dir;
    QFile list(dir.filePath("class.csv"));
    if (!list.open(QIODevice::WriteOnly)) return -1;
    list.write("name,group\n");
    for (int i = 0; i < students; ++i)
        list.write(QStringLiteral("Иванов%1 Иван Иванович,10%2\n").arg(i).arg(i % 5).toUtf8());
    list.close();
    // The count it prints is not the benchmark's: standard output is put
    // aside for the call.
    std::fflush(stdout);
    const int kept = ::dup(STDOUT_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) ::dup2(null, STDOUT_FILENO);
    QElapsedTimer clock;
    clock.start();
    const int code = RunAssignCommand(list.fileName(), QStringLiteral("2026-12-01"),
                                      dir.filePath("codes.csv"), dir.filePath("slips.pdf"));
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    std::fflush(stdout);
    if (kept >= 0) ::dup2(kept, STDOUT_FILENO);
    for (int fd : {kept, null})
        if (fd >= 0) ::close(fd);
    return code == 0 ? ms : -1;
}

void BM_HandoutGrowth(benchmark::State& state) {
    double small = 0, large = 0;
    for (auto _ : state) {
        small = Handout(1000);
        large = Handout(4000);
        if (small < 0 || large < 0) state.SkipWithError("the handout was not written");
        state.SetIterationTime((small + large) / 1000);
    }
    state.counters["ms_1000"] = small;
    state.counters["ms_4000"] = large;
    state.counters["ratio"] = large / small;
}
BENCHMARK(BM_HandoutGrowth)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

double Verify(const QByteArray& bytes, TWorkCheck::Status expected) {
    QElapsedTimer clock;
    clock.start();
    const TWorkCheck check = CheckWorkBytes(bytes);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    return check.status == expected ? ms : -1;
}

void BM_BombOverLimit(benchmark::State& state) {
    const QByteArray bomb = Seed("bomb.pdf"), honest = Seed("report.pdf");
    const QByteArray limit = qCompress(QByteArray(64 << 20, '\0'));
    double b = 0, h = 0, l = 0;
    for (auto _ : state) {
        h = Verify(honest, TWorkCheck::Status::Verified);
        b = Verify(bomb, TWorkCheck::Status::NotVerified);
        QElapsedTimer clock;
        clock.start();
        const QByteArray unpacked = qUncompress(limit);
        l = double(clock.nsecsElapsed()) / 1e6;
        if (b < 0 || h < 0 || unpacked.size() != 64 << 20)
            state.SkipWithError("the seeds did not read as they should");
        state.SetIterationTime((b + h + l) / 1000);
    }
    state.counters["ms_honest"] = h;
    state.counters["ms_bomb"] = b;
    state.counters["ms_64MiB"] = l;
    state.counters["ratio"] = b / l;
}
BENCHMARK(BM_BombOverLimit)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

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
