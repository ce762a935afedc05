#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

// Runs a console tool to its end (one minute at most) and keeps what it said.
struct ToolRun
{
    int Exit = -1; // -1: it did not finish in time, or it crashed
    QByteArray Out;
    QByteArray Err;

    // Standard output read as lines of text: a Windows console tool ends
    // them with CR LF.
    QByteArray OutLines() const { return QByteArray(Out).replace("\r\n", "\n"); }

#ifdef Q_OS_UNIX
    // `fileLimit`, when given, is the largest file the tool may write (a
    // full disk for it alone). POSIX only: the tests that use it are not
    // built for Windows.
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
        return Run(tool, program, args, environment);
    }
#else
    static ToolRun Of(const QString &program, const QStringList &args,
                      const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        QProcess tool;
        ToolRun run = Run(tool, program, args, environment);
        // The console's text mode ends a message's lines with CR LF there.
        run.Err.replace("\r\n", "\n");
        return run;
    }
#endif

private:
    static ToolRun Run(QProcess &tool, const QString &program, const QStringList &args,
                       const QProcessEnvironment &environment)
    {
        tool.setProcessEnvironment(environment);
        tool.start(program, args);
        if (!tool.waitForFinished(60000))
            return {};
        const int exit = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
        return {exit, tool.readAllStandardOutput(), tool.readAllStandardError()};
    }
};
