#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

// A record of one link operation for field support: every byte sent and
// received with its time in ms since the operation began, rate changes,
// purges, time-outs and the outcome. Printable bytes appear as they are,
// others as <hex>. The entries are appended to the log file when the
// operation ends, and the file keeps only its last few MB.
class LinkLog
{
public:
    static constexpr qsizetype FileLimit = 4 * 1024 * 1024; // trimmed above this
    static constexpr qsizetype FileKeep = 2 * 1024 * 1024;  // to about this

    // An empty path keeps no log.
    explicit LinkLog(QString path = {});

    bool IsOn() const { return !Path.isEmpty(); }
    // A text never to be written, such as the unit's access word.
    void Withhold(const QByteArray &secret) { Secret = secret; }

    void Begin(const QString &what);
    void Sent(const QByteArray &bytes);
    void Received(const QByteArray &bytes);
    void Event(const QString &text);
    // Appends the entries to the file; false with `error` when it cannot:
    // the file is not a regular one, is a symbolic link, or its folder is
    // missing (which is not made). Nothing here waits on the file.
    bool Save(QString &error);

    // How a byte string appears in the log.
    static QByteArray Printable(const QByteArray &bytes);
    // The log file's text with `entries` appended, trimmed to its limit.
    static QByteArray Appended(const QByteArray &old, const QByteArray &entries);

private:
    void Add(qint64 ms, const char *kind, const QByteArray &text);
    void FlushReceived(qsizetype keep = 0);
    QByteArray Hidden(QByteArray bytes) const;

    QString Path;
    QByteArray Secret;
    QElapsedTimer Clock;
    QByteArray Entries;
    QByteArray Pending;      // received bytes of a line not yet ended
    qint64 PendingSince = 0; // ms at which its first byte came
};
