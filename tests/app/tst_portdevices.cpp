// Port Devices: the dialog that maps COM1 to COM4 to serial devices, driven
// as a real widget from the Setting menu; the settings it writes, read back
// through the link's own port lookup; the COM items' status-bar prompts; and
// what the status window says when a port cannot be opened.
#include "AppFixture.h"
#include "TestFiles.h"
#include "app/AppWizardHost.h"
#include "app/PortDevicesDialog.h"
#include "link/PortNames.h"
#include "link/ui/LinkStatusDialog.h"
#include "res/CommandIds.h"
#include "res/Strings.h"
#include "wizard/ReportWizard.h"
#include "wizard/WizardIds.h"
#include "wizard/WizardPage.h"
#include "wizard/WizardSheet.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QMenu>
#include <QMenuBar>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <unistd.h>

namespace {

// Runs Port Devices from the main window and lets `act` fill the real dialog.
template <typename Act>
void RunDialog(RunningApp &run, Act act, QDialogButtonBox::StandardButton button)
{
    const auto watch = WhenModal<PortDevicesDialog>([&](PortDevicesDialog *dialog) {
        act(*dialog);
        dialog->findChild<QDialogButtonBox *>()->button(button)->click();
    });
    QVERIFY(run.Frame().SendCommand(ID_PORT_DEVICES));
    QVERIFY(!watch->isActive());
}

QString Prompt(RunningApp &run, int id) { return run.Frame().Commands().Action(id)->statusTip(); }

QMenu *SettingMenu(RunningApp &run)
{
    for (QAction *action : run.Frame().menuBar()->actions()) {
        if (action->text() == QStringLiteral("&Setting"))
            return action->menu();
    }
    return nullptr;
}

} // namespace

class TestPortDevices : public QObject
{
    Q_OBJECT

    std::unique_ptr<AppWorld> World;
    std::unique_ptr<RunningApp> Run;

private Q_SLOTS:
    void init()
    {
        for (int n = 1; n <= 4; ++n)
            qunsetenv(qPrintable(QStringLiteral("TARNWELL_PORT%1").arg(n)));
        World = std::make_unique<AppWorld>();
        Run = std::make_unique<RunningApp>();
        QVERIFY(Run->Start());
    }
    void cleanup()
    {
        Run.reset();
        World.reset();
        qunsetenv("TARNWELL_PORT1");
    }

    void settingMenuKeepsComTextsAndAddsPortDevices()
    {
        QMenu *setting = SettingMenu(*Run);
        QVERIFY(setting);
        QStringList texts;
        for (QAction *action : setting->actions())
            texts << action->text();
        QCOMPARE(texts.mid(0, 6), (QStringList{"COM&1", "COM&2", "COM&3", "COM&4", "Port &Devices...", ""}));
        QVERIFY(Run->Enabled(ID_PORT_DEVICES));
    }

    // With a report open the Setting menu stays, Port Devices in it.
    void reportMenuReachesPortDevices()
    {
        Run->App.CurrentRequest.DataFile1 = TestFiles::Fixture(QStringLiteral("UNI.DAT"));
        Run->App.CurrentRequest.KeepDataFiles = true;
        QVERIFY(Run->Frame().SendCommand(ID_OPEN_DATA_FILE));
        QVERIFY(Run->Frame().ShowsReportMenu());
        QMenu *setting = nullptr;
        for (QAction *action : Run->Frame().menuBar()->actions()) {
            if (action->text() == QStringLiteral("&Setting"))
                setting = action->menu();
        }
        QVERIFY(setting);
        QVERIFY(setting->actions().contains(Run->Frame().Commands().Action(ID_PORT_DEVICES)));
        QVERIFY(Run->Enabled(ID_PORT_DEVICES));
        RunDialog(*Run, [](PortDevicesDialog &) {}, QDialogButtonBox::Cancel);
    }

    // What is typed or picked for a port, what the setting becomes, and
    // the device the link then opens for it.
    void storesDevices_data()
    {
        QTest::addColumn<QString>("stored"); // Port2 before the dialog ("" for none)
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("expectedSetting");
        QTest::addColumn<QString>("expectedDevice");
        QTest::newRow("typed path") << "" << "/dev/serial/by-id/usb-QEL_unit" << true
                                    << "/dev/serial/by-id/usb-QEL_unit" << "/dev/serial/by-id/usb-QEL_unit";
        QTest::newRow("blanks around a path") << "" << "  /dev/ttyACM0 " << true << "/dev/ttyACM0" << "/dev/ttyACM0";
        QTest::newRow("empty is the default") << "/dev/ttyACM0" << "" << true << "" << DefaultPortDevice(2);
        QTest::newRow("blanks only is the default") << "/dev/ttyACM0" << "   " << true << "" << DefaultPortDevice(2);
        QTest::newRow("cancel keeps the setting") << "/dev/ttyACM0" << "/dev/ttyUSB5" << false << "/dev/ttyACM0"
                                                  << "/dev/ttyACM0";
    }
    void storesDevices()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(QString, expectedSetting);
        QFETCH(QString, expectedDevice);
        if (!stored.isEmpty())
            World->Store(QStringLiteral("Settings/Port2"), stored);

        QString shown;
        RunDialog(*Run, [&](PortDevicesDialog &dialog) {
            shown = dialog.DeviceBox(2)->currentText();
            dialog.DeviceBox(2)->setEditText(typed);
        }, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);

        QCOMPARE(shown, stored);
        QCOMPARE(World->Stored(QStringLiteral("Settings/Port2")).toString(), expectedSetting);
        QCOMPARE(World->Stored(QStringLiteral("Settings/Port2")).isValid(), !expectedSetting.isEmpty());
        QCOMPARE(PortDevice(QStringLiteral("COM2")), expectedDevice);
        // The other ports were left empty: no setting written for them.
        for (const char *other : {"Settings/Port1", "Settings/Port3", "Settings/Port4"})
            QVERIFY(!World->Stored(QString::fromLatin1(other)).isValid());
        // The prompt names the device once the menu opens, after OK at once.
        if (!ok)
            Q_EMIT SettingMenu(*Run)->aboutToShow();
        QVERIFY(Prompt(*Run, ID_COM2).endsWith(QStringLiteral(": ") + expectedDevice));
    }

    void offersTheSystemsSerialDevices()
    {
        const QList<SerialPortEntry> ports = AvailableSerialPorts();
        PortDevicesDialog dialog;
        for (int number = 1; number <= PortDevicesDialog::PortCount; ++number) {
            QComboBox *box = dialog.DeviceBox(number);
            QCOMPARE(box->count(), 1 + ports.size());
            QCOMPARE(box->itemData(0).toString(), QString());
            QVERIFY(box->itemText(0).contains(DefaultPortDevice(number)));
            for (int i = 0; i < ports.size(); ++i) {
                QCOMPARE(box->itemData(i + 1).toString(), ports[i].Location);
                if (!ports[i].Description.isEmpty())
                    QVERIFY(box->itemText(i + 1).contains(ports[i].Description));
            }
            // Picking an entry puts the bare path into the field.
            box->setEditText(QStringLiteral("/dev/ttyS9"));
            Q_EMIT box->activated(0);
            QCOMPARE(dialog.Device(number), QString());
            if (!ports.isEmpty()) {
                Q_EMIT box->activated(1);
                QCOMPARE(dialog.Device(number), ports[0].Location);
                QCOMPARE(DescribeDevice(ports[0].Location, ports), ports[0].Description);
            }
        }
    }

    void notesSayWhatTheDeviceIs()
    {
        QTemporaryDir folder;
        const QString present = folder.filePath(QStringLiteral("tty-link"));
        QFile file(present);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        qputenv("TARNWELL_PORT1", "/tmp/qel-demo");

        PortDevicesDialog dialog;
        QVERIFY(dialog.Note(1).contains(QStringLiteral("TARNWELL_PORT1")));
        QVERIFY(dialog.Note(1).contains(QStringLiteral("/tmp/qel-demo")));
        QCOMPARE(dialog.Note(2), QStringLiteral("Default: %1").arg(DefaultPortDevice(2)));
        dialog.DeviceBox(3)->setEditText(folder.filePath(QStringLiteral("gone")));
        QCOMPARE(dialog.Note(3), QStringLiteral("Not present now"));
        // Present but unknown to the system's serial list (a simulator's link).
        dialog.DeviceBox(4)->setEditText(present);
        QCOMPARE(dialog.Note(4), QString());
    }

    // Each COM item's status-bar prompt names the device behind it, from
    // the environment, the settings or the default, in that order.
    void comPromptsNameTheirDevices()
    {
        Run.reset();
        World->Store(QStringLiteral("Settings/Port1"), QStringLiteral("/dev/ttyACM1"));
        World->Store(QStringLiteral("Settings/Port3"), QStringLiteral("/dev/ttyACM3"));
        qputenv("TARNWELL_PORT3", "/tmp/qel-sim");
        Run = std::make_unique<RunningApp>();
        QVERIFY(Run->Start());
        QCOMPARE(Prompt(*Run, ID_COM1), QStringLiteral("Talk to the handheld on COM1: /dev/ttyACM1"));
        QCOMPARE(Prompt(*Run, ID_COM2), QStringLiteral("Talk to the handheld on COM2: %1").arg(DefaultPortDevice(2)));
        QCOMPARE(Prompt(*Run, ID_COM3), QStringLiteral("Talk to the handheld on COM3: /tmp/qel-sim"));
        qunsetenv("TARNWELL_PORT3");

        // OK in the dialog refreshes the prompts at once.
        RunDialog(*Run, [](PortDevicesDialog &dialog) { dialog.DeviceBox(4)->setEditText(QStringLiteral("/dev/ttyACM4")); },
                  QDialogButtonBox::Ok);
        QCOMPARE(Prompt(*Run, ID_COM3), QStringLiteral("Talk to the handheld on COM3: /dev/ttyACM3"));
        QCOMPARE(Prompt(*Run, ID_COM4), QStringLiteral("Talk to the handheld on COM4: /dev/ttyACM4"));
        // The menu texts stay as they are.
        QCOMPARE(Run->Frame().Commands().Action(ID_COM4)->text(), QStringLiteral("COM&4"));
    }

    // The wizard's port page: each COM item's tooltip names the device it
    // stands for, and the line under the group names the selected one's.
    // The sentences name a port and a folder one way however they are given.
    void sentencesNameOneWay_data()
    {
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("expected");
        QTest::newRow("port and its device") << Strings::ComPortPrompt(QStringLiteral("COM1"), QStringLiteral("/dev/ttyUSB0"), {})
                                             << "Talk to the handheld on COM1: /dev/ttyUSB0";
        QTest::newRow("port that is its device") << Strings::ComPortPrompt(QStringLiteral("COM7"), QStringLiteral("COM7"), QStringLiteral("USB Serial Port"))
                                                 << "Talk to the handheld on COM7 (USB Serial Port)";
        QTest::newRow("folder") << Strings::FilesSaved(2, QStringLiteral("/data/Jobs"), 0) << "2 files saved in /data/Jobs";
        QTest::newRow("folder with a separator") << Strings::FilesSaved(8, QStringLiteral("/data/Jobs/"), 0)
                                                 << "8 files saved in /data/Jobs";
        QTest::newRow("the root") << Strings::FilesSaved(1, QStringLiteral("/"), 0) << "1 file saved in /";
    }
    void sentencesNameOneWay()
    {
        QFETCH(QString, said);
        QFETCH(QString, expected);
        QCOMPARE(said, expected);
    }

    void portPageNamesTheDevices()
    {
        qputenv("TARNWELL_PORT1", "/tmp/qel-sim");
        qputenv("TARNWELL_PORT3", "/dev/ttyACM3");
        const auto unset = qScopeGuard([] { qunsetenv("TARNWELL_PORT3"); });
        AppWizardHost host(Run->App, Run->Frame());
        ReportWizard wizard(host, &Run->Frame());
        wizard.Sheet().ShowPage(PagePortFirst);
        WizardPage *page = wizard.Sheet().CurrentPage();
        const auto shown = [page] {
            return page->findChild<QLabel *>(QStringLiteral("portDevice"))->text().remove(QChar(0x200b));
        };
        QCOMPARE(page->Control<QRadioButton>(IdcRadio1)->toolTip(), QStringLiteral("Talk to the handheld on COM1: /tmp/qel-sim"));
        QCOMPARE(page->Control<QRadioButton>(IdcRadio2)->toolTip(),
                 QStringLiteral("Talk to the handheld on COM2: %1").arg(DefaultPortDevice(2)));
        QCOMPARE(page->Control<QRadioButton>(IdcRadio3)->toolTip(), QStringLiteral("Talk to the handheld on COM3: /dev/ttyACM3"));
        QCOMPARE(shown(), QStringLiteral("Talk to the handheld on COM1: /tmp/qel-sim"));
        page->Control<QRadioButton>(IdcRadio3)->click();
        QCOMPARE(Run->App.ComPort, 2);
        QCOMPARE(shown(), QStringLiteral("Talk to the handheld on COM3: /dev/ttyACM3"));
    }

    // "Initialize Failed." stays as it is; under it the status window names
    // the device and why the system refused it.
    void wrongPortNamesDeviceAndReason_data()
    {
        QTest::addColumn<QString>("name");        // what COM1 stands for, in a scratch folder
        QTest::addColumn<QFile::Permissions>("mode"); // of a file made there; 0 for none
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << QStringLiteral("ttyUSB7") << QFile::Permissions() << QStringLiteral("No such file or directory");
        QTest::newRow("not a terminal") << QStringLiteral("notes.txt") << (QFile::ReadOwner | QFile::WriteOwner)
                                        << QString();
        QTest::newRow("no permission") << QStringLiteral("ttyACM0") << QFile::Permissions(QFile::ReadOther)
                                       << QStringLiteral("the user must be in the \"dialout\" group");
    }
    void wrongPortNamesDeviceAndReason()
    {
        QFETCH(QString, name);
        QFETCH(QFile::Permissions, mode);
        QFETCH(QString, reason);
        if (mode == QFile::ReadOther && ::geteuid() == 0)
            QSKIP("root opens any file");
        const QString device = World->Scratch.filePath(name);
        if (mode) {
            QFile file(device);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
            QVERIFY(file.setPermissions(mode));
        }
        qputenv("TARNWELL_PORT1", device.toLocal8Bit());

        QString status;
        QString detail;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            for (QWidget *top : QApplication::topLevelWidgets()) {
                auto *window = qobject_cast<LinkStatusDialog *>(top);
                if (window && window->isVisible() && window->Status() == QStringLiteral("Initialize Failed.")) {
                    status = window->Status();
                    detail = window->Detail();
                    window->CancelButton()->click();
                }
            }
        });
        watch.start(20);
        QVERIFY(Run->Frame().SendCommand(ID_LOAD_FILES));
        QCOMPARE(status, QStringLiteral("Initialize Failed."));
        QVERIFY2(detail.startsWith(device + QStringLiteral(": ")), qPrintable(detail));
        QVERIFY2(detail.size() > device.size() + 2, qPrintable(detail));
        QVERIFY2(detail.contains(reason), qPrintable(detail));
    }
};

QTEST_MAIN(TestPortDevices)
#include "tst_portdevices.moc"
