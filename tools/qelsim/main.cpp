// qelsim: a simulated handheld unit on a pseudo-terminal, for trying the
// program without hardware and for testing the link.
#include "PtyUnit.h"
#include "QelUnit.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>

#include <csignal>
#include <cstdio>
#include <ctime>

namespace {

// A name as given on the command line, each \xHH as the byte HH.
QByteArray Unescaped(const QString &text)
{
    const QByteArray in = text.toLocal8Bit();
    QByteArray out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        bool hex = false;
        // Near the end of the text mid gives fewer than two characters, and the size check below
        // then leaves an unfinished \x as it stands.
        const QByteArray digits = in.mid(i + 2, 2);
        const int value = in.mid(i, 2) == "\\x" && digits.size() == 2 ? digits.toInt(&hex, 16) : 0;
        if (hex) {
            out.append(char(value));
            // With the loop's own step this passes the four characters of \xHH.
            i += 3;
        } else {
            out.append(in[i]);
        }
    }
    return out;
}

} // namespace

// Exit status: 2 for a wrong command line, 1 when the terminal cannot be created, 0 after a stop
// signal or a hang-up.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qelsim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARNWELL_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulated handheld unit. Prints the terminal's device path, then logs every command it receives "
        "(\"<rate> <command>\") on stderr. Odd/even files: a file whose fibre rows all have odd (even) fibre "
        "numbers is listed by \"dir odd\" (\"dir even\"); other files by \"dir all\"."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption storage(QStringLiteral("storage"), QStringLiteral("Folder of the unit's data files."), QStringLiteral("dir"));
    const QCommandLineOption link(QStringLiteral("link"), QStringLiteral("Make PATH a symbolic link to the terminal."), QStringLiteral("path"));
    // The default makes the rate check below pass when the option is not given.
    const QCommandLineOption rate(QStringLiteral("rate"), QStringLiteral("The unit's baud rate: 300, 1200, 2400 or 4800."), QStringLiteral("baud"), QStringLiteral("4800"));
    const QCommandLineOption model(QStringLiteral("model"), QStringLiteral("Model text for \"show cfgmodel\"."), QStringLiteral("text"));
    // Changes nothing by itself, as pacing is the default; it is only checked against --instant.
    const QCommandLineOption pace(QStringLiteral("pace"), QStringLiteral("Hear and send at the line rate, 10 bit times a byte (the default)."));
    const QCommandLineOption instant(QStringLiteral("instant"), QStringLiteral("Hear and answer at once, whatever the rate."));
    const QCommandLineOption echoLines(QStringLiteral("echo-lines"), QStringLiteral("Echo a command line after its CR instead of as it is typed."));
    const QCommandLineOption badSums(QStringLiteral("bad-sums"), QStringLiteral("Answer the next N \"sum\" commands wrongly."), QStringLiteral("n"));
    const QCommandLineOption noEcho(QStringLiteral("no-echo"), QStringLiteral("Ignore COMMAND once (repeat for more)."), QStringLiteral("command"));
    const QCommandLineOption wrongEcho(QStringLiteral("wrong-echo"), QStringLiteral("Garble the echo of COMMAND once (repeat for more)."), QStringLiteral("command"));
    const QCommandLineOption promptInData(QStringLiteral("prompt-in-data"), QStringLiteral("Put a '>' in the middle of every sent file."));
    const QCommandLineOption promptInFile(QStringLiteral("prompt-in-file"), QStringLiteral("Store a '>' in the first line of every file: sent, and counted in the sum, as data."));
    const QCommandLineOption promptPause(QStringLiteral("prompt-pause"), QStringLiteral("Pause MS after every '>' inside a sent file."), QStringLiteral("ms"));
    const QCommandLineOption noFinalBreak(QStringLiteral("no-final-line-break"), QStringLiteral("Send every file without its final line break."));
    const QCommandLineOption noiseListing(QStringLiteral("noise-listing"), QStringLiteral("Answer every listing with N random bytes (no '>') instead of names, then the prompt."), QStringLiteral("n"));
    const QCommandLineOption listName(QStringLiteral("list-name"), QStringLiteral("List NAME after the stored files (\\xHH: the byte HH); repeat for more."), QStringLiteral("name"));
    const QCommandLineOption complain(QStringLiteral("complain"), QStringLiteral("Complain about configuration LINE."), QStringLiteral("line"));
    const QCommandLineOption hangUp(QStringLiteral("hang-up-after"), QStringLiteral("Hang up after N bytes of a sent file."), QStringLiteral("n"));
    const QCommandLineOption silent(QStringLiteral("silent-after"), QStringLiteral("Fall silent after N bytes of a sent file."), QStringLiteral("n"));
    const QCommandLineOption faultFile(QStringLiteral("fault-file"), QStringLiteral("Hang up or fall silent (--hang-up-after, --silent-after) in the file NAME only."), QStringLiteral("name"));
    const QCommandLineOption silentListing(QStringLiteral("silent-listing-after"), QStringLiteral("Fall silent after N bytes of a listing."), QStringLiteral("n"));
    const QCommandLineOption slow(QStringLiteral("slow-lines"), QStringLiteral("Pause MS after the first byte of every output line."), QStringLiteral("ms"));
    const QCommandLineOption baudNoPrompt(QStringLiteral("baud-without-prompt"), QStringLiteral("Switch rate right after the echo of \"baud\", without a prompt."));
    const QCommandLineOption mixed(QStringLiteral("mixed-line-ends"), QStringLiteral("End listed names with any mix of CR, LF and blank lines."));
    parser.addOptions({storage, link, rate, model, pace, instant, echoLines, badSums, noEcho, wrongEcho, promptInData, promptInFile, promptPause, noFinalBreak, noiseListing, listName, complain, hangUp, silent, silentListing, faultFile, slow, mixed, baudNoPrompt});
    // parse() only reports an error, which leaves the message and exit status 2 to this code;
    // process() would print its own and exit with 1.
    if (!parser.parse(app.arguments())) {
        std::fprintf(stderr, "qelsim: %s\nTry 'qelsim --help' for more information.\n", qPrintable(parser.errorText()));
        return 2;
    }
    // Must come before the checks below, so that --help works without --storage.
    parser.process(app); // --help, --help-all and --version: printed on stdout, exit 0

    // Text that is no number becomes 0, which the rate check refuses.
    const int baud = parser.value(rate).toInt();
    if (parser.isSet(pace) && parser.isSet(instant)) {
        std::fprintf(stderr, "qelsim: --pace and --instant exclude each other\n");
        return 2;
    }
    if (!parser.isSet(storage) || !QDir(parser.value(storage)).exists() || (baud != 300 && baud != 1200 && baud != 2400 && baud != 4800)) {
        std::fprintf(stderr, "qelsim: need --storage with an existing folder and a rate of 300, 1200, 2400 or 4800\n");
        return 2;
    }

    QelUnit unit(parser.value(storage), baud);
    if (parser.isSet(model))
        unit.SetModel(parser.value(model).toLatin1());
    QelFaults faults;
    // An option not given has an empty value, which toInt turns into 0; for the plain counts and
    // pauses here 0 means no fault.
    faults.BadSums = parser.value(badSums).toInt();
    // Each repeat adds one: --no-echo sum given twice leaves the first two "sum" commands
    // unanswered.
    for (const QString &command : parser.values(noEcho))
        ++faults.NoEcho[command.toLatin1()];
    for (const QString &command : parser.values(wrongEcho))
        ++faults.WrongEcho[command.toLatin1()];
    // These two differ in the sum: this '>' goes in after the file is summed, so the PC finds a
    // mismatch, while that of PromptInFiles is summed with the file and matches.
    faults.PromptInData = parser.isSet(promptInData);
    faults.PromptInFiles = parser.isSet(promptInFile);
    faults.PromptPauseMs = parser.value(promptPause).toInt();
    faults.NoFinalLineBreak = parser.isSet(noFinalBreak);
    // Here 0 is a fault of its own, a listing of no bytes before the prompt, so an option not
    // given must become -1. The same holds for the three byte limits below, where 0 means before
    // the first byte.
    faults.NoiseListing = parser.isSet(noiseListing) ? parser.value(noiseListing).toLongLong() : -1;
    for (const QString &name : parser.values(listName))
        faults.ExtraNames.append(Unescaped(name));
    for (const QString &line : parser.values(complain))
        faults.Complaints.append(line.toLatin1());
    faults.HangUpAfter = parser.isSet(hangUp) ? parser.value(hangUp).toLongLong() : -1;
    faults.SilentAfter = parser.isSet(silent) ? parser.value(silent).toLongLong() : -1;
    faults.SilentListingAfter = parser.isSet(silentListing) ? parser.value(silentListing).toLongLong() : -1;
    // Left empty when not given, which makes the hang-up and the silence apply to every sent file.
    faults.FaultFile = parser.value(faultFile).toLatin1();
    faults.SlowLineMs = parser.value(slow).toInt();
    faults.MixedLineEnds = parser.isSet(mixed);
    faults.BaudWithoutPrompt = parser.isSet(baudNoPrompt);
    // Set before the terminal is served, so the first command already meets the faults.
    unit.SetFaults(faults);

    // Signals are taken synchronously below, not by a handler.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Must come before pty.Start(): a new thread inherits the mask of the one that starts it. With
    // the signals open in the serving thread, SIGINT could be delivered there and end the process
    // by its default action, past the orderly stop below. sigtimedwait also needs them blocked.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    QelLine line;
    line.Instant = parser.isSet(instant);
    line.EchoLines = parser.isSet(echoLines);
    // Declared after `unit`, which it refers to, so it is destroyed first.
    PtyUnit pty(unit, line);
    // Without --link the value is empty, and no symbolic link is asked for.
    if (!pty.Open(parser.value(link))) {
        std::fprintf(stderr, "qelsim: cannot create the terminal\n");
        return 1;
    }
    std::printf("%s\n", qPrintable(pty.DevicePath()));
    // Into a pipe or file stdout is buffered in blocks; without the flush a script waiting for the
    // path would not see it while the simulator runs.
    std::fflush(stdout);
    pty.Start();

    // How many log entries are printed already. Counting by index holds because nothing here calls
    // ClearLog, so the log only grows.
    qsizetype logged = 0;
    const timespec tick{0, 100'000'000};
    for (;;) {
        // Also the pause of this loop: it returns a signal's number as soon as one comes, or -1
        // after 100 ms without one, so new commands are printed at most about that much late.
        const int signal = sigtimedwait(&stopSignals, nullptr, &tick);
        // A copy taken under the unit's lock, so slow printing to stderr does not hold up Execute.
        const QList<QByteArray> log = unit.Log();
        for (; logged < log.size(); ++logged)
            std::fprintf(stderr, "qelsim: %s\n", log[logged].constData());
        // Tested only after the printing, as is the hang-up below, so the commands in this copy of
        // the log are shown before the loop ends.
        if (signal > 0)
            break;
        if (pty.HungUp()) {
            std::fprintf(stderr, "qelsim: hung up\n");
            break;
        }
    }
    // Ends the serving while `unit` still exists; it is needed on both ways out of the loop.
    pty.Stop();
    // Back to the usual mask: leak checkers at exit rely on these signals.
    pthread_sigmask(SIG_UNBLOCK, &stopSignals, nullptr);
    return 0;
}
