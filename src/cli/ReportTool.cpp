// tarnwell-report: builds a link-loss report from test data files (or reads
// a report file) and writes the report file, a PDF of its printed pages and
// a CSV of its loss table, and prints its summary; or, with --library, lists
// a folder of report files as the report library does and writes its job
// summary. Exit codes: 0 built or written, 1 file error, 2 rejected by the
// builder or a usage error; with --verdict 0 PASS, 3 FAIL and 4 when not
// checked (no budget applies, or a loss value is not a number).
#include "BinaryStandardOutput.h"
#include "doc/CQelwinDoc.h"
#include "doc/DocumentHost.h"
#include "doc/HeaderBlock.h"
#include "doc/NativeFileName.h"
#include "doc/ReportDigest.h"
#include "doc/ReportFile.h"
#include "doc/ReportSummary.h"
#include "doc/StorableText.h"
#include "doc/Text8.h"
#include "library/JobSummary.h"
#include "library/JobSummaryPdf.h"
#include "library/LibraryRow.h"
#include "library/ReportFolder.h"
#include "view/CsvExport.h"
#include "view/HeadlessGui.h"
#include "view/PdfExport.h"
#include "view/ReportFonts.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

class ConsoleHost : public DocumentHost
{
public:
    ReportRequest Req;

    const ReportRequest &Request() const override { return Req; }
    void ShowMessage(const QString &text) override
    {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    void ReportOpened() override {}
    void ReportClosed(bool) override {}
};

int Fail(const QString &text)
{
    std::fprintf(stderr, "tarnwell-report: %s\n", qPrintable(text));
    return 1;
}

int UsageError(const QString &text)
{
    std::fprintf(stderr, "tarnwell-report: %s\nTry 'tarnwell-report --help' for more information.\n", qPrintable(text));
    return 2;
}

// How an option is typed: "-o", "--title".
QString OptionName(const QCommandLineOption &option)
{
    const QString name = option.names().first();
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// The first option of `names` (as the parser lists them, once per use)
// that is given twice, typed as the user would; "" when none is.
QString RepeatedOption(const QStringList &names)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names.indexOf(names[i], i + 1) > i)
            return (names[i].size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + names[i];
    }
    return {};
}

// Whether two names reach one file on disk (through links, "./" or a second
// hard link); a name of no existing file reaches none.
bool SameFile(const QString &first, const QString &second)
{
    if (first.isEmpty() || second.isEmpty())
        return false;
    std::error_code error;
    return std::filesystem::equivalent(NativeFileName(first), NativeFileName(second), error);
}

// "-" as the name of a file to write: standard output.
bool IsStandardOutput(const QString &path) { return path == QLatin1String("-"); }

bool WriteStandardOutput(const std::function<bool(QIODevice &)> &write, QString &error)
{
    const BinaryStandardOutput binary;
    QFile out;
    if (out.open(stdout, QIODevice::WriteOnly) && write(out) && out.flush())
        return true;
    error = QStringLiteral("Cannot write the CSV file to standard output.");
    return false;
}

// --library: every report file of the folder and its subfolders, one row
// each in the order of their names, written as the library's window
// exports them.
int WriteLibrary(const QString &folder, const QString &csv, const QString &pdf, bool summary)
{
    std::error_code notThere; // by the name's own bytes: QFileInfo misses one that is not UTF-8
    if (!std::filesystem::is_directory(NativeFileName(folder), notThere))
        return Fail(QStringLiteral("%1 is not a folder").arg(folder));
    QList<LibraryRow> rows;
    for (const QString &path : ListReportFiles(folder))
        rows.append(ReadLibraryRow(path, folder));
    QString error;
    if (IsStandardOutput(csv)) {
        const QByteArray table = JobSummary::Csv(rows);
        if (!WriteStandardOutput([&table](QIODevice &out) { return out.write(table) == table.size(); }, error))
            return Fail(error);
    } else if (!csv.isEmpty() && !JobSummary::WriteCsv(rows, csv, error)) {
        return Fail(error);
    }
    if (!pdf.isEmpty() && !JobSummaryPdf::Write(rows, folder, pdf, error))
        return Fail(error);
    if (summary) {
        for (const auto &[name, value] : JobTotals::Of(rows).Lines())
            std::printf("%s: %s\n", qPrintable(name), qPrintable(value));
    }
    return 0;
}

// Prints the summary block when asked; the exit status is the verdict's
// with --verdict.
int Conclude(const ReportSummary &result, bool summary, bool verdict)
{
    if (summary)
        std::printf("%s\n", qPrintable(From8Bit(result.TextLines().join('\n'))));
    if (!verdict)
        return 0;
    switch (result.Verdict()) {
    case LinkVerdict::Pass:
        return 0;
    case LinkVerdict::Fail:
        return 3;
    case LinkVerdict::NotChecked:
        break;
    }
    return 4;
}

// --report with nothing to write: the summary is worked out while the file
// is read, without keeping its rows, so a large report needs little more
// memory than its size.
int PrintSummary(const QString &path, bool summary, bool verdict)
{
    ReportDigest digest;
    QString error;
    switch (ReportDigest::Read(path, digest, error)) {
    case ReportDigest::Status::FileError:
        return Fail(error);
    case ReportDigest::Status::NoReport:
        return Fail(QStringLiteral("Cannot open the file %1:\n%2").arg(path, error));
    case ReportDigest::Status::Read:
        break;
    }
    if (digest.HiddenCells)
        std::fprintf(stderr, "%s\n", qPrintable(HiddenCellsMessage(path)));
    return Conclude(digest.Summary, summary, verdict);
}

} // namespace

// The PDF is drawn with the report's fonts, which need a GUI application;
// it never shows a window, so it needs no display either.
std::unique_ptr<QCoreApplication> MakeApplication(int &argc, char *argv[])
{
    bool drawing = false;
    for (int i = 1; i < argc; ++i)
        drawing = drawing || std::strncmp(argv[i], "--pdf", 5) == 0;
    if (!drawing)
        return std::make_unique<QCoreApplication>(argc, argv);
    PrepareHeadlessGui();
    return std::make_unique<QGuiApplication>(argc, argv);
}

int main(int argc, char *argv[])
{
    const std::unique_ptr<QCoreApplication> application = MakeApplication(argc, argv);
    QCoreApplication &app = *application;
    if (qobject_cast<QGuiApplication *>(&app))
        ProvideReportFonts();
    QCoreApplication::setApplicationName(QStringLiteral("tarnwell-report"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TARNWELL_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Builds a link-loss report from test data files and writes it as a report file;\n"
        "with --library, writes the job summary of a folder of report files.\n"
        "Exit status: 0 built, 1 file error, 2 files rejected (message on stderr) or a usage error;\n"
        "with --verdict: 0 PASS, 3 FAIL, 4 not checked (no loss budget, or a loss value that is not a number)."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QList<QCommandLineOption> files = {
        {QStringLiteral("file1"), QStringLiteral("Location A file (odd fibers with --odd-even)."), QStringLiteral("PATH")},
        {QStringLiteral("file2"), QStringLiteral("Location B file; location A even fibers with --odd-even."), QStringLiteral("PATH")},
        {QStringLiteral("file3"), QStringLiteral("Location B odd fibers (--odd-even)."), QStringLiteral("PATH")},
        {QStringLiteral("file4"), QStringLiteral("Location B even fibers (--odd-even)."), QStringLiteral("PATH")},
    };
    parser.addOptions(files);
    const QCommandLineOption oddEven(QStringLiteral("odd-even"), QStringLiteral("Odd and even fibers are in separate files."));
    const QCommandLineOption bidir(QStringLiteral("bidir"), QStringLiteral("Bidirectional report (A to B, B to A and the average)."));
    const QCommandLineOption keep(QStringLiteral("keep"), QStringLiteral("Keep the data files (they are deleted once everything is written otherwise)."));
    const QCommandLineOption allowIdentical(QStringLiteral("allow-identical"),
                                            QStringLiteral("Build a bidirectional report whose location A and location B files "
                                                           "hold the same measurements (refused otherwise)."));
    const QCommandLineOption title(QStringLiteral("title"), QStringLiteral("Report title."), QStringLiteral("TEXT"));
    const QCommandLineOption fiberType(QStringLiteral("fiber-type"), QStringLiteral("Fiber type."), QStringLiteral("TEXT"));
    const QCommandLineOption op(QStringLiteral("operator"), QStringLiteral("Operator name."), QStringLiteral("TEXT"));
    const QCommandLineOption customer(QStringLiteral("customer"), QStringLiteral("Customer name."), QStringLiteral("TEXT"));
    const QCommandLineOption locationA(QStringLiteral("location-a"), QStringLiteral("Name of location A."), QStringLiteral("TEXT"));
    const QCommandLineOption locationB(QStringLiteral("location-b"), QStringLiteral("Name of location B."), QStringLiteral("TEXT"));
    const QCommandLineOption connector(QStringLiteral("connector"), QStringLiteral("Fibers per connector (1 to 9999)."), QStringLiteral("N"));
    const QCommandLineOption budget(QStringLiteral("budget"), QStringLiteral("Loss budget in dB; \"2.6/1.9\" for the first/second wavelength."), QStringLiteral("TEXT"));
    const QCommandLineOption budgetFlag(QStringLiteral("budget-flag"), QStringLiteral("1 to apply the loss budget."), QStringLiteral("0|1"));
    const QCommandLineOption precision(QStringLiteral("precision"), QStringLiteral("101 for 0.1 dB, 102 for 0.01 dB."), QStringLiteral("101|102"));
    const QCommandLineOption date(QStringLiteral("date"), QStringLiteral("The \"Report created\" value (default: today)."), QStringLiteral("TEXT"));
    const QCommandLineOption out(QStringLiteral("o"), QStringLiteral("The report file to write."), QStringLiteral("OUT"));
    const QCommandLineOption report(QStringLiteral("report"), QStringLiteral("Read this report file instead of building one."), QStringLiteral("PATH"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("Write the printed pages as a PDF file."), QStringLiteral("OUT"));
    const QCommandLineOption csv(QStringLiteral("csv"), QStringLiteral("Write the header lines and the loss table as shown as a CSV file (\"-\": standard output)."), QStringLiteral("OUT"));
    const QCommandLineOption summary(QStringLiteral("summary"), QStringLiteral("Print the report's summary block."));
    const QCommandLineOption verdict(QStringLiteral("verdict"),
                                     QStringLiteral("Exit with the link's result: 0 PASS, 3 FAIL, 4 no loss budget applies."));
    const QCommandLineOption library(QStringLiteral("library"),
                                     QStringLiteral("List the report files of this folder and its subfolders: --csv and --pdf write "
                                                    "the job summary, --summary prints its totals."),
                                     QStringLiteral("DIR"));
    parser.addOptions({oddEven, bidir, keep, allowIdentical, title, fiberType, op, customer, locationA, locationB,
                       connector, budget, budgetFlag, precision, date, out, report, pdf, csv, summary, verdict, library});

    // File names as the system has them, also those that are not UTF-8.
    const QStringList arguments = CommandLineArguments(argc, argv);
    if (!parser.parse(arguments))
        return UsageError(parser.errorText());
    // Printed here rather than by process(), which on Windows shows them in
    // a message box when it takes the console for its own.
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()), TARNWELL_VERSION);
        return 0;
    }
    // Errors are caught above with their own exit code; what is left for
    // process() is --help-all, on stdout with exit 0. It reads Qt's copy of
    // the arguments, so the names are read again.
    parser.process(app);
    parser.parse(arguments);
    if (!parser.positionalArguments().isEmpty())
        return UsageError(QStringLiteral("unexpected argument: %1").arg(parser.positionalArguments().first()));
    // One value each: a second would silently win over the first.
    if (const QString repeated = RepeatedOption(parser.optionNames()); !repeated.isEmpty())
        return UsageError(QStringLiteral("%1 is given more than once").arg(repeated));
    if (!parser.isSet(out) && !parser.isSet(pdf) && !parser.isSet(csv) && !parser.isSet(summary)
        && !parser.isSet(verdict))
        return UsageError(QStringLiteral("nothing to write or print (-o OUT, --pdf OUT, --csv OUT, --summary or --verdict)"));
    if (parser.isSet(library)) {
        for (const QCommandLineOption &other : {out, report, verdict, files[0], files[1], files[2], files[3]}) {
            if (parser.isSet(other))
                return UsageError(QStringLiteral("--library cannot be combined with --%1").arg(other.names().first()));
        }
        return WriteLibrary(parser.value(library), parser.value(csv), parser.value(pdf), parser.isSet(summary));
    }

    // Texts go into the report file as given, or not at all.
    for (const QCommandLineOption &text : {title, fiberType, op, customer, locationA, locationB, budget, date}) {
        const QString problem = StorableTextProblem(QStringLiteral("--") + text.names().first(), parser.value(text));
        if (!problem.isEmpty())
            return UsageError(problem);
    }
    if (parser.isSet(budget)) {
        const QString problem = LossBudgetProblem(parser.value(budget));
        if (!problem.isEmpty())
            return UsageError(problem);
    }

    ConsoleHost host;
    ReportRequest &req = host.Req;
    req.DataFile1 = parser.value(files[0]);
    req.DataFile2 = parser.value(files[1]);
    req.DataFile3 = parser.value(files[2]);
    req.DataFile4 = parser.value(files[3]);
    req.OddEvenFiles = parser.isSet(oddEven);
    req.Bidirectional = parser.isSet(bidir);
    // The data files go only once everything asked for has been written.
    req.KeepDataFiles = true;
    req.Title = parser.value(title);
    req.FiberType = parser.value(fiberType);
    req.Operator = parser.value(op);
    req.Customer = parser.value(customer);
    req.LocationA = parser.value(locationA);
    req.LocationB = parser.value(locationB);
    if (parser.isSet(budget))
        req.LossBudget = parser.value(budget);

    auto intOption = [&](const QCommandLineOption &option, int &field, int low, int high) {
        if (!parser.isSet(option))
            return true;
        bool ok = false;
        const int value = parser.value(option).toInt(&ok);
        if (!ok || value < low || value > high)
            return false;
        field = value;
        return true;
    };
    if (!intOption(connector, req.FibersPerConnector, 1, 9999))
        return UsageError(QStringLiteral("--connector takes a positive whole number"));
    if (!intOption(budgetFlag, req.LossBudgetFlag, 0, 1))
        return UsageError(QStringLiteral("--budget-flag takes 0 or 1"));
    if (!intOption(precision, req.Precision, 101, 102))
        return UsageError(QStringLiteral("--precision takes 101 or 102"));

    req.AllowIdenticalMeasurements = parser.isSet(allowIdentical);

    // Nothing written may replace what the run reads.
    QStringList inputs{parser.value(report)};
    for (const QCommandLineOption &file : files)
        inputs.append(parser.value(file));
    for (const QCommandLineOption &output : {out, pdf, csv}) {
        const QString path = parser.value(output);
        if (!parser.isSet(output) || IsStandardOutput(path))
            continue;
        for (const QString &input : std::as_const(inputs)) {
            if (SameFile(path, input))
                return UsageError(QStringLiteral("%1 %2 would overwrite %3, which this run reads")
                                      .arg(OptionName(output), path, input));
        }
    }

    QString error;
    if (parser.isSet(report) && !parser.isSet(out) && !parser.isSet(pdf) && !parser.isSet(csv))
        return PrintSummary(parser.value(report), parser.isSet(summary), parser.isSet(verdict));

    CQelwinDoc doc(host);
    if (parser.isSet(report)) {
        if (!doc.Load(parser.value(report), error))
            return Fail(error);
    } else {
        switch (doc.BuildReport(req.OddEvenFiles, req.Bidirectional)) {
        case CQelwinDoc::BuildStatus::Rejected:
            return 2;
        case CQelwinDoc::BuildStatus::FileError:
            return 1;
        case CQelwinDoc::BuildStatus::Built:
            break;
        }
        if (parser.isSet(date))
            doc.HeaderItems.SetValue(0, To8Bit(parser.value(date)));
    }

    if (parser.isSet(out) && !doc.Save(parser.value(out), error))
        return Fail(error);
    // The footers name the report as the application's window would: its
    // file name, or the default name of a report not saved.
    const QString name = !doc.PathName().isEmpty() ? FileNameOf(doc.PathName()) : QStringLiteral("Tarnwell1");
    if (parser.isSet(pdf) && !PdfExport::Write(doc, name, parser.value(pdf), error))
        return Fail(error);
    if (parser.isSet(csv) && IsStandardOutput(parser.value(csv))) {
        if (!WriteStandardOutput([&doc](QIODevice &out) { return CsvExport::Write(doc, out); }, error))
            return Fail(error);
    } else if (parser.isSet(csv) && !CsvExport::Write(doc, parser.value(csv), error)) {
        return Fail(error);
    }
    if (!parser.isSet(keep))
        doc.DeleteDataFiles();

    return Conclude(SummariseReport(doc.ReportLines, doc.HeaderItems), parser.isSet(summary), parser.isSet(verdict));
}
