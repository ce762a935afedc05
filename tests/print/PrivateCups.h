/*
 * Runs a throwaway print scheduler out of a temporary folder and collects the PDFs that its one
 * queue produces. Start checks the machine, writes the configuration, points CUPS_SERVER at the
 * private socket, launches cupsd and then adds the queue, each step relying on the one before. A
 * test takes Outputs before printing and hands that list to WaitForOutput, which returns the path
 * of a file not in it. Stop, also run by the destructor, ends the scheduler and removes the one
 * file written outside the folder.
 */
#pragma once

// A CUPS scheduler of the test's own, with a cups-pdf queue "PDF" as the
// default printer writing into a temporary folder. It does not touch the
// system's scheduler: clients reach it through CUPS_SERVER, which must be
// set before the process first asks CUPS anything.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

class PrivateCups
{
public:
    ~PrivateCups() { Stop(); }

    // False with `why` when this machine cannot run it (not root, no cupsd).
    bool Start(QString &why)
    {
        const QString cupsd = QStringLiteral("/usr/sbin/cupsd");
        if (geteuid() != 0) {
            why = QStringLiteral("a private CUPS scheduler needs root (cups-pdf runs as root)");
            return false;
        }
        if (!QFile::exists(cupsd) || QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin")}).isEmpty()
            || !QFile::exists(QStringLiteral("/usr/lib/cups/backend/cups-pdf"))) {
            why = QStringLiteral("cupsd, lpadmin or the cups-pdf backend is not installed");
            return false;
        }
        if (!Root.isValid()) {
            why = QStringLiteral("no temporary folder");
            return false;
        }
        // QTemporaryDir makes its folder for the owner alone; without search permission for
        // others, the processes running as lp could not reach spool and cache below it.
        const QString d = Root.path();
        ::chmod(QFile::encodeName(d).constData(), 0755);
        for (const char *sub : {"log", "spool", "cache", "state", "out"})
            QDir(d).mkpath(QString::fromLatin1(sub));
        // The scheduler runs its filters as lp; cups-pdf writes as root.
        QProcess::execute(QStringLiteral("chown"), {QStringLiteral("lp:lp"), d + QStringLiteral("/spool"), d + QStringLiteral("/cache")});
        ::chmod(QFile::encodeName(d + QStringLiteral("/out")).constData(), 0777);
        // Every %1 becomes the temporary folder, so socket, logs and spool stay inside it. The
        // only Listen line is that socket, so no network port is opened.
        Write(d + QStringLiteral("/cupsd.conf"),
              QStringLiteral("Listen %1/cups.sock\nLogLevel warn\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                             "PageLog %1/log/page_log\nWebInterface No\n<Location />\nOrder allow,deny\nAllow all\n</Location>\n"
                             "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n").arg(d));
        Write(d + QStringLiteral("/cups-files.conf"),
              QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\nTempDir %1/spool\n"
                             "ServerBin /usr/lib/cups\nDataDir /usr/share/cups\nUser lp\nGroup lp\nSandboxing Relaxed\n"
                             "FileDevice Yes\n").arg(d));
        // A named cups-pdf instance writes into our folder, not root's home.
        Instance = QStringLiteral("tarnwell%1").arg(QCoreApplication::applicationPid());
        // The process id keeps test runs at the same time apart: process 1234 gets
        // cups-pdf-tarnwell1234.conf, and the queue's address below ends in the same instance
        // name.
        InstanceConf = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(Instance);
        if (!Write(InstanceConf, QStringLiteral("Out %1/out\nAnonDirName %1/out\n").arg(d))) {
            why = QStringLiteral("cannot write %1").arg(InstanceConf);
            return false;
        }

        // Child processes inherit this, so the lpadmin and lpstat calls below reach this scheduler
        // too.
        qputenv("CUPS_SERVER", QFile::encodeName(d + QStringLiteral("/cups.sock")));
        Scheduler.setProgram(cupsd);
        // With -f cupsd stays in the foreground, so the process Scheduler holds is the scheduler
        // itself and Stop can end it.
        Scheduler.setArguments({QStringLiteral("-c"), d + QStringLiteral("/cupsd.conf"), QStringLiteral("-s"),
                                d + QStringLiteral("/cups-files.conf"), QStringLiteral("-f")});
        Scheduler.start();
        // A started process may not be listening yet; lpadmin can connect only once the socket
        // exists.
        if (!Scheduler.waitForStarted(5000)
            || !QTest::qWaitFor([&] { return QFile::exists(d + QStringLiteral("/cups.sock")); }, 10000)) {
            why = QStringLiteral("cupsd did not start");
            return false;
        }
        // After -p, -E enables the queue and lets it accept jobs.
        const int added = QProcess::execute(QStringLiteral("lpadmin"),
                                            {QStringLiteral("-p"), QStringLiteral("PDF"), QStringLiteral("-E"), QStringLiteral("-v"),
                                             QStringLiteral("cups-pdf:/") + Instance, QStringLiteral("-m"),
                                             QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"), QStringLiteral("-o"),
                                             QStringLiteral("pdftops-renderer-default=pdftocairo")});
        if (added != 0 || QProcess::execute(QStringLiteral("lpadmin"), {QStringLiteral("-d"), QStringLiteral("PDF")}) != 0) {
            why = QStringLiteral("lpadmin could not add the cups-pdf queue");
            return false;
        }
        return true;
    }

    void Stop()
    {
        // Harmless after a failed Start or a second time: a scheduler that is not running is
        // skipped, and an unset InstanceConf removes nothing.
        if (Scheduler.state() != QProcess::NotRunning) {
            Scheduler.terminate();
            if (!Scheduler.waitForFinished(5000)) {
                Scheduler.kill();
                Scheduler.waitForFinished(2000);
            }
        }
        if (!InstanceConf.isEmpty())
            QFile::remove(InstanceConf);
    }

    QString OutFolder() const { return Root.filePath(QStringLiteral("out")); }

    // Waits until the queue is empty and a new PDF has appeared; "" after `ms`.
    QString WaitForOutput(const QStringList &before, int ms = 60000)
    {
        QString found;
        (void)QTest::qWaitFor([&] { // "" tells the caller it timed out
            QProcess lpstat;
            lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-o")});
            lpstat.waitForFinished(5000);
            // Looking at the folder only once no job is listed avoids returning a PDF still being
            // written.
            if (!lpstat.readAllStandardOutput().trimmed().isEmpty())
                return false;
            for (const QString &name : QDir(OutFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
                // Names are compared without their folder: with a.pdf in `before` and a.pdf and
                // b.pdf present, b.pdf is returned.
                if (!before.contains(name)) {
                    found = QDir(OutFolder()).filePath(name);
                    return true;
                }
            }
            return false;
        }, ms);
        return found;
    }
    QStringList Outputs() const { return QDir(OutFolder()).entryList({QStringLiteral("*.pdf")}, QDir::Files); }

private:
    static bool Write(const QString &path, const QString &text)
    {
        QFile file(path);
        // Compares UTF-8 bytes, not characters, so a short write counts as failure.
        return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
    }

    // Declared before Scheduler and so destroyed after it: the folder outlives the process using
    // it.
    QTemporaryDir Root;
    QProcess Scheduler;
    QString Instance;
    QString InstanceConf;
};
