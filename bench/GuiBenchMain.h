#pragma once

#include "BenchMain.h"

#include <QApplication>

// main() of a benchmark that needs widgets: an offscreen application
// unless a platform is chosen, then Google Benchmark as usual.
inline int RunGuiBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
