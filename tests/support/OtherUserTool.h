#pragma once

#include "ScratchFolder.h"
#include "ToolRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <grp.h>
#include <unistd.h>

// Runs a console tool as a user whom mode 000 stops: the test's own user,
// or "nobody" when the test runs as root (root reads everything). Nobody
// may not reach the build tree (a checkout in a home folder of mode 0700,
// or anywhere under /root), so it gets a copy of the tool, a home and a
// runtime folder of its own and the leak suppressions, all in a scratch
// folder of its own open to others. POSIX only.
class OtherUserTool
{
public:
    static constexpr uid_t Nobody = 65534;

    explicit OtherUserTool(const QString &tool)
        : Tool(tool), Folder(Scratch.path()), Environment(QProcessEnvironment::systemEnvironment())
    {
        if (::geteuid() != 0)
            return;
        AsNobody = true;
        QFile::setPermissions(Folder, QFileDevice::Permissions(0x7755));
        Tool = Copy(tool, QStringLiteral("bin"), QFileDevice::Permissions(0x7755));
        // The sanitizers stop the tool at once when their suppressions file
        // cannot be read.
        static const QRegularExpression suppressions(QStringLiteral("suppressions=([^:]*)"));
        QString leaks = Environment.value(QStringLiteral("LSAN_OPTIONS"));
        const QRegularExpressionMatch match = suppressions.match(leaks);
        if (match.hasMatch()) {
            const QString copy = Copy(match.captured(1), QStringLiteral("etc"), QFileDevice::Permissions(0x6644));
            leaks.replace(match.capturedStart(1), match.capturedLength(1), copy);
            Environment.insert(QStringLiteral("LSAN_OPTIONS"), leaks);
            Needed << copy;
        }
        for (const char *variable : {"HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME"}) {
            const QString folder = Folder + QLatin1Char('/') + QString::fromLatin1(variable).toLower();
            QDir().mkpath(folder);
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            if (::chown(QFile::encodeName(folder).constData(), Nobody, Nobody) != 0)
                Problem = QStringLiteral("cannot give %1 to nobody").arg(folder);
            Environment.insert(QString::fromLatin1(variable), folder);
        }
    }

    // The tool to start: the copy when it runs as nobody.
    const QString &Program() const { return Tool; }

    // Why the tool cannot run as the other user here; empty when it can.
    QString Unreachable() const
    {
        if (!AsNobody || !Problem.isEmpty())
            return Problem;
        QStringList args{QStringLiteral("-c"), QStringLiteral("for f; do [ -r \"$f\" ] || exit 1; done; [ -x \"$0\" ]"), Tool};
        args << Needed;
        const ToolRun probe = Run(QStringLiteral("/bin/sh"), args);
        if (probe.Exit == 99)
            return QStringLiteral("root cannot become the user nobody here");
        if (probe.Exit != 0)
            return QStringLiteral("nobody cannot reach %1 (is TMPDIR inside a private folder?)").arg(Folder);
        return {};
    }

    ToolRun Run(const QString &program, const QStringList &args) const
    {
        QProcess tool;
        tool.setProcessEnvironment(Environment);
        if (AsNobody) {
            tool.setWorkingDirectory(Folder);
            tool.setChildProcessModifier([] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
                    ::_exit(99);
            });
        }
        tool.start(program, args);
        if (!tool.waitForFinished(60000))
            return {};
        return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1, tool.readAllStandardOutput(),
                tool.readAllStandardError()};
    }

private:
    // A copy of `file` in a subfolder of ours, readable (and for the tool
    // runnable) by every user.
    QString Copy(const QString &file, const QString &subfolder, QFileDevice::Permissions mode)
    {
        const QString folder = Folder + QLatin1Char('/') + subfolder;
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::Permissions(0x7755));
        const QString copy = folder + QLatin1Char('/') + QFileInfo(file).fileName();
        if (!QFile::copy(file, copy) || !QFile::setPermissions(copy, mode))
            Problem = QStringLiteral("cannot copy %1 into %2").arg(file, folder);
        return copy;
    }

    ScratchFolder Scratch;
    QString Tool;
    QString Folder;
    QProcessEnvironment Environment;
    QStringList Needed; // files besides the tool that nobody must read
    QString Problem;
    bool AsNobody = false;
};
