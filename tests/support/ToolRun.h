#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <csignal>
#include <sys/resource.h>

// Runs a console tool to its end (one minute at most) and keeps what it said.
struct ToolRun
{
    int Exit = -1; // -1: it did not finish in time, or it crashed
    QByteArray Out;
    QByteArray Err;

    // `fileLimit`, when given, is the largest file the tool may write (a
    // full disk for it alone).
    static ToolRun Of(const QString &program, const QStringList &args, rlim_t fileLimit = RLIM_INFINITY,
                      const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        QProcess tool;
        if (fileLimit != RLIM_INFINITY) {
            tool.setChildProcessModifier([fileLimit] {
                const rlimit limit{fileLimit, fileLimit};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                ::signal(SIGXFSZ, SIG_IGN);
            });
        }
        tool.setProcessEnvironment(environment);
        tool.start(program, args);
        if (!tool.waitForFinished(60000))
            return {};
        const int exit = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
        return {exit, tool.readAllStandardOutput(), tool.readAllStandardError()};
    }
};
