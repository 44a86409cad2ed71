// The yardstick of bench_startup: a Qt program with nothing but one main
// window holding one line chart with its axes. It prints "painted" once the
// window has been painted and ends there. With PROBLAB_STARTUP_SPAWNED set (by
// bench_startup's PROBLAB_STARTUP_PHASES), it prints when each step ended,
// counted from its spawn, as the program's child does.
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QMainWindow>
#include <QValueAxis>

#include "startupchild.h"

using startupchild::FirstPaint;
using startupchild::Phase;

int main(int argc, char** argv) {
    startupchild::BeginPhases("bare");
    Phase("main");
    QApplication app(argc, argv);
    Phase("application");
    FirstPaint watch;
    app.installEventFilter(&watch);
    QMainWindow window;
    auto* series = new QLineSeries;
    for (int i = 0; i <= 10; ++i) series->append(i, (i * 7 % 11) / 10.0);
    auto* chart = new QChart;
    chart->addSeries(series);
    chart->setTitle(QStringLiteral("Chart"));
    auto* x = new QValueAxis;
    auto* y = new QValueAxis;
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    window.setCentralWidget(new QChartView(chart));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
