// SerialLink on a real pseudo-terminal: the test holds the far end.
#include "RecordingHost.h"

#include "link/PortNames.h"
#include "link/SerialLink.h"

#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// The unit's end of a terminal whose other end the link opens.
struct FarEnd
{
    FarEnd()
    {
        if (::openpty(&Master, &Slave, nullptr, nullptr, nullptr) != 0)
            qFatal("no pseudo-terminal");
        termios line{};
        ::tcgetattr(Slave, &line);
        ::cfmakeraw(&line);
        ::tcsetattr(Slave, TCSANOW, &line);
        ::fcntl(Master, F_SETFL, ::fcntl(Master, F_GETFL) | O_NONBLOCK);
        Device = QString::fromLatin1(::ttyname(Slave));
    }
    ~FarEnd() { Close(); }
    // The terminal passes bytes on in the background, late on a busy
    // machine: this waits (5 s at most) until the link's end can read them,
    // or as many as its buffer holds.
    qsizetype Send(const QByteArray &bytes)
    {
        const ssize_t written = ::write(Master, bytes.constData(), size_t(bytes.size()));
        WaitReadable(Slave, std::min<ssize_t>(written, 4096));
        return written;
    }
    static bool WaitReadable(int fd, ssize_t count)
    {
        QElapsedTimer clock;
        clock.start();
        int ready = 0;
        while (::ioctl(fd, FIONREAD, &ready) == 0 && ready < count) {
            if (clock.elapsed() > 5000)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return ready >= count;
    }
    void Close()
    {
        if (Master >= 0)
            ::close(Master);
        if (Slave >= 0)
            ::close(Slave);
        Master = Slave = -1;
    }
    int Master = -1;
    int Slave = -1;
    QString Device;
};

} // namespace

class TestSerialLink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openFailures()
    {
        SerialLink missing;
        QCOMPARE(missing.Open(QStringLiteral("/dev/no-such-port"), 4096, 4096), -1);

        FarEnd end;
        SerialLink first;
        QCOMPARE(first.Open(end.Device, 4096, 4096), SerialLink::OpenSucceeded);
        SerialLink second; // the port is held by another program
        QCOMPARE(second.Open(end.Device, 4096, 4096), -1);
    }

    void readingNeverWaits()
    {
        FarEnd end;
        SerialLink link;
        QCOMPARE(link.Open(end.Device, 4096, 4096), SerialLink::OpenSucceeded);
        QVERIFY(link.SetLine(1200));
        QCOMPARE(link.ReadByte(), SerialLink::NoByte);
        QCOMPARE(link.PeekByte(), -1);
        QVERIFY(link.PumpReceived());

        // A received 0xFF cannot be told from no byte; bytes from 0x80 peek negative.
        end.Send(QByteArray("\xff\xe9" "A", 3));
        QCOMPARE(link.PeekByte(), -1);
        QCOMPARE(link.ReadByte(), SerialLink::NoByte);
        QCOMPARE(link.PeekByte(), -23);
        QCOMPARE(link.ReadByte(), std::uint8_t(0xE9));
        QCOMPARE(link.PeekByte(), int('A'));
        QCOMPARE(link.ReadByte(), std::uint8_t('A'));
        QCOMPARE(link.ReadByte(), SerialLink::NoByte);
    }

    void setLineReachesTheTerminal_data()
    {
        // The flow control the driver had before the port was opened stays.
        QTest::addColumn<unsigned>("cflow");
        QTest::addColumn<unsigned>("iflow");
        QTest::newRow("none") << 0u << 0u;
        QTest::newRow("hardware") << unsigned(CRTSCTS) << 0u;
        QTest::newRow("software") << 0u << unsigned(IXON | IXOFF);
    }
    void setLineReachesTheTerminal()
    {
        QFETCH(unsigned, cflow);
        QFETCH(unsigned, iflow);
        FarEnd end;
        termios line{};
        ::tcgetattr(end.Slave, &line);
        line.c_cflag |= cflow;
        line.c_iflag |= iflow;
        QCOMPARE(::tcsetattr(end.Slave, TCSANOW, &line), 0);
        SerialLink link;
        QCOMPARE(link.Open(end.Device, 4096, 4096), SerialLink::OpenSucceeded);
        QVERIFY(link.SetLine(300)); // DTR and RTS are refused by a terminal, harmlessly
        QCOMPARE(::tcgetattr(end.Master, &line), 0);
        QCOMPARE(::cfgetospeed(&line), speed_t(B300));
        QCOMPARE(int(line.c_cflag & CSIZE), int(CS8));
        QVERIFY(!(line.c_cflag & PARENB));
        QVERIFY(!(line.c_cflag & CSTOPB));
        QCOMPARE(unsigned(line.c_cflag & CRTSCTS), cflow);
        QCOMPARE(unsigned(line.c_iflag & (IXON | IXOFF | IXANY)), iflow);
        QCOMPARE(link.WriteBytes("dir\r"), qint64(4));
        QVERIFY(link.OutputDrained());
        char got[8] = {};
        QVERIFY(FarEnd::WaitReadable(end.Master, 4));
        QCOMPARE(::read(end.Master, got, sizeof got), ssize_t(4));
        QCOMPARE(QByteArray(got, 4), QByteArray("dir\r"));
    }

    void purgeInputKeepsTheFifo()
    {
        FarEnd end;
        SerialLink link;
        QCOMPARE(link.Open(end.Device, 4096, 4096), SerialLink::OpenSucceeded);
        end.Send("AB");
        QVERIFY(!link.PumpReceived());
        end.Send("CD");
        link.PurgeInput();
        QCOMPARE(link.ReadByte(), std::uint8_t('A'));
        QCOMPARE(link.ReadByte(), std::uint8_t('B'));
        QCOMPARE(link.ReadByte(), SerialLink::NoByte);
    }

    void fifoIsBounded()
    {
        FarEnd end;
        SerialLink link;
        QCOMPARE(link.Open(end.Device, 4096, 4096), SerialLink::OpenSucceeded);
        QByteArray data;
        for (int i = 0; i < 6000; ++i)
            data.append(char('a' + i % 26));
        const qsizetype sent = end.Send(data);
        if (sent <= SerialLink::FifoSize)
            QSKIP("the terminal took too little to overfill the FIFO");
        link.PumpReceived();
        QCOMPARE(link.FifoCount(), SerialLink::FifoSize);
        // What did not fit waits in the port and follows in order.
        QByteArray received;
        for (std::uint8_t byte; (byte = link.ReadByte()) != SerialLink::NoByte;)
            received.append(char(byte));
        QCOMPARE(received, data.left(sent));
    }

    void pauses()
    {
        SerialLink link;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(link.WaitPause(), 0); // never armed: no wait at all
        QVERIFY(clock.elapsed() < 1000);
        QVERIFY(link.ArmPause(5));
        QCOMPARE(link.WaitPause(), 0);
        QVERIFY(clock.elapsed() >= 50);
        const qint64 fired = clock.elapsed();
        QCOMPARE(link.WaitPause(), 0); // stays fired until armed again
        QVERIFY(clock.elapsed() - fired < 1000);
    }

    void vanishedPort()
    {
        FarEnd end;
        RecordingHost host;
        SerialLink link(&host);
        QCOMPARE(link.Open(end.Device, 4096, 4096), SerialLink::OpenSucceeded);
        end.Close(); // the adapter is pulled
        QCOMPARE(link.ReadByte(), SerialLink::NoByte);
        QVERIFY(link.IsLost());
        QCOMPARE(link.ReadByte(), SerialLink::NoByte);
        QCOMPARE(link.WriteBytes("dir\r"), qint64(-1));
        QVERIFY(link.OutputDrained());
        // The reason in this system's words, for the status window: no box.
        QVERIFY(host.Messages.isEmpty());
        QCOMPARE(link.LostReason(), end.Device + QStringLiteral(": No such device (hung up)"));
    }

    void bytesBeforeAHangUpAreStillRead()
    {
        // A unit that hangs up right after its first bytes (all of them in
        // one read with the hang-up, as at 4800 baud): none is lost.
        FarEnd end;
        SerialLink link;
        QCOMPARE(link.Open(end.Device, 4096, 4096), SerialLink::OpenSucceeded);
        const QByteArray sent = QByteArray("send X\r\n") + QByteArray(200, 'x');
        end.Send(sent);
        // The link pauses between its looks; it takes in what arrives
        // meanwhile, before the hang-up drops what the driver still holds.
        link.ArmPause(3);
        link.WaitPause();
        end.Close();
        QByteArray got;
        for (std::uint8_t byte = link.ReadByte(); byte != SerialLink::NoByte; byte = link.ReadByte())
            got.append(char(byte));
        QCOMPARE(got, sent);
        QVERIFY(link.IsLost());
        QVERIFY(!link.LostReason().isEmpty());
    }

    void relativeDevicePaths()
    {
        FarEnd end;
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("p")));
        QVERIFY(QFile::link(end.Device, dir.filePath(QStringLiteral("p/bd"))));
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        for (const QString &name : {QStringLiteral("p/bd"), QStringLiteral("./p/bd")}) {
            SerialLink link;
            QCOMPARE(SerialLink::DevicePath(name), QDir(dir.path()).absoluteFilePath(QStringLiteral("p/bd")));
            QVERIFY2(link.Open(name, 4096, 4096) == SerialLink::OpenSucceeded, qPrintable(link.OpenError()));
        }
        QVERIFY(QDir::setCurrent(QStringLiteral("p")));
        QCOMPARE(SerialLink::DevicePath(QStringLiteral("bd")), QDir(dir.path()).absoluteFilePath(QStringLiteral("p/bd")));
        // A bare name that is no file here stays Qt's name in /dev.
        QCOMPARE(SerialLink::DevicePath(QStringLiteral("ttyNOSUCH0")), QStringLiteral("ttyNOSUCH0"));
        QVERIFY(QDir::setCurrent(before));
    }

    void portNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("device");
        QTest::newRow("environment first") << "COM1" << "/dev/pts/77" << "/dev/ttyACM0" << "/dev/pts/77";
        QTest::newRow("then the setting") << "COM2" << "" << "/dev/ttyACM0" << "/dev/ttyACM0";
        QTest::newRow("then the default") << "COM3" << "" << "" << "/dev/ttyS0";
        QTest::newRow("COM4 default") << "COM4" << "" << "" << "/dev/ttyS1";
        QTest::newRow("a device as it is") << "/dev/ttyUSB3" << "" << "" << "/dev/ttyUSB3";
    }
    void portNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, environment);
        QFETCH(QString, setting);
        QFETCH(QString, device);
        const QString number = name.right(1);
        const QByteArray variable = "TARNWELL_PORT" + number.toLatin1();
        qputenv(variable, environment.toLatin1());
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Veltrane"),
                           QStringLiteral("Tarnwell Windows Application"));
        settings.setValue(QStringLiteral("Settings/Port") + number, setting);
        settings.sync();
        QCOMPARE(PortDevice(name), device);
        qunsetenv(variable);
        settings.remove(QStringLiteral("Settings/Port") + number);
        QCOMPARE(ComPortName(2), QStringLiteral("COM3"));
    }
};

QTEST_GUILESS_MAIN(TestSerialLink)
#include "tst_seriallink.moc"
