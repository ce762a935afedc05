// The settings store through the application object: first run, loading with
// its corrections and fallbacks, the download folders, and the COM port
// command writing at once.
#include "AppFixture.h"
#include "TestFiles.h"
#include "link/ui/ConfigFileDialog.h"
#include "res/CommandIds.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace {

// "Tarnwell 2.1 Report" for version 2.1.x: the title follows the build's version.
QString DefaultTitle()
{
    return QStringLiteral("Tarnwell %1 Report").arg(QStringLiteral(TARNWELL_VERSION).section(QLatin1Char('.'), 0, 1));
}

} // namespace

class TestAppSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void firstRunOnCleanSettings()
    {
        // Declared before run, so that the settings location is in place when the application is
        // made and, as locals are destroyed in reverse order, still there when it goes.
        AppWorld world;
        RunningApp run;
        QVERIFY(run.Start());
        const QString files = QDir(world.Home.path()).filePath(QStringLiteral("Documents/My Tarnwell Files"));
        QVERIFY(QDir(files + QStringLiteral("/Tarnwell Report Files")).exists());
        QVERIFY(QDir(files + QStringLiteral("/Tarnwell Data Files")).exists());
        QCOMPARE(run.App.DataDir, files + QStringLiteral("/Tarnwell Data Files"));
        QCOMPARE(run.App.Title, DefaultTitle());
        QCOMPARE(run.App.Operator, QStringLiteral("Operator"));
        QCOMPARE(run.App.Customer, QStringLiteral("Customer"));
        QCOMPARE(run.App.LossBudget, QStringLiteral("2.0"));
        QCOMPARE(run.App.Precision, 101);
        // Records that the first run is over; a later start that finds 1 keeps what is stored, as
        // setUpFlagKeepsStoredValues() checks.
        QCOMPARE(world.Stored(QStringLiteral("Settings/SetUpFlag")).toInt(), 1);
        QCOMPARE(world.Stored(QStringLiteral("Settings/DataDir")).toString(), run.App.DataDir);
    }

    void setUpFlagKeepsStoredValues()
    {
        AppWorld world;
        world.Store(QStringLiteral("Settings/SetUpFlag"), 1);
        // The comma matters: in an INI file QSettings reads an unquoted comma as a list separator,
        // so the title must come back as one string.
        world.Store(QStringLiteral("Settings/Title"), QStringLiteral("Link 7, north"));
        RunningApp run;
        QVERIFY(run.Start());
        QCOMPARE(run.App.Title, QStringLiteral("Link 7, north"));
        QCOMPARE(run.App.Operator, QString()); // absent: default, not the first-run word
        QVERIFY(!QDir(world.Home.filePath(QStringLiteral("Documents/My Tarnwell Files"))).exists());
    }

    void loadedValues_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored"); // as the file holds it
        QTest::addColumn<int>("comPort");
        QTest::addColumn<int>("precision");
        // The stored port counts from 0, so 3 means COM4. Values outside the range, here 7 and -1,
        // fall back to 0, which is COM1.
        QTest::newRow("ComPort 7 is COM1") << "ComPort" << "7" << 0 << 101;
        QTest::newRow("ComPort -1 is COM1") << "ComPort" << "-1" << 0 << 101;
        QTest::newRow("ComPort 3 is COM4") << "ComPort" << "3" << 3 << 101;
        // 100 is neither corrected nor replaced by the default 101; the preferences dialog then
        // shows neither button selected for it.
        QTest::newRow("Precision 100 stays") << "Precision" << "100" << 0 << 100;
        QTest::newRow("ComPort not a number") << "ComPort" << "two" << 0 << 101;
        // QSettings splits an unquoted value with a comma into a string list, which has no integer
        // value, so the default 101 applies.
        QTest::newRow("Precision as a list") << "Precision" << "101, 102" << 0 << 101;
    }
    void loadedValues()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(int, comPort);
        QFETCH(int, precision);
        AppWorld world;
        QDir().mkpath(QFileInfo(world.SettingsFile()).path());
        QFile file(world.SettingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Written as raw text instead of through Store(), so that the loader meets the value
        // exactly as typed: in the first row the third line is ComPort=7.
        const QByteArray content = "[Settings]\nSetUpFlag=1\n" + key.toLatin1() + "=" + stored.toLatin1() + "\n";
        file.write(content);
        file.close();

        CTarnwellApp app;
        app.LoadSettings();
        QCOMPARE(app.ComPort, comPort);
        QCOMPARE(app.Precision, precision);
        // The stored value is never rewritten by loading.
        QCOMPARE(TestFiles::ReadAll(world.SettingsFile()), content);
    }

    void unreadableStoreGivesDefaults()
    {
        AppWorld world;
        QDir().mkpath(QFileInfo(world.SettingsFile()).path());
        QFile file(world.SettingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The bytes include zeros, one of them at the very start, so the length must come from
        // sizeof; strlen() would give 0. The 1 taken off is the literal's own terminator.
        static const char garbage[] = "\x00\xff[Settings\nTitle=@Variant(\x00\x00\x00\x7f\x00\x00\x00\x09)\n=\n";
        file.write(garbage, sizeof garbage - 1);
        file.close();
        CTarnwellApp app;
        app.LoadSettings();
        QCOMPARE(app.Precision, 101);
        QCOMPARE(app.ComPort, 0);
        QCOMPARE(app.LossBudgetFlag, 0);
        // Empty rather than the Tarnwell title: that title belongs to the first run, which
        // LoadSettings() alone does not perform.
        QCOMPARE(app.Title, QString());
    }

    void tempFolders_data()
    {
        QTest::addColumn<bool>("setTmp");
        QTest::addColumn<bool>("setTemp");
        QTest::addColumn<QString>("expectedRoot"); // "tmp", "temp" or "system"
        QTest::newRow("TMP first") << true << true << "tmp";
        QTest::newRow("TEMP without TMP") << false << true << "temp";
        QTest::newRow("neither: the system folder") << false << false << "system";
    }
    void tempFolders()
    {
        QFETCH(bool, setTmp);
        QFETCH(bool, setTemp);
        QFETCH(QString, expectedRoot);
        // Three separate folders, so that the result shows which variable was followed. They are
        // made before TMPDIR changes and are removed when the test ends.
        QTemporaryDir tmp, temp, system;
        const QByteArray oldTmpDir = qgetenv("TMPDIR");
        // Variables a row does not want are removed, since a TMP or TEMP from the surrounding
        // environment would otherwise decide the result.
        setTmp ? qputenv("TMP", tmp.path().toLocal8Bit()) : qunsetenv("TMP");
        setTemp ? qputenv("TEMP", temp.path().toLocal8Bit()) : qunsetenv("TEMP");
        qputenv("TMPDIR", system.path().toLocal8Bit()); // QDir::tempPath() follows it

        CTarnwellApp app;
        app.CreateTempFolders();
        const QString root = expectedRoot == QLatin1String("tmp") ? tmp.path()
                             : expectedRoot == QLatin1String("temp") ? temp.path() : system.path();
        // In a folder of the user's own, closed to everyone else.
        const QString own = root + QStringLiteral("/tarnwell-%1").arg(::geteuid());
        QCOMPARE(app.TempA, own + QStringLiteral("/TempA/"));
        QCOMPARE(app.TempB, own + QStringLiteral("/TempB/"));
        for (const QString &folder : {own, app.TempA, app.TempB}) {
            const QFileInfo info(folder);
            QVERIFY(info.isDir() && !info.isSymLink());
            QCOMPARE(info.ownerId(), ::geteuid());
            // Qt keeps the permission bits in hexadecimal digits: 0x0700 for the user, 0x0070 for
            // the group, 0x0007 for others. The mask 0x0777 drops the separate owner bits at
            // 0x7000, and the result must be exactly 0x0700, so a single bit for the group fails
            // the test.
            QCOMPARE(info.permissions() & 0x0777, QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
        }
        // Environment changes last for the whole process, and the folders they name are about to
        // be removed, so later tests must not see them.
        qunsetenv("TMP");
        qunsetenv("TEMP");
        qputenv("TMPDIR", oldTmpDir);
    }

    void comPortCommandWritesAtOnce()
    {
        AppWorld world;
        {
            // The inner block ends the first application before the second one starts, so the port
            // can reach the second only through the settings store.
            RunningApp run;
            QVERIFY(run.Start());
            QVERIFY(run.Frame().Commands().State(ID_COM1).Checked.value());
            run.Frame().Commands().Action(ID_COM3)->trigger();
            // COM3 is stored as 2, counted from 0. It is read while the application still runs, so
            // a write put off until exit would fail here.
            QCOMPARE(world.Stored(QStringLiteral("Settings/ComPort")).toInt(), 2);
            QVERIFY(run.Frame().Commands().Action(ID_COM3)->isChecked());
            QVERIFY(!run.Frame().Commands().Action(ID_COM1)->isChecked());
        }
        RunningApp next;
        QVERIFY(next.Start());
        QCOMPARE(next.App.ComPort, 2);
        QVERIFY(next.Frame().Commands().Action(ID_COM3)->isChecked());
    }

    // Setup Handheld's prompt starts in the folder of the last configuration
    // file; without one that still exists, in the documents folder, never
    // where the program was started.
    void setupPromptStartsInTheLastConfigFolder_data()
    {
        QTest::addColumn<QString>("stored"); // a folder in the scratch folder; "" stores nothing
        QTest::addColumn<bool>("absolute");  // stored with the scratch folder's path before it
        QTest::addColumn<bool>("kept");
        QTest::newRow("last folder") << QStringLiteral("configs") << true << true;
        QTest::newRow("nothing stored") << QString() << true << false;
        QTest::newRow("folder gone") << QStringLiteral("gone") << true << false;
        // Relative to wherever the program was started: not trusted.
        QTest::newRow("relative path") << QStringLiteral("configs") << false << false;
    }
    void setupPromptStartsInTheLastConfigFolder()
    {
        QFETCH(QString, stored);
        QFETCH(bool, absolute);
        QFETCH(bool, kept);
        AppWorld world;
        // Made in every row and also reachable as plain configs, because the current folder is set
        // to the scratch folder below. The relative row is therefore turned down for being
        // relative, not because the folder is missing.
        QVERIFY(QDir(world.Scratch.path()).mkpath(QStringLiteral("configs")));
        const QString folder = world.Scratch.filePath(QStringLiteral("configs"));
        if (!stored.isEmpty())
            world.Store(QStringLiteral("Settings/ConfigDir"),
                        absolute ? QDir::toNativeSeparators(world.Scratch.filePath(stored)) : stored);
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(world.Scratch.path())); // where a start from a shortcut might be
        RunningApp run;
        QVERIFY(run.Start());
        QString shownIn;
        auto prompt = WhenModal<ConfigFileDialog>([&](ConfigFileDialog *dialog) {
            shownIn = dialog->directory().absolutePath();
            dialog->reject();
        });
        QVERIFY(run.Frame().SendCommand(ID_SETUP_HANDHELD));
        // The current folder belongs to the whole process, so it is put back before the comparison
        // below, which returns from the test on a mismatch.
        QDir::setCurrent(before);
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QCOMPARE(shownIn, QDir(kept ? folder : documents).absolutePath());
    }
};

QTEST_MAIN(TestAppSettings)
#include "tst_appsettings.moc"
