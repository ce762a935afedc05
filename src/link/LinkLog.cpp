#include "link/LinkLog.h"

#include "doc/OpenRegularFile.h"
#include "doc/SafeWrite.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A received line that never ends is still written in pieces of this size.
constexpr qsizetype LongestReceived = 256;

} // namespace

LinkLog::LinkLog(QString path)
    : Path(std::move(path))
{
    Clock.start();
}

QByteArray LinkLog::Printable(const QByteArray &bytes)
{
    QByteArray text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '<')
            text += c;
        else
            text += '<' + QByteArray::number(byte, 16).rightJustified(2, '0').toUpper() + '>';
    }
    return text;
}

QByteArray LinkLog::Appended(const QByteArray &old, const QByteArray &entries)
{
    QByteArray text = old + entries;
    if (text.size() > FileLimit) {
        text = text.right(FileKeep);
        text.remove(0, text.indexOf('\n') + 1); // start at a whole line
    }
    return text;
}

QByteArray LinkLog::Hidden(QByteArray bytes) const
{
    if (!Secret.isEmpty())
        bytes.replace(Secret, QByteArray(Secret.size(), '*'));
    return bytes;
}

void LinkLog::Add(qint64 ms, const char *kind, const QByteArray &text)
{
    if (!IsOn())
        return;
    Entries += QByteArray::number(ms).rightJustified(8) + " ms  " + kind + "  " + text + '\n';
    // A flood must not grow the record without end: keep its latest part.
    if (Entries.size() > FileLimit)
        Entries = Appended({}, Entries);
}

void LinkLog::Begin(const QString &what)
{
    if (!IsOn())
        return;
    Clock.restart();
    Entries += "== " + QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toLatin1() + "  "
        + what.toLatin1() + '\n';
}

void LinkLog::Sent(const QByteArray &bytes)
{
    Add(Clock.elapsed(), "sent", Printable(Hidden(bytes)));
}

void LinkLog::Received(const QByteArray &bytes)
{
    if (!IsOn())
        return;
    // Received bytes are written a line at a time, so a secret the unit
    // echoes back in several pieces is still recognised and hidden.
    for (const char byte : bytes) {
        if (Pending.isEmpty())
            PendingSince = Clock.elapsed();
        Pending += byte;
        if (byte == '\n' || byte == '>')
            FlushReceived();
        else if (Pending.size() >= LongestReceived)
            FlushReceived(Secret.size());
    }
}

void LinkLog::FlushReceived(qsizetype keep)
{
    // `keep` bytes stay pending: the start of a secret cut at the piece's end.
    const qsizetype take = Pending.size() - qMin(keep, Pending.size());
    if (take <= 0)
        return;
    Pending = Hidden(Pending);
    Add(PendingSince, "recv", Printable(Pending.left(take)));
    Pending.remove(0, take);
    PendingSince = Clock.elapsed();
}

void LinkLog::Event(const QString &text)
{
    FlushReceived();
    Add(Clock.elapsed(), "----", text.toLatin1());
}

bool LinkLog::Save(QString &error)
{
    FlushReceived();
    if (!IsOn() || Entries.isEmpty())
        return true;
    // Only a regular file is kept as the log, and never through a link: a
    // FIFO or a device would block or never end, and a link may lead to
    // someone else's file. The type is known before anything is opened.
    const QFileInfo target(Path);
    if (!target.dir().exists()) {
        error = QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(target.absolutePath()));
        return false;
    }
    QByteArray old;
    if (target.isSymLink()) {
        error = QStringLiteral("It is a symbolic link, which is not followed here.");
        return false;
    }
    if (target.exists()) {
        if (!target.isFile()) {
            error = QStringLiteral("It is not a regular file.");
            return false;
        }
        // Opened without waiting and without following a link, should the
        // file have been swapped since it was looked at.
        QFile file;
        if (!OpenRegularFile(Path, file, error, SymLinks::Refuse)) {
            error = error.mid(error.indexOf(QLatin1Char('\n')) + 1); // the reason, without the path
            return false;
        }
        // Only the part that survives the trim is read, and never more
        // than that, however the file grows meanwhile.
        const qint64 size = file.size();
        if (size > FileLimit)
            file.seek(size - FileKeep);
        old = file.read(FileLimit);
    }
    if (!WriteFileSafely(Path, Appended(old, Entries), error, SymLinks::Refuse))
        return false;
    Entries.clear();
    return true;
}
