// The four programs' command lines from the outside, with no display at all:
// --help and --version answer on stdout with exit 0, a usage error goes to
// stderr with exit 2, and each manual page has an entry for exactly the
// options its program's --help lists.
#include "ToolRun.h"

#include "ScratchFolder.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

const QMap<QString, QString> Programs = {
    {QStringLiteral("tarnwell"), QStringLiteral(TARNWELL_PROGRAM)},
    {QStringLiteral("tarnwell-report"), QStringLiteral(REPORT_TOOL)},
    {QStringLiteral("tarnwell-link"), QStringLiteral(LINK_TOOL)},
    {QStringLiteral("qelsim"), QStringLiteral(QELSIM_PROGRAM)},
};

// A program that made its GUI application here would abort for want of a
// display instead of answering; one that ran its first start would leave
// settings or folders in `home`.
ToolRun RunHeadless(const QString &program, const QStringList &args, const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    return ToolRun::Of(Programs.value(program), args, RLIM_INFINITY, environment);
}

// The option names in a text: "-x", "-word" or "--word" at the start of a
// line or after a blank, "[", "(", "|" or ",".
QStringList OptionNames(const QString &text)
{
    static const QRegularExpression option(QStringLiteral(R"((?:^|[\s\[(|,])(--?[A-Za-z?][A-Za-z0-9-]*))"),
                                           QRegularExpression::MultilineOption);
    QStringList names;
    for (const QRegularExpressionMatch &match : option.globalMatch(text))
        names << match.captured(1);
    names.removeDuplicates();
    names.sort();
    return names;
}

// The options a manual page documents: those in the tag lines of its
// ".TP" entries, with the roff font changes and escaped hyphens undone.
QStringList DocumentedOptions(const QString &page)
{
    static const QRegularExpression fontChange(QStringLiteral(R"(\\f[BIRP])"));
    QString tags;
    const QStringList lines = page.split(QLatin1Char('\n'));
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (lines[i - 1].trimmed() == QLatin1String(".TP"))
            tags += QString(lines[i]).remove(fontChange).replace(QLatin1String("\\-"), QLatin1String("-")) + QLatin1Char('\n');
    return OptionNames(tags);
}

// Runs tarnwell-report in `folder` with a shell: QProcess would pass a name's
// bytes that are not UTF-8 as U+FFFD, printf in the shell passes them as
// they are ("$(printf 'caf\351.LLR')" is "café.LLR" in Latin-1).
ToolRun RunReportInShell(const QString &folder, const QString &arguments)
{
    return ToolRun::Of(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("cd \"$1\" && exec \"$0\" ") + arguments,
                                                   QStringLiteral(REPORT_TOOL), folder});
}

// A folder's names as the system's bytes.
QByteArrayList NativeNames(const QString &folder)
{
    QByteArrayList names;
    for (const auto &entry : std::filesystem::directory_iterator(std::filesystem::path(folder.toStdU16String())))
        names << QByteArray::fromStdString(entry.path().filename().native());
    std::sort(names.begin(), names.end());
    return names;
}

QStringList Without(QStringList names, const QStringList &others)
{
    names.removeIf([&](const QString &name) { return others.contains(name); });
    return names;
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void answers_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exit");
        QTest::addColumn<bool>("onStdout"); // the answer's stream; the other stays empty
        QTest::addColumn<QString>("answer"); // a pattern the answer matches
        const QString version = QRegularExpression::escape(QStringLiteral(TARNWELL_VERSION));
        for (const QString &name : Programs.keys()) {
            const QByteArray row = name.toLatin1();
            const QString usage = QStringLiteral(R"(^[Uu]sage: \S*%1 )").arg(name);
            QTest::addRow("%s --help", row.constData()) << name << QStringList{"--help"} << 0 << true << usage;
            QTest::addRow("%s -h", row.constData()) << name << QStringList{"-h"} << 0 << true << usage;
            QTest::addRow("%s --version", row.constData())
                << name << QStringList{"--version"} << 0 << true << QStringLiteral("^%1 %2\n$").arg(name, version);
            if (name != QLatin1String("tarnwell")) // its shell switches ignore unknown names
                QTest::addRow("%s unknown option", row.constData())
                    << name << QStringList{"--no-such-option"} << 2 << false << QStringLiteral("no-such-option|^usage: ");
        }
        // Help wins wherever it stands, before anything is opened or printed.
        QTest::newRow("tarnwell -p FILE --help") << "tarnwell" << QStringList{"-p", "missing.LLR", "--help"} << 0
                                                 << true << "^usage: tarnwell ";
        QTest::newRow("tarnwell-link COMMAND --help")
            << "tarnwell-link" << QStringList{"--port", "/nonexistent", "list", "--help"} << 0 << true << "^usage: ";
        QTest::newRow("tarnwell-report nothing to write")
            << "tarnwell-report" << QStringList{"--file1", "missing.DAT"} << 2 << false << "nothing to write";
    }
    void answers()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(int, exit);
        QFETCH(bool, onStdout);
        QFETCH(QString, answer);
        QTemporaryDir home;
        const ToolRun run = RunHeadless(program, args, home.path());
        QVERIFY2(run.Exit == exit, run.Err.constData());
        const QString said = QString::fromLocal8Bit(onStdout ? run.Out : run.Err);
        QVERIFY2(said.contains(QRegularExpression(answer, QRegularExpression::MultilineOption)), qPrintable(said));
        QVERIFY2((onStdout ? run.Err : run.Out).isEmpty(), (onStdout ? run.Err : run.Out).constData());
        QVERIFY2(QDir(home.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), "wrote into HOME");
    }

    // Adding an option to a program fails here until its page has an entry
    // for it; an entry for an option the program no longer has fails too.
    void manPageMatchesHelp_data()
    {
        QTest::addColumn<QString>("program");
        for (const QString &name : Programs.keys())
            QTest::newRow(name.toLatin1()) << name;
    }
    void manPageMatchesHelp()
    {
        QFETCH(QString, program);
        QTemporaryDir home;
        const ToolRun help = RunHeadless(program, {"--help"}, home.path());
        QCOMPARE(help.Exit, 0);
        const QStringList offered = OptionNames(QString::fromLocal8Bit(help.Out));
        QVERIFY2(offered.contains(QLatin1String("--version")), help.Out.constData());

        QFile page(QStringLiteral(MAN_PAGES "/%1.1.in").arg(program));
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
        const QString text = QString::fromUtf8(page.readAll());
        QVERIFY(text.startsWith(QStringLiteral(".TH %1 1 ").arg(program.toUpper().replace('-', QLatin1String("\\-")))));
        const QStringList documented = DocumentedOptions(text);

        QVERIFY2(Without(offered, documented).isEmpty(),
                 qPrintable(QStringLiteral("in --help, without an entry in %1: %2")
                                .arg(page.fileName(), Without(offered, documented).join(' '))));
        QVERIFY2(Without(documented, offered).isEmpty(),
                 qPrintable(QStringLiteral("in %1, not in --help: %2")
                                .arg(page.fileName(), Without(documented, offered).join(' '))));
    }

    // A name that is not valid UTF-8 given to an option that writes: the
    // file is written under those very bytes, and --report finds it.
    void namesNotValidUtf8_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QByteArray>("begins"); // the file's first bytes
        QTest::addColumn<QByteArray>("data");   // the data file's name
        QTest::newRow("-o") << "-o" << "LLR" << QByteArray("\tLoss A => B") << QByteArray("F001");
        QTest::newRow("--csv") << "--csv" << "csv" << QByteArray("\xEF\xBB\xBF") << QByteArray("F001");
        QTest::newRow("--pdf") << "--pdf" << "pdf" << QByteArray("%PDF-") << QByteArray("F001");
        QTest::newRow("-o, data file") << "-o" << "LLR" << QByteArray("\tLoss A => B") << QByteArray("d\xe9.DAT");
    }
    void namesNotValidUtf8()
    {
        QFETCH(QString, option);
        QFETCH(QString, extension);
        QFETCH(QByteArray, begins);
        QFETCH(QByteArray, data);
        ScratchFolder dir;
        const std::filesystem::path folder(dir.path().toStdU16String());
        std::filesystem::copy_file(qEnvironmentVariable("TARNWELL_FIXTURES").toStdU16String() + u"/UNI.DAT",
                                   folder / data.toStdString());
        QString shell;
        for (const char c : data)
            shell += QStringLiteral("\\%1").arg(uint(uchar(c)), 3, 8, QLatin1Char('0'));
        const ToolRun run = RunReportInShell(
            dir.path(), QStringLiteral("--file1 \"$(printf '%1')\" %2 \"$(printf 'caf\\351.%3')\"").arg(shell, option, extension));
        QVERIFY2(run.Exit == 0, run.Err.constData());
        const QByteArray name = "caf\xe9." + extension.toLatin1();
        // That name and no other: the data file went once the report was written.
        QCOMPARE(NativeNames(dir.path()), QByteArrayList{name});
        std::ifstream file(folder / name.toStdString(), std::ios::binary);
        std::string start(size_t(begins.size()), '\0');
        file.read(start.data(), std::streamsize(start.size()));
        QCOMPARE(QByteArray::fromStdString(start), begins);
        if (option != QLatin1String("-o"))
            return;
        const ToolRun report = RunReportInShell(dir.path(), QStringLiteral("--report \"$(printf 'caf\\351.LLR')\" --summary"));
        QVERIFY2(report.Exit == 0, report.Err.constData());
        QVERIFY2(report.Out.contains("Result: "), report.Out.constData());
    }

    // A print asked for on the command line with no printer: no dialog
    // waits for no one; the reason is on stderr and the exit code fails.
    void printWithoutPrinterFails()
    {
        QTemporaryDir home;
        const QString report = home.filePath(QStringLiteral("R.LLR"));
        // A copy: the tool removes the data file once its report is written.
        const QString data = home.filePath(QStringLiteral("UNI.DAT"));
        QVERIFY(QFile::copy(qEnvironmentVariable("TARNWELL_FIXTURES") + QStringLiteral("/UNI.DAT"), data));
        const ToolRun made = ToolRun::Of(Programs.value(QStringLiteral("tarnwell-report")),
                                         {QStringLiteral("--file1"), data, QStringLiteral("-o"), report});
        QVERIFY2(made.Exit == 0, made.Err.constData());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        environment.insert(QStringLiteral("CUPS_SERVER"), home.filePath(QStringLiteral("no-such-cups.sock")));
        const ToolRun run = ToolRun::Of(Programs.value(QStringLiteral("tarnwell")), {QStringLiteral("-p"), report},
                                        RLIM_INFINITY, environment);
        QVERIFY2(run.Exit == 1, run.Err.constData());
        QVERIFY2(run.Err.contains(("tarnwell: cannot print R.LLR: No printer is installed.")), run.Err.constData());
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
