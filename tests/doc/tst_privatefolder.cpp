// The user's own folders for the wizard's downloads: made private, and never
// a folder or a link someone else put under the name first.
#include "doc/PrivateFolder.h"

#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes staging folders under a fresh temporary root and checks their type, owner and mode on
// disk, not just the returned path. One test starts from an empty root; the other first puts
// something unsuitable under the expected name, then wants MakePrivateFolder to refuse it with the
// exact reason and UserStagingFolder to go on under a longer name.
struct stat Status(const QString &path)
{
    // lstat reports a link itself, not its target, so a link cannot pass as a folder. Its result
    // is not looked at; the zeroed mode is no directory, so S_ISDIR then fails.
    struct stat status{};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status;
}

// Has to match the name UserStagingFolder tries first, or the planted entries would stand in
// nobody's way.
QString OwnName()
{
    return QStringLiteral("tarnwell-%1").arg(::geteuid());
}

} // namespace

class TestPrivateFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ownAndClosedToOthers()
    {
        QTemporaryDir root;
        // The umask belongs to the whole process, so it is put back before the first check: a
        // failing check leaves the function at once.
        const mode_t saved = ::umask(0); // a careless umask must not open it
        QString error;
        const QString own = UserStagingFolder(root.path(), error);
        const bool inside = MakePrivateFolder(own + QStringLiteral("/TempA"), error);
        ::umask(saved);
        QCOMPARE(own, root.filePath(OwnName()));
        QVERIFY2(inside, qPrintable(error));
        for (const QString &path : {own, own + QStringLiteral("/TempA")}) {
            const struct stat status = Status(path);
            QVERIFY(S_ISDIR(status.st_mode));
            QCOMPARE(status.st_uid, ::geteuid());
            // The mask 07777 takes in the set-id and sticky bits too, so none of them may be set
            // either.
            QCOMPARE(status.st_mode & 07777, mode_t(0700));
        }
        // Taken again on the next start.
        QCOMPARE(UserStagingFolder(root.path(), error), own);
        QVERIFY(MakePrivateFolder(own + QStringLiteral("/TempA"), error));
    }

    void plantedNameIsNotUsed_data()
    {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a link to a folder") << "link" << "It is a symbolic link, which is not followed here.";
        QTest::newRow("a folder open to others") << "0755" << "It is open to other users (mode 0755).";
        QTest::newRow("a file") << "file" << "It is not a folder.";
        QTest::newRow("another user's folder") << "foreign" << "It belongs to another user.";
    }
    void plantedNameIsNotUsed()
    {
        QFETCH(QString, planted);
        QFETCH(QString, reason);
        QTemporaryDir root;
        const QString name = root.filePath(OwnName());
        const QString elsewhere = root.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere));
        if (planted == QLatin1String("link")) {
            QVERIFY(QFile::link(elsewhere, name));
        } else if (planted == QLatin1String("file")) {
            QFile file(name);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().mkdir(name));
            // mkdir's mode depends on the umask, so chmod sets it exactly. The foreign folder gets
            // 0700 to leave its owner as the only ground for refusal.
            QCOMPARE(::chmod(QFile::encodeName(name).constData(), planted == QLatin1String("foreign") ? 0700 : 0755), 0);
            if (planted == QLatin1String("foreign")) {
                // Skips this data row only; the other rows still run.
                if (::geteuid() != 0)
                    QSKIP("only root can give a folder to another user");
                QCOMPARE(::chown(QFile::encodeName(name).constData(), 65534, 65534), 0);
            }
        }

        QString error;
        QVERIFY(!MakePrivateFolder(name, error));
        QCOMPARE(error, reason);
        // A fresh folder of the user's own instead, and nothing made
        // through the link.
        const QString own = UserStagingFolder(root.path(), error);
        QVERIFY2(!own.isEmpty(), qPrintable(error));
        QVERIFY(own.startsWith(name + QLatin1Char('-')));
        const struct stat status = Status(own);
        QVERIFY(S_ISDIR(status.st_mode));
        QCOMPARE(status.st_uid, ::geteuid());
        QCOMPARE(status.st_mode & 07777, mode_t(0700));
        QVERIFY(QDir(elsewhere).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPrivateFolder)
#include "tst_privatefolder.moc"
