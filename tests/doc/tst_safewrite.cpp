// The safe-write path on what may stand at the target's name, the name
// given as the system has it: names that are not valid UTF-8 ("café" in
// Latin-1) are written under their own bytes, never under Qt's U+FFFD
// stand-in, and what must not be replaced is refused as for any name.
#include "DiskSpace.h"
#include "ScratchFolder.h"

#include "doc/MakeFolder.h"
#include "doc/NativeFileName.h"
#include "doc/SafeWrite.h"

#include <QtTest>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const QString Foreign = QStringLiteral("caf") + QChar(0xDC00 + 0xE9) + QStringLiteral(".LLR");

QByteArray ReadNative(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return in ? QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {})) : QByteArray("<none>");
}

void WriteNative(const fs::path &path, const QByteArray &bytes)
{
    std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
}

// The folder's entries as the library names them.
QStringList Entries(const QString &folder)
{
    QStringList names;
    for (const fs::directory_entry &entry : fs::directory_iterator(NativeFileName(folder)))
        names << FileNameFromNative(entry.path().filename());
    names.sort();
    return names;
}

} // namespace

class TestSafeWrite : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void targets_data()
    {
        QTest::addColumn<QString>("name");   // the name written to
        QTest::addColumn<QString>("before"); // what stands there
        QTest::addColumn<bool>("refuseLinks");
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<QString>("reason"); // empty: written
        const QString link = QStringLiteral("It is a symbolic link, which is not followed here.");
        const QString notRegular = QStringLiteral("It is not a regular file.");
        const QString full = QString::fromLocal8Bit(std::strerror(EFBIG));
        QTest::newRow("new file") << "NEW.LLR" << "nothing" << false << false << "";
        QTest::newRow("new file, name not UTF-8") << Foreign << "nothing" << false << false << "";
        QTest::newRow("over a file, name not UTF-8") << Foreign << "file" << false << false << "";
        QTest::newRow("over a file, disk full, name not UTF-8") << Foreign << "file" << false << true << full;
        QTest::newRow("through a link, name not UTF-8") << Foreign << "link" << false << false << "";
        QTest::newRow("link to a name not UTF-8") << "LINK.LLR" << "link to foreign" << false << false << "";
        QTest::newRow("link refused, name not UTF-8") << Foreign << "link" << true << false << link;
        QTest::newRow("FIFO, name not UTF-8") << Foreign << "fifo" << false << false << notRegular;
        QTest::newRow("folder, name not UTF-8") << Foreign << "folder" << false << false << notRegular;
        // A file made read-only is kept, though the rename could replace it;
        // for root every file is writable.
        QTest::newRow("read-only file") << "RO.LLR" << "read-only" << false << false
                                        << (::geteuid() == 0 ? QString() : QString::fromLocal8Bit(std::strerror(EACCES)));
    }
    void targets()
    {
        QFETCH(QString, name);
        QFETCH(QString, before);
        QFETCH(bool, refuseLinks);
        QFETCH(bool, diskFull);
        QFETCH(QString, reason);
        ScratchFolder dir;
        const QDir at(dir.path());
        const fs::path target = NativeFileName(at.filePath(name));
        const QByteArray old = "the old content\n";
        // The file a link leads to, and the one that is meant to hold the bytes.
        QString holder = name;
        if (before == QLatin1String("file")) {
            WriteNative(target, old);
            fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
        } else if (before == QLatin1String("read-only")) {
            WriteNative(target, old);
            fs::permissions(target, fs::perms::owner_read | fs::perms::others_read);
        } else if (before == QLatin1String("link")) {
            holder = QStringLiteral("T.LLR");
            WriteNative(NativeFileName(at.filePath(holder)), old);
            fs::create_symlink(NativeFileName(holder), target);
        } else if (before == QLatin1String("link to foreign")) {
            holder = Foreign;
            WriteNative(NativeFileName(at.filePath(holder)), old);
            fs::create_symlink(NativeFileName(holder), target);
        } else if (before == QLatin1String("fifo")) {
            QCOMPARE(::mkfifo(target.c_str(), 0600), 0);
        } else if (before == QLatin1String("folder")) {
            fs::create_directory(target);
        }
        const QStringList entries = Entries(dir.path());

        const QByteArray bytes = QByteArray("the new content\n").repeated(diskFull ? 4096 : 1);
        QString error;
        bool written = false;
        {
            DiskSpace space(diskFull ? 1000 : RLIM_INFINITY);
            written = WriteFileSafely(at.filePath(name), bytes, error, refuseLinks ? SymLinks::Refuse : SymLinks::Follow);
        }

        QCOMPARE(written, reason.isEmpty());
        QCOMPARE(error, reason);
        // Under the names that were there or asked for, nothing beside them.
        QStringList expected = entries;
        if (!expected.contains(name))
            expected << name;
        expected.sort();
        QCOMPARE(Entries(dir.path()), written ? expected : entries);
        const fs::path held = NativeFileName(at.filePath(holder));
        if (before == QLatin1String("fifo") || before == QLatin1String("folder"))
            QCOMPARE(fs::status(held).type(), before == QLatin1String("fifo") ? fs::file_type::fifo : fs::file_type::directory);
        else
            QCOMPARE(ReadNative(held), written ? bytes : old);
        if (before.startsWith(QLatin1String("link")))
            QVERIFY(fs::is_symlink(target));
        if (before == QLatin1String("file")) // the file's mode is kept
            QCOMPARE(fs::status(target).permissions() & fs::perms::all,
                     fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    }

    // The folder every writer makes first: made with its parents when
    // missing, also under a name that is not UTF-8; refused, with the
    // folder and the reason, when a file stands in the way or the parent
    // may not be written.
    void makeFolder_data()
    {
        QTest::addColumn<QString>("folder"); // under the scratch folder; "F" is a file
        QTest::addColumn<bool>("made");
        QTest::addColumn<QString>("reason"); // %1: the scratch folder
        QTest::newRow("there already") << "D" << true << "";
        QTest::newRow("missing with parents") << "D/new/deeper" << true << "";
        QTest::newRow("not UTF-8") << QString(Foreign + QStringLiteral("/in")) << true << "";
        QTest::newRow("a file in the way") << "F/Data" << false << "%1/F is a file, not a folder.";
        QTest::newRow("a file at the name") << "F" << false << "%1/F is a file, not a folder.";
        QTest::newRow("read-only parent") << "R/Data" << false << "Permission denied.";
    }
    void makeFolder()
    {
        QFETCH(QString, folder);
        QFETCH(bool, made);
        QFETCH(QString, reason);
        if (folder.startsWith(QLatin1Char('R')) && ::geteuid() == 0)
            QSKIP("root writes into a read-only folder");
        ScratchFolder dir;
        const QDir at(dir.path());
        QVERIFY(at.mkdir(QStringLiteral("D")));
        QVERIFY(at.mkdir(QStringLiteral("R")));
        QVERIFY(QFile::setPermissions(at.filePath(QStringLiteral("R")), QFile::ReadOwner | QFile::ExeOwner));
        WriteNative(NativeFileName(at.filePath(QStringLiteral("F"))), "a file");

        QString error;
        const QString path = at.filePath(folder);
        QCOMPARE(MakeFolder(path, error), made);
        QCOMPARE(fs::is_directory(NativeFileName(path)), made);
        if (made) {
            QVERIFY(error.isEmpty());
        } else {
            QCOMPARE(error, QStringLiteral("Cannot make the folder %1:\n%2").arg(path, reason.arg(dir.path())));
            QCOMPARE(ReadNative(NativeFileName(at.filePath(QStringLiteral("F")))), QByteArray("a file"));
        }
        QFile::setPermissions(at.filePath(QStringLiteral("R")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

QTEST_GUILESS_MAIN(TestSafeWrite)
#include "tst_safewrite.moc"
