#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

// Runs a console tool to its end (one minute at most) and keeps what it said.
struct ToolRun
{
    int Exit = -1; // -1: it did not finish in time
    QByteArray Out;
    QByteArray Err;

    static ToolRun Of(const QString &program, const QStringList &args)
    {
        QProcess tool;
        tool.start(program, args);
        if (!tool.waitForFinished(60000))
            return {};
        return {tool.exitCode(), tool.readAllStandardOutput(), tool.readAllStandardError()};
    }
};
