// Link operations against the simulated unit with faults injected at random
// (seeded; the seed is printed when a run fails, and TARNWELL_FAULT_SEED
// replays or varies it): noise on the line, missing and garbled echoes,
// wrong sums, a prompt inside the data, a hang-up mid-file, the port
// vanishing, a unit that never answers, and all of them at once. Every run
// must end by itself within a bounded time in a clear state (a failure
// shown with its reason, never a wait for Cancel), leave only good files
// (or the part of one an interruption kept), and Cancel must always work.
#include "NoisyLine.h"
#include "RecordingHost.h"
#include "SimulatedUnit.h"

#include "link/HandheldTransfer.h"
#include "link/LinkOperations.h"

#include <QElapsedTimer>
#include <QtTest>

#include <cstdio>
#include <pty.h>
#include <random>
#include <unistd.h>

namespace {

constexpr qint64 RunLimitMs = 60'000;  // a run still going after this has hung
constexpr qint64 StallMs = 20'000;     // the user gives up on a status that stays this long
constexpr qint64 CancelLimitMs = 5'000; // Cancel ends any run within this

const QStringList Samples = {"LINK01A.DAT", "PATCH2.DAT", "CAMPUS6A.DAT", "RISER24.DAT"};

QByteArray Sample(const QString &name)
{
    QFile file(QStringLiteral(TARNWELL_SAMPLES "/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint32 BaseSeed()
{
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("TARNWELL_FAULT_SEED").toUInt(&ok);
    return ok ? seed : 20261215u;
}

// A terminal nobody answers on: a unit switched off at the end of the cable.
class SilentTerminal
{
public:
    SilentTerminal()
    {
        if (::openpty(&Master, &Slave, nullptr, nullptr, nullptr) == 0)
            Device = QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(Slave));
    }
    ~SilentTerminal()
    {
        ::close(Master);
        ::close(Slave);
    }
    int Master = -1;
    int Slave = -1;
    QString Device;
};

} // namespace

class TestFaultInjection : public QObject
{
    Q_OBJECT

    quint32 Seed = 0;

private Q_SLOTS:
    void cleanup()
    {
        if (QTest::currentTestFailed())
            qWarning("fault injection failed with seed %u (set TARNWELL_FAULT_SEED=%u to vary the base seed %u)", Seed,
                     BaseSeed(), BaseSeed());
    }

    void faultsEndInAClearState_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("download");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<quint32>("seed");
        const QStringList faults = {"noise", "missing echo", "garbled echo", "wrong sums", "prompt in data",
                                    "hang-up mid-file", "port vanishes", "never answers", "everything"};
        quint32 row = 0;
        for (const QString &fault : faults)
            for (const bool download : {false, true})
                for (const bool cancel : {false, true}) {
                    const QString name = QStringLiteral("%1, %2%3").arg(fault, download ? "download" : "listing",
                                                                        cancel ? ", Cancel" : "");
                    QTest::newRow(qPrintable(name)) << fault << download << cancel << BaseSeed() + 7919u * ++row;
                }
    }
    void faultsEndInAClearState()
    {
        QFETCH(QString, fault);
        QFETCH(bool, download);
        QFETCH(bool, cancel);
        QFETCH(quint32, seed);
        Seed = seed;
        std::mt19937 random(seed);
        const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
        const bool all = fault == QLatin1String("everything");
        const auto chosen = [&](const char *kind) { return fault == QLatin1String(kind) || (all && pick(0, 2) == 0); };

        QStringList names = Samples;
        std::shuffle(names.begin(), names.end(), random);
        names = names.mid(0, pick(1, 3));

        QelFaults faults;
        double noise = 0;
        bool vanish = false;
        if (chosen("noise"))
            noise = pick(1, 8) / 1000.0;
        const QList<QByteArray> commands = {"dir", "sum", "send " + names.front().toLatin1()};
        if (chosen("missing echo"))
            faults.NoEcho[commands[pick(0, 2)]] = pick(1, 6);
        if (chosen("garbled echo"))
            faults.WrongEcho[commands[pick(0, 2)]] = pick(1, 6);
        if (chosen("wrong sums"))
            faults.BadSums = pick(1, 4);
        if (chosen("prompt in data"))
            faults.PromptInData = true;
        if (chosen("hang-up mid-file"))
            faults.HangUpAfter = pick(0, int(Sample(names.front()).size()) - 1);
        if (chosen("port vanishes"))
            vanish = true;
        if (all)
            faults.SlowLineMs = pick(0, 80);
        const bool silent = fault == QLatin1String("never answers");

        // Echoed whole lines, so a garbled echo reaches the link as such.
        SimulatedUnit unit(4800, names, faults, QelLine{.EchoLines = true});
        std::unique_ptr<NoisyLine> line;
        if (noise > 0) {
            line = std::make_unique<NoisyLine>(unit.Device(), seed, noise);
            QVERIFY(line->Start());
        }
        SilentTerminal off;
        HandheldState state;
        state.PortName = silent ? off.Device : line ? line->DevicePath() : unit.Device();
        QTemporaryDir folder;
        state.SaveFolder = folder.path() + QLatin1Char('/');
        RecordingHost host;

        // The user: presses Cancel at a random moment when asked to, gives up
        // on a status that stays unchanged, and the port may be pulled.
        QElapsedTimer clock;
        clock.start();
        const qint64 cancelAt = cancel ? pick(0, 3000) : -1;
        // A listing is over in half a second; a download takes a few.
        const qint64 vanishAt = vanish ? pick(0, download ? 2500 : 400) : -1;
        qint64 cancelledAt = -1;
        qint64 lastChange = 0;
        qsizetype seenStatuses = 0;
        bool gaveUp = false;
        bool overran = false;
        host.OnPump = [&] {
            const qint64 now = clock.elapsed();
            if (host.Statuses.size() != seenStatuses) {
                seenStatuses = host.Statuses.size();
                lastChange = now;
            }
            if (vanishAt >= 0 && now >= vanishAt && !unit.Pty->HungUp())
                unit.Pty->RequestHangUp();
            const bool press = (cancelAt >= 0 && now >= cancelAt) || now - lastChange > StallMs;
            if (now > RunLimitMs)
                overran = true;
            if ((press || overran) && LinkStopFlag == 0) {
                gaveUp = gaveUp || !(cancelAt >= 0 && now >= cancelAt);
                LinkStopFlag = 1;
                cancelledAt = now;
            }
        };

        QStringList written;
        bool done = false;
        if (download) {
            for (const QString &name : names)
                state.FileList.append(name.toLatin1());
            done = DownloadFiles(state, host, &written);
        } else {
            done = RunLinkOperation(state, host, LinkOperation::ListFiles);
        }
        const qint64 took = clock.elapsed();
        const QString story = QStringLiteral("%1 in %2 ms; statuses %3; reasons %4; messages %5")
                                  .arg(done ? "done" : "ended", QString::number(took), host.Statuses.join(" | "),
                                       host.Details.join(" | "))
                                  .arg(host.Messages.size());

        // Bounded, and the link is free again with its window closed.
        QVERIFY2(!overran, qPrintable(story));
        QVERIFY(!state.LinkBusy);
        QVERIFY(!host.Open);
        if (cancelledAt >= 0)
            QVERIFY2(took - cancelledAt < CancelLimitMs, qPrintable(story));

        static const QStringList failures = {"No Handheld Connected.", "Initialize Failed.", "Port Disconnected.",
                                             "Fail to Communicate..."};
        // No run waits for the user: each ends by itself within its bounds.
        QVERIFY2(!gaveUp, qPrintable(story));
        if (!done) {
            // Only a failure, shown with its reason and held until read, or
            // Cancel ends an operation early, and a failed one keeps no
            // half-made list.
            if (cancelledAt < 0) {
                QCOMPARE(host.Held.size(), 1);
                QVERIFY2(failures.contains(host.Held.last()), qPrintable(story));
                QVERIFY2(!host.Details.isEmpty(), qPrintable(story));
            }
            QVERIFY(state.FileList.isEmpty() && state.AllFileList.isEmpty());
        } else if (!download && noise == 0) {
            QStringList listed;
            for (const QByteArray &name : state.FileList)
                listed.append(QString::fromLatin1(name));
            listed.sort();
            QCOMPARE(listed, unit.Stored());
        }
        if (silent)
            QVERIFY(!done);

        // Files on disk: only the names asked for, each one complete (its
        // source byte for byte) and reported written; what an interruption
        // kept is NAME.partial, the start of its source.
        const QStringList onDisk = QDir(folder.path()).entryList(QDir::Files);
        for (const QString &file : onDisk) {
            const bool partial = file.endsWith(QLatin1String(".partial"));
            const QString name = partial ? file.chopped(int(qstrlen(".partial"))) : file;
            QVERIFY2(names.contains(name), qPrintable(file));
            const QByteArray content = Sample(name);
            const QByteArray saved = [&] {
                QFile f(folder.filePath(file));
                return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            }();
            if (!partial) {
                QVERIFY2(written.contains(folder.filePath(file)), qPrintable(file + QStringLiteral(" not reported written: ") + story));
                if (saved != content && noise > 0
                    && HandheldTransfer::Sum(saved) == HandheldTransfer::Sum(content)) {
                    // Noise that cancels out in the unit's 16-bit sum cannot be seen by the PC.
                    QWARN(qPrintable(QStringLiteral("noise the unit's sum cannot detect in %1 (seed %2)").arg(file).arg(seed)));
                    continue;
                }
                QVERIFY2(saved == content, qPrintable(file + QStringLiteral(": ") + story));
            } else {
                QVERIFY2(!done, qPrintable(file + QStringLiteral(" kept by a run that finished: ") + story));
                // A '>' the line put in the middle of a file, followed by the
                // rest, reaches the link as data like any other byte.
                QByteArray sent = content;
                if (faults.PromptInData && sent.size() > 1)
                    sent.insert(sent.size() / 2, '>');
                if (noise == 0)
                    QVERIFY2(sent.startsWith(saved), qPrintable(file));
            }
        }
        if (done && download) {
            // Every name was saved, or the user was told it failed.
            for (const QString &name : names) {
                const bool saved = written.contains(folder.filePath(name));
                const bool told = std::any_of(host.Messages.begin(), host.Messages.end(), [&](const auto &m) {
                    return m.Text == QStringLiteral("Failed to get: ") + name;
                });
                QVERIFY2(saved != told, qPrintable(name + QStringLiteral(": ") + story));
            }
        }
        if (line)
            line->Stop();
        // The outcome, for the record (qInfo is filtered out by the system's logging rules).
        std::printf("outcome: %s: %s%s\n", QTest::currentDataTag(), qPrintable(story.left(200)),
                    gaveUp ? " (the user gave up on a stalled status)" : "");
        std::fflush(stdout);
    }
};

QTEST_GUILESS_MAIN(TestFaultInjection)
#include "tst_faultinjection.moc"
