// tarnwell-link: one link operation on a named serial device, with the same
// link code as the application. Status lines go to stderr, listed names and
// the next config id to stdout. Exit 0 when the operation reached its end
// (for a download: every file saved), 1 when it failed, 2 for usage errors
// (the usage on stderr; --help prints it on stdout).
// With --log FILE every byte on the line is recorded in FILE. The operation
// stops through its normal ending (a file being received is kept as
// NAME.partial) on SIGINT or SIGTERM, or after --timeout SECONDS (default
// 120; 0 for none), and the tool then exits 1. Every wait for the unit has a
// bound of its own besides, so a unit that falls silent ends the run with
// the reason on stderr long before --timeout.
#include "link/BaudTable.h"
#include "link/ConfigUpload.h"
#include "link/ConsoleLinkHost.h"
#include "link/HandheldState.h"
#include "link/LinkOperations.h"
#include "res/Strings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {

constexpr const char *Usage
    = "usage: tarnwell-link --port DEVICE [--start-rate 300|1200|2400|4800] [--log FILE]\n"
      "                     [--timeout SECONDS] COMMAND\n"
      "COMMAND: list [all|odd|even] | format | baud 300|1200|2400|4800\n"
      "       | download --to DIR [--include-model] [--overwrite] NAME...\n"
      "       | erase NAME... | setup CONFIG-FILE --id ID\n"
      "    or: tarnwell-link -h|--help | -v|--version\n";

int UsageError()
{
    std::fputs(Usage, stderr);
    return 2;
}

// A listed name as the terminal may show it: control characters (which
// could move the cursor or ring the bell) as \xHH, and the backslash doubled.
QByteArray EscapedName(const QByteArray &name)
{
    QString shown;
    for (const QChar c : QString::fromLatin1(name)) {
        if (c == QLatin1Char('\\'))
            shown += QStringLiteral("\\\\");
        else if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown.toLocal8Bit();
}

// An option given a second time: refused rather than one value silently
// winning over the other.
int RepeatedOption(const QString &option)
{
    std::fprintf(stderr, "tarnwell-link: %s is given more than once\n", qPrintable(option));
    return UsageError();
}

int BaudIndexOf(const QString &text)
{
    for (int i = 0; i <= HighestBaudIndex; ++i)
        if (text == QString::number(BaudTable[i]))
            return i;
    return -1;
}

// Runs the command in `args`: the tool's exit status.
int Run(HandheldState &state, ConsoleLinkHost &host, QStringList args)
{
    const QString command = args.takeFirst();
    if (command == QLatin1String("list")) {
        static const QStringList kinds{QString(), QStringLiteral("all"), QStringLiteral("odd"), QStringLiteral("even")};
        const qsizetype kind = kinds.indexOf(args.isEmpty() ? QString() : args.takeFirst());
        if (kind < 0 || !args.isEmpty())
            return UsageError();
        const LinkOperation op = LinkOperation(int(LinkOperation::ListFiles) + int(kind));
        if (!RunLinkOperation(state, host, op))
            return 1;
        const QList<QByteArray> *names[] = {&state.FileList, &state.AllFileList, &state.OddFileList, &state.EvenFileList};
        static const char *const empty[] = {"No files saved in QEL.", "No ALL files saved in QEL.",
                                            "No ODD files saved in QEL.", "No EVEN files saved in QEL."};
        if (names[kind]->isEmpty())
            host.ShowMessage(LinkHost::MessageKind::Warning, QString::fromLatin1(empty[kind]));
        for (const QByteArray &name : *names[kind])
            std::printf("%s\n", EscapedName(name).constData());
        std::fflush(stdout);
        return 0;
    }
    if (command == QLatin1String("format")) {
        if (!args.isEmpty())
            return UsageError();
        return RunLinkOperation(state, host, LinkOperation::FormatStorage) ? 0 : 1;
    }
    if (command == QLatin1String("baud")) {
        const int index = args.size() == 1 ? BaudIndexOf(args.first()) : -1;
        if (index < 0)
            return UsageError();
        return ChangeBaudRate(state, host, index) ? 0 : 1;
    }
    if (command == QLatin1String("download")) {
        QString folder;
        QStringList given;
        while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
            const QString option = args.takeFirst();
            if (given.contains(option))
                return RepeatedOption(option);
            given.append(option);
            if (option == QLatin1String("--include-model"))
                state.IncludeModel = true;
            else if (option == QLatin1String("--overwrite"))
                host.Overwrite = true;
            else if (option == QLatin1String("--to") && !args.isEmpty())
                folder = args.takeFirst();
            else
                return UsageError();
        }
        if (folder.isEmpty() || args.isEmpty())
            return UsageError();
        if (!QFileInfo(folder).isDir()) {
            std::fprintf(stderr, "tarnwell-link: the folder %s does not exist\n", qPrintable(folder));
            return 1;
        }
        state.SaveFolder = QDir(folder).absolutePath() + QLatin1Char('/');
        for (const QString &name : args)
            state.FileList.append(name.toLatin1());
        QStringList written;
        QStringList partial;
        const bool done = DownloadFiles(state, host, &written, &partial);
        // Only whole files count as saved; the parts kept are named apart.
        std::fprintf(stderr, "%s\n",
                     Strings::FilesSaved(int(written.size()), state.SaveFolder, int(partial.size())).toLocal8Bit().constData());
        for (const QString &path : partial)
            std::fprintf(stderr, "partial: %s\n", QDir::toNativeSeparators(path).toLocal8Bit().constData());
        std::fflush(stderr);
        return done && written.size() == args.size() ? 0 : 1;
    }
    if (command == QLatin1String("erase")) {
        if (args.isEmpty())
            return UsageError();
        for (const QString &name : args)
            state.FileList.append(name.toLatin1());
        return EraseFiles(state, host) && host.ErrorCount == 0 ? 0 : 1;
    }
    if (command == QLatin1String("setup")) {
        if (args.size() != 3 || args[1] != QLatin1String("--id"))
            return UsageError();
        state.ConfigId = args[2].toLatin1();
        if (!UploadConfiguration(state, host, args[0], ConfigAccessWord()))
            return 1;
        std::printf("%s\n", state.ConfigId.constData());
        std::fflush(stdout);
        return 0;
    }
    return UsageError();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.contains(QLatin1String("--help")) || args.contains(QLatin1String("-h"))) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (args.contains(QLatin1String("--version")) || args.contains(QLatin1String("-v"))) {
        std::printf("tarnwell-link %s\n", TARNWELL_VERSION);
        return 0;
    }

    HandheldState state;
    state.PortName.clear();
    int timeout = 120;
    QStringList given;
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (given.contains(option))
            return RepeatedOption(option);
        given.append(option);
        if (args.isEmpty())
            return UsageError();
        const QString value = args.takeFirst();
        if (option == QLatin1String("--port")) {
            state.PortName = value;
        } else if (option == QLatin1String("--timeout")) {
            bool ok = false;
            timeout = value.toInt(&ok);
            if (!ok || timeout < 0)
                return UsageError();
        } else if (option == QLatin1String("--log")) {
            // The record of the line is appended to FILE, as the application keeps its own.
            state.LinkLogPath = QFileInfo(value).absoluteFilePath();
        } else if (option == QLatin1String("--start-rate")) {
            const int index = BaudIndexOf(value);
            if (index < 0)
                return UsageError();
            state.CurrentBaudIndex = state.RequestedBaudIndex = state.CheckedBaudIndex = index;
        } else {
            return UsageError();
        }
    }
    if (state.PortName.isEmpty() || args.isEmpty())
        return UsageError();

    ConsoleLinkHost host;
    ConsoleLinkHost::CatchStopSignals();
    host.StopAfter(timeout);
    const int done = Run(state, host, args);
    return done == 0 && host.Interrupted() ? 1 : done;
}
