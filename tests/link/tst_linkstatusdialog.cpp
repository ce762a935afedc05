// The status window as a real widget, driven by a real link operation.
#include "SimulatedUnit.h"

#include "link/HandheldLink.h"
#include "link/LinkOperations.h"
#include "link/ui/LinkStatusDialog.h"
#include "link/ui/WidgetLinkHost.h"
#include "res/AccessibleAnnouncer.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// The application's host, with the status lines it showed kept for the test.
class WatchedHost : public WidgetLinkHost
{
public:
    using WidgetLinkHost::WidgetLinkHost;
    void ShowStatus(const QString &text) override
    {
        WidgetLinkHost::ShowStatus(text);
        if (StatusDialog())
            Shown.append(StatusDialog()->Status());
        if (OnStatus)
            OnStatus(text);
    }
    QStringList Shown;
    std::function<void(const QString &)> OnStatus;
};

} // namespace

class TestLinkStatusDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layoutAndCancel()
    {
        QWidget owner;
        owner.resize(600, 400);
        owner.show();
        LinkStatusDialog dialog(&owner);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Handheld Link Status"));
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.isModal());
        QVERIFY(!(dialog.windowFlags() & Qt::WindowStaysOnTopHint));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowSystemMenuHint));
        auto *status = dialog.findChild<QLabel *>(QStringLiteral("status"));
        QVERIFY(status);
        QVERIFY(status->text().isEmpty());
        dialog.ShowStatus(QStringLiteral("Handheld was found."));
        QCOMPARE(status->text(), QStringLiteral("Handheld was found."));

        // Cancel only raises the flag: the operation closes the window.
        LinkStopFlag = 0;
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        QCOMPARE(LinkStopFlag, 1);
        QVERIFY(dialog.isVisible());
        LinkStopFlag = 0;
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(LinkStopFlag, 1);
        QVERIFY(dialog.isVisible());
    }

    void topmostWhileTheWizardRuns()
    {
        SimulatedUnit unit;
        QWidget owner;
        owner.show();
        WatchedHost host(&owner);
        HandheldState state;
        state.PortName = unit.Device();
        state.WizardActive = true;
        bool topmost = false;
        host.OnStatus = [&](const QString &) {
            if (host.StatusDialog())
                topmost = host.StatusDialog()->windowFlags() & Qt::WindowStaysOnTopHint;
        };
        QVERIFY(RunLinkOperation(state, host, LinkOperation::ListOddFiles));
        QVERIFY(topmost);
        QVERIFY(!host.StatusDialog()); // closed at the end
        QCOMPARE(host.Shown.last(), QStringLiteral("Listing: TRUNKODD.DAT"));
    }

    // A 300-baud download shows its count as it comes, once a second: bytes
    // and rate while the size is unknown (the listing gives names only);
    // after a wrong sum the file's size is known, so the second attempt
    // shows a percentage and the time left. The numbers must agree with
    // the file and with each other.
    void downloadShowsItsProgress_data()
    {
        QTest::addColumn<int>("badSums");
        QTest::newRow("size unknown") << 0;
        QTest::newRow("size known after a wrong sum") << 1;
    }
    void downloadShowsItsProgress()
    {
        QFETCH(int, badSums);
        const QString name = QStringLiteral("LINK01A.DAT");
        QelFaults faults;
        faults.BadSums = badSums;
        SimulatedUnit unit(300, {name}, faults);
        const qint64 size = QFileInfo(unit.Storage.filePath(name)).size();
        QTemporaryDir to;
        QWidget owner;
        owner.show();
        WatchedHost host(&owner);
        HandheldState state;
        state.PortName = unit.Device();
        state.CurrentBaudIndex = 0;
        state.SaveFolder = to.path() + QLatin1Char('/');
        state.FileList = {name.toLatin1()};
        QVERIFY(DownloadFiles(state, host));
        QCOMPARE(QFileInfo(to.filePath(name)).size(), size);

        static const QRegularExpression line(QStringLiteral(
            R"(^Receiving: LINK01A\.DAT \((\d+)(?: of (\d+) bytes, (\d+)%| bytes)(?:, (\d+) bytes/s)?(?:, (\d+) s left)?\)$)"));
        QList<QRegularExpressionMatch> counts;
        for (const QString &shown : std::as_const(host.Shown))
            if (shown.startsWith(QLatin1String("Receiving:"))) {
                const QRegularExpressionMatch match = line.match(shown);
                QVERIFY2(match.hasMatch(), qPrintable(shown));
                counts.append(match);
            }
        // About seven seconds of data per attempt: a line a second, and the
        // whole file's count at the end of each attempt.
        QVERIFY2(counts.size() >= 4 * (badSums + 1), qPrintable(host.Shown.join(" | ")));
        QCOMPARE(counts.last().captured(1).toLongLong(), size);
        int sized = 0;
        qint64 previous = 0;
        for (const QRegularExpressionMatch &match : counts) {
            const qint64 got = match.captured(1).toLongLong();
            QVERIFY(got <= size);
            QVERIFY2(got >= previous || got < size / 2, qPrintable(match.captured(0))); // a new attempt starts low
            previous = got;
            const qint64 rate = match.captured(4).toLongLong();
            // 300 baud carries 30 bytes a second; the polls may bunch a few.
            QVERIFY2(match.captured(4).isEmpty() || (rate > 0 && rate <= 36), qPrintable(match.captured(0)));
            if (match.captured(2).isEmpty()) {
                QVERIFY(match.captured(5).isEmpty());
                continue;
            }
            ++sized;
            QCOMPARE(match.captured(2).toLongLong(), size);
            QCOMPARE(match.captured(3).toLongLong(), got * 100 / size);
            if (rate > 0) {
                const double left = double(size - got) / rate;
                QVERIFY2(qAbs(match.captured(5).toLongLong() - left) <= left * 0.1 + 1, qPrintable(match.captured(0)));
            }
        }
        QCOMPARE(sized > 0, badSums > 0);
    }

    void cancelButtonEndsAHeldFailure()
    {
        SimulatedUnit unit;
        unit.Pty->Stop(); // nobody answers
        QWidget owner;
        owner.show();
        WatchedHost host(&owner);
        HandheldState state;
        state.PortName = unit.Device();
        state.FileList = {"KEEP.DAT"};
        int clicksWhileOpen = 0;
        QString button;
        QString reason;
        QString spoken;
        host.OnStatus = [&](const QString &text) {
            if (text != QLatin1String("No Handheld Connected."))
                return;
            // The user reads the failure and why, then presses the button,
            // which reads "OK" now that the operation is over.
            QTimer::singleShot(200, [&] {
                if (host.StatusDialog() && host.StatusDialog()->isVisible()) {
                    ++clicksWhileOpen;
                    button = host.StatusDialog()->CancelButton()->text();
                    reason = host.StatusDialog()->Detail();
                    spoken = host.StatusDialog()->Announcements().LastMessage();
                    QTest::mouseClick(host.StatusDialog()->CancelButton(), Qt::LeftButton);
                }
            });
        };
        QVERIFY(!RunLinkOperation(state, host, LinkOperation::ListFiles));
        QCOMPARE(clicksWhileOpen, 1);
        QCOMPARE(button, QStringLiteral("OK"));
        QCOMPARE(reason, "No unit answered on " + unit.Device() + " at 4800, 2400, 1200 or 300 baud.");
        // The headline is heard before its reason, not only the button.
        QCOMPARE(spoken, "No Handheld Connected. " + reason);
        QCOMPARE(host.Shown.last(), QStringLiteral("No Handheld Connected."));
        QVERIFY(!host.StatusDialog());
        QVERIFY(state.FileList.isEmpty());
    }
};

QTEST_MAIN(TestLinkStatusDialog)
#include "tst_linkstatusdialog.moc"
