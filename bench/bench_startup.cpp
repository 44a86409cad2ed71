// The time from starting the program to its first window painted, against a bare Qt program
// that shows one window with one line chart (startup_bare_chart, linked to Qt Widgets and Qt
// Charts alone), on the offscreen platform. Each is a process of its own, started afresh (the
// program is startup_program, main()'s start linked as problab is), with settings and data folders
// of its own and no saved work; the two alternate within each iteration, so that `ratio` (program /
// bare) holds on any machine. PROBLAB_STARTUP_PLATFORM=xcb measures both on the X display instead
// (`xvfb-run -a bench/bench_startup`). With PROBLAB_STARTUP_PHASES set, each child prints when each
// step of its start ended, counted from the moment it was spawned (so "main" is what loading the
// program and its libraries took).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

bool printPhases = false;

std::int64_t Nanoseconds(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

std::string programChild = PROBLAB_STARTUP_PROGRAM;
// The children's platform: offscreen, unless PROBLAB_STARTUP_PLATFORM names
// another (xcb, under Xvfb or a desktop).
std::string platform = "offscreen";
std::string bareChart = PROBLAB_BARE_CHART;

// Starts this program, or the bare one, as a child and returns the milliseconds until it said
// its first window was painted; -1 if it never did.
double TimeChild(const char* kind) {
    QTemporaryDir home;
    const std::string xdg = home.path().toStdString();
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        const std::string v = *e;
        if (v.rfind("XDG_CONFIG_HOME=", 0) == 0 || v.rfind("XDG_DATA_HOME=", 0) == 0 ||
            v.rfind("XDG_STATE_HOME=", 0) == 0 || v.rfind("QT_QPA_PLATFORM=", 0) == 0)
            continue;
        env.push_back(v);
    }
    env.push_back("XDG_CONFIG_HOME=" + xdg + "/config");
    env.push_back("XDG_DATA_HOME=" + xdg + "/data");
    env.push_back("XDG_STATE_HOME=" + xdg + "/state");
    env.push_back("QT_QPA_PLATFORM=" + platform);
    const auto t0 = Clock::now();
    if (printPhases) env.push_back("PROBLAB_STARTUP_SPAWNED=" + std::to_string(Nanoseconds(t0)));
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    const bool isBare = std::strcmp(kind, "bare") == 0;
    std::string& program = isBare ? bareChart : programChild;
    char* args[] = {program.data(), nullptr};

    int out[2];
    if (pipe(out) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, args, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return -1;
    }
    char buffer[64];
    const ssize_t n = read(out[0], buffer, sizeof buffer);
    const auto t1 = Clock::now();
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (n <= 0 || std::strncmp(buffer, "painted", 7) != 0) return -1;
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

void BM_FirstWindowAgainstBareChart(benchmark::State& state) {
    double program = 0, bare = 0;
    int k = 0;
    for (auto _ : state) {
        // Alternate which goes first, so that neither always finds the caches warmer.
        const bool programFirst = k++ % 2 == 0;
        const double a = TimeChild(programFirst ? "program" : "bare");
        const double b = TimeChild(programFirst ? "bare" : "program");
        const double p = programFirst ? a : b, q = programFirst ? b : a;
        if (p < 0 || q < 0) {
            state.SkipWithError("a child did not paint its first window");
            return;
        }
        program += p;
        bare += q;
    }
    const double n = double(state.iterations());
    state.counters["program_ms"] = program / n;
    state.counters["bare_chart_ms"] = bare / n;
    state.counters["ratio"] = program / bare;
    state.SetLabel(platform);
}
BENCHMARK(BM_FirstWindowAgainstBareChart)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    printPhases = qEnvironmentVariableIsSet("PROBLAB_STARTUP_PHASES");
    if (const QByteArray p = qgetenv("PROBLAB_STARTUP_PLATFORM"); !p.isEmpty())
        platform = p.toStdString();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
