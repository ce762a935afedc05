// tarnwell-soak: the long run. 200 downloads in a row from the simulated unit
// with random faults (a failed name is fetched again, as a technician would),
// then 500 open / edit / save / close cycles of report files. Afterwards no
// file may be lost or differ from its source, no temporary file may be left,
// and the heap in use may not have grown. Prints its figures; exit 0 when all
// held. Arguments: [downloads] [cycles] [seed].
#include "NoisyLine.h"
#include "RecordingHost.h"
#include "SimulatedUnit.h"

#include "doc/CQelwinDoc.h"
#include "doc/DocumentHost.h"
#include "doc/ReportBuilders.h"
#include "doc/ReportFile.h"
#include "link/HandheldTransfer.h"
#include "link/LinkOperations.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <malloc.h>
#include <random>

namespace {

const QStringList Samples = {"LINK01A.DAT", "LINK01B.DAT", "PATCH2.DAT", "CAMPUS6A.DAT", "RISER24.DAT", "TRUNKODD.DAT"};
constexpr qint64 StallMs = 4000;
constexpr qint64 AllowedHeapGrowth = 1024 * 1024;

// A file that cannot be opened reads as empty, so a lost file shows up in the comparisons as one
// that differs from its source.
QByteArray Content(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray Sample(const QString &name) { return Content(QStringLiteral(TARNWELL_SAMPLES "/") + name); }

struct Memory
{
    qint64 Heap = 0; // bytes the allocator has handed out and not got back
    qint64 Rss = 0;  // resident set, in bytes
};

Memory Measure()
{
    // Free memory goes back to the system first, so that the resident set is not swollen by blocks
    // the program has already released.
    malloc_trim(0);
    Memory memory;
    memory.Heap = qint64(mallinfo2().uordblks);
    QFile status(QStringLiteral("/proc/self/status"));
    // A line such as "VmRSS:   1234 kB" loses its six-character label and the blanks, and 1234 *
    // 1024 gives 1263616 bytes. Rss stays 0 when the file cannot be read.
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmRSS:"))
                memory.Rss = line.mid(6).trimmed().split(' ').front().toLongLong() * 1024;
    return memory;
}

QString Kb(qint64 bytes) { return QString::number(bytes / 1024.0, 'f', 0) + QStringLiteral(" KiB"); }

// Stands in for the application around a document. One host serves all the edit cycles, so Open
// must be back at 0 once each report that was counted has been closed.
class SoakDocumentHost : public DocumentHost
{
public:
    const ReportRequest &Request() const override { return Req; }
    void ShowMessage(const QString &text) override { Messages.append(text); }
    void ReportOpened() override { ++Open; }
    void ReportClosed(bool wasCounted) override { Open -= wasCounted ? 1 : 0; }
    ReportRequest Req;
    QStringList Messages;
    int Open = 0;
};

// Hidden files are listed too, so a leftover temporary file cannot escape the check by a leading
// dot. SoakReports relies on the order by name when it compares whole lists.
QStringList Files(const QString &folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

// A failure is counted and printed but does not end the run; main turns the count into the exit
// status.
int Failures = 0;
void Fail(const QString &what)
{
    ++Failures;
    std::fprintf(stderr, "soak: %s\n", qPrintable(what));
}

struct DownloadFigures
{
    int Downloads = 0, FaultsInjected = 0, Interrupted = 0, GaveUp = 0, Refetched = 0, Files = 0;
    int UndetectableNoise = 0;
};

// One download of `names` with `faults` (and noise); true when every name
// ended up saved and equal to its source.
bool Download(const QStringList &names, const QelFaults &faults, double noise, quint32 seed, const QString &folder,
              DownloadFigures &figures)
{
    // At once rather than at the line rate: hundreds of downloads.
    SimulatedUnit unit(4800, Samples, faults, QelLine{.Instant = true, .EchoLines = true});
    // Declared after the unit and so destroyed before it: the relaying thread is joined while the
    // unit still exists. Without noise the port is the unit's own device and no relay takes part.
    std::unique_ptr<NoisyLine> line;
    if (noise > 0) {
        line = std::make_unique<NoisyLine>(unit.Device(), seed, noise);
        if (!line->Start())
            qFatal("no terminal for the noisy line");
    }
    HandheldState state;
    state.PortName = line ? line->DevicePath() : unit.Device();
    state.WizardActive = false;
    state.SaveFolder = folder + QLatin1Char('/');
    RecordingHost host;
    QElapsedTimer clock;
    clock.start();
    qint64 lastChange = 0;
    qsizetype seen = 0;
    bool gaveUp = false;
    // Gives up on a run whose list of statuses has stopped growing. If the last status came at
    // 1200 ms, the first call later than 5200 ms raises LinkStopFlag. The test for 0 keeps a stop
    // that was already requested from being counted as giving up.
    host.OnPump = [&] {
        if (host.Statuses.size() != seen) {
            seen = host.Statuses.size();
            lastChange = clock.elapsed();
        } else if (clock.elapsed() - lastChange > StallMs && LinkStopFlag == 0) {
            gaveUp = true;
            LinkStopFlag = 1;
        }
    };
    // The same names come round again and again in one folder, so a file from an earlier download
    // is to be replaced.
    host.Exists = LinkHost::ExistsChoice::Overwrite;
    for (const QString &name : names)
        state.FileList.append(name.toLatin1());
    QStringList written;
    const bool done = DownloadFiles(state, host, &written);
    // An interrupted run is only a figure, not a failure. The names below are checked all the
    // same, since some files may have been written before the interruption.
    figures.Interrupted += done ? 0 : 1;
    figures.GaveUp += gaveUp ? 1 : 0;
    bool all = true;
    for (const QString &name : names) {
        const QString path = QDir(folder).filePath(name);
        // A name that was not saved only makes the result false, which has the caller fetch again.
        // A file reported as saved with the wrong content is the real failure.
        if (!written.contains(path)) {
            all = false;
            continue;
        }
        if (Content(path) != Sample(name)) {
            // Noise can alter a file and still leave its sum unchanged, which a check by that sum
            // cannot notice. Only with noise on the line, and only with equal sums, is a
            // difference excused.
            if (noise > 0 && HandheldTransfer::Sum(Content(path)) == HandheldTransfer::Sum(Sample(name))) {
                ++figures.UndetectableNoise; // fetched again below
                all = false;
                continue;
            }
            Fail(QStringLiteral("%1 was reported saved but differs from its source (seed %2)").arg(name).arg(seed));
        }
    }
    return all;
}

void SoakDownloads(int count, std::mt19937 &random, const QString &folder, Memory &warm, Memory &end)
{
    DownloadFigures figures;
    // Both bounds are included, so pick(0, 7) has eight outcomes.
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i) {
        QStringList names = Samples;
        std::shuffle(names.begin(), names.end(), random);
        names = names.mid(0, pick(1, 2));

        QelFaults faults;
        double noise = 0;
        int injected = 0;
        // Cases 0 to 5 each inject a fault, case 6 does so one time in four and case 7 never. That
        // is 25 runs in 32, or about 156 of 200 downloads.
        switch (pick(0, 7)) {
        case 0: faults.BadSums = pick(1, 3); ++injected; break;
        case 1: faults.NoEcho["sum"] = pick(1, 8); ++injected; break;
        case 2: faults.WrongEcho["sum"] = pick(1, 3); ++injected; break;
        case 3: faults.SlowLineMs = pick(10, 200); ++injected; break;
        case 4: faults.HangUpAfter = pick(0, 150); ++injected; break;
        // Between 1 and 5 bytes in a thousand are spoiled on average, in either direction.
        case 5: noise = pick(1, 5) / 1000.0; ++injected; break;
        case 6: faults.PromptInData = pick(0, 3) == 0; injected += faults.PromptInData ? 1 : 0; break;
        default: break; // a clean run between the faulty ones
        }
        figures.FaultsInjected += injected;
        ++figures.Downloads;
        // The seed is drawn even when there is no noise, and retries draw nothing. The sequence of
        // names and faults therefore depends on the starting seed alone, not on how earlier
        // downloads went.
        bool ok = Download(names, faults, noise, quint32(random()), folder, figures);
        // What failed is fetched again from a healthy line.
        for (int retry = 0; !ok && retry < 3; ++retry) {
            ++figures.Refetched;
            // Every name of the download is fetched again, including one that had already arrived.
            // Refetched therefore counts runs, not files.
            ok = Download(names, {}, 0, 0, folder, figures);
        }
        if (!ok)
            Fail(QStringLiteral("download %1 of %2 could not be completed").arg(i).arg(names.join(", ")));
        // Looks at the disk itself, whatever the runs reported, so a good file spoiled by a later
        // attempt is found as well.
        for (const QString &name : names)
            if (Content(QDir(folder).filePath(name)) != Sample(name))
                Fail(QStringLiteral("%1 on disk differs from its source after download %2").arg(name).arg(i));
        figures.Files += int(names.size());
        // The first tenth is warm-up, in which caches and one-time allocations may settle. With
        // 200 downloads the baseline is taken at i = 20, after the 21st.
        if (i == count / 10)
            warm = Measure();
        if ((i + 1) % 20 == 0)
            std::printf("  %d downloads, %s elapsed\n", i + 1, qPrintable(QString::number(clock.elapsed() / 1000) + " s"));
        std::fflush(stdout);
    }
    end = Measure();
    // Beside the samples only what interruptions kept, as NAME.partial.
    for (const QString &file : Files(folder)) {
        // The suffix has eight characters: PATCH2.DAT.partial is checked as PATCH2.DAT.
        const QString name = file.endsWith(QLatin1String(".partial")) ? file.chopped(8) : file;
        if (!Samples.contains(name))
            Fail(QStringLiteral("a file that should not be there: %1").arg(file));
    }
    std::printf("downloads: %d in a row (%d files), %d faults injected, %d interrupted runs (%d given up on a "
                "stalled status), %d fetched again, %d undetectable by the unit's sum, %.0f s\n",
                figures.Downloads, figures.Files, figures.FaultsInjected, figures.Interrupted, figures.GaveUp,
                figures.Refetched, figures.UndetectableNoise, clock.elapsed() / 1000.0);
}

void SoakReports(int cycles, std::mt19937 &random, const QString &folder, Memory &warm, Memory &end)
{
    // Ten reports built from the samples, each with what it must hold.
    QHash<QString, QByteArray> expected;
    for (int r = 0; r < 10; ++r) {
        const QString path = QDir(folder).filePath(QStringLiteral("REPORT%1.LLR").arg(r));
        // Odd numbers give five bidirectional reports from the same pair; even ones give r / 2, so
        // 0, 2, 4, 6 and 8 take the first five samples.
        const BuildOutcome outcome = r % 2 ? BuildBidirReport(Sample("LINK01A.DAT"), Sample("LINK01B.DAT"))
                                           : BuildUniReport(Sample(Samples[r / 2 % Samples.size()]));
        HeaderItemList items = outcome.Items;
        // The title tells apart the reports that are built from the same samples.
        items.append({"Title", "Soak " + QByteArray::number(r)});
        expected[path] = WriteReportFile(outcome.Lines, items);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(expected[path]) != expected[path].size())
            qFatal("cannot write %s", qPrintable(path));
    }
    const QStringList paths = expected.keys();
    SoakDocumentHost host;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < cycles; ++i) {
        const QString path = paths[std::uniform_int_distribution<int>(0, int(paths.size()) - 1)(random)];
        auto doc = std::make_unique<CQelwinDoc>(host);
        QString error;
        if (!doc->Load(path, error)) {
            Fail(error);
            continue;
        }
        // An edit as the dialogs make it: a header value, a row's cell.
        for (qsizetype at = 0; at < doc->HeaderItems.size(); ++at)
            if (doc->HeaderItems[at].Name == "Title")
                doc->HeaderItems.SetValue(at, "Soak cycle " + QByteArray::number(i));
        // Row 3 keeps its first cell and gets one new value in place of the rest: "1\t0.35"
        // becomes "1\t0.42" in cycle 142. Shorter reports only get the new title.
        if (doc->ReportLines.size() > 3)
            doc->ReportLines.replace(3, doc->ReportLines[3].toByteArray().split('\t').front() + "\t0." + QByteArray::number(i % 100));
        doc->SetModifiedFlag();
        if (!doc->Save(path, error)) {
            Fail(error);
            continue;
        }
        // Updated only after a successful Save, so it holds the last state that must be on disk,
        // for the check below and for the final reading back.
        expected[path] = WriteReportFile(doc->ReportLines, doc->HeaderItems);
        doc->OnCloseDocument();
        // The document is closed and destroyed before the file is read, so the comparison also
        // covers anything done to the file on closing.
        doc.reset();
        if (Content(path) != expected[path])
            Fail(QStringLiteral("%1 differs from what was saved in cycle %2").arg(path).arg(i));
        if (i == cycles / 10)
            warm = Measure();
    }
    end = Measure();
    // Read back once more through a fresh document: nothing lost on the way.
    for (const QString &path : paths) {
        // A host of its own keeps these documents out of the open count that is checked after the
        // loop.
        SoakDocumentHost fresh;
        CQelwinDoc doc(fresh);
        QString error;
        if (!doc.Load(path, error) || WriteReportFile(doc.ReportLines, doc.HeaderItems) != expected[path])
            Fail(QStringLiteral("%1 does not read back as saved").arg(path));
        doc.OnCloseDocument();
    }
    if (host.Open != 0)
        Fail(QStringLiteral("%1 reports still counted as open").arg(host.Open));
    QStringList names = Files(folder);
    QStringList wanted;
    for (const QString &path : paths)
        wanted.append(QFileInfo(path).fileName());
    wanted.sort();
    // Both lists are sorted, so one comparison finds a lost report as well as a file left over
    // from saving.
    if (names != wanted)
        Fail(QStringLiteral("report folder holds %1").arg(names.join(", ")));
    std::printf("reports: %d open/edit/save/close cycles over %lld files, %.0f s\n", cycles, qint64(paths.size()),
                clock.elapsed() / 1000.0);
}

void Report(const char *what, const Memory &warm, const Memory &end)
{
    std::printf("  %s memory: heap in use %s after warm-up, %s at the end (%+lld bytes); RSS %s -> %s\n", what,
                qPrintable(Kb(warm.Heap)), qPrintable(Kb(end.Heap)), end.Heap - warm.Heap, qPrintable(Kb(warm.Rss)),
                qPrintable(Kb(end.Rss)));
    // Only the heap decides; the resident set is printed for information. Growth of exactly
    // 1048576 bytes still passes, one byte more fails.
    if (end.Heap - warm.Heap > AllowedHeapGrowth)
        Fail(QStringLiteral("%1: the heap grew by %2 bytes").arg(QLatin1String(what)).arg(end.Heap - warm.Heap));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int downloads = args.size() > 1 ? args[1].toInt() : 200;
    const int cycles = args.size() > 2 ? args[2].toInt() : 500;
    const quint32 seed = args.size() > 3 ? args[3].toUInt() : quint32(QDateTime::currentSecsSinceEpoch());
    // Printed before any work, so that a failed run can be started again with the same seed as
    // third argument.
    std::printf("soak: seed %u\n", seed);
    std::mt19937 random(seed);

    // A temporary folder of its own, so whatever is left in it is ours.
    QTemporaryDir privateTemp;
    // Has to come after privateTemp is made and before work is, so that work and later temporary
    // files land inside the private folder.
    qputenv("TMPDIR", QFile::encodeName(privateTemp.path()));
    {
        // This block ends before the private folder is listed. Otherwise work itself, not yet
        // removed, would be reported as left behind.
        QTemporaryDir work;
        const QString downloadsFolder = work.filePath("downloads");
        const QString reportsFolder = work.filePath("reports");
        QDir().mkpath(downloadsFolder);
        QDir().mkpath(reportsFolder);
        Memory warm, end;
        SoakDownloads(downloads, random, downloadsFolder, warm, end);
        Report("download", warm, end);
        SoakReports(cycles, random, reportsFolder, warm, end);
        Report("report", warm, end);
    }
    const QStringList left = QDir(privateTemp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    if (!left.isEmpty())
        Fail(QStringLiteral("left in the temporary folder: %1").arg(left.join(", ")));
    std::printf("temporary files left: %lld\n", qint64(left.size()));
    std::printf("soak: %s (seed %u)\n", Failures ? "FAILED" : "nothing lost, nothing left behind", seed);
    return Failures ? 1 : 0;
}
