// The status window as a real widget, driven by a real link operation.
#include "SimulatedUnit.h"

#include "link/HandheldLink.h"
#include "link/LinkOperations.h"
#include "link/ui/LinkStatusDialog.h"
#include "link/ui/WidgetLinkHost.h"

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
        QCOMPARE(host.Shown.last(), QStringLiteral("Received:TRUNKODD.DAT"));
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
                    QTest::mouseClick(host.StatusDialog()->CancelButton(), Qt::LeftButton);
                }
            });
        };
        QVERIFY(!RunLinkOperation(state, host, LinkOperation::ListFiles));
        QCOMPARE(clicksWhileOpen, 1);
        QCOMPARE(button, QStringLiteral("OK"));
        QCOMPARE(reason, "No unit answered on " + unit.Device() + " at 4800, 2400, 1200 or 300 baud.");
        QCOMPARE(host.Shown.last(), QStringLiteral("No Handheld Connected."));
        QVERIFY(!host.StatusDialog());
        QVERIFY(state.FileList.isEmpty());
    }
};

QTEST_MAIN(TestLinkStatusDialog)
#include "tst_linkstatusdialog.moc"
