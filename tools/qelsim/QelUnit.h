#pragma once

#include "QelFaults.h"

#include <QByteArray>
#include <QDir>
#include <QList>
#include <QString>

#include <mutex>

// The logic of a simulated handheld unit: what it answers to each command
// line, from a storage folder of test data files. It follows the unit
// contract: the command line is echoed, then the output, then the prompt.
//
// Odd and even files: a file whose fibre rows all carry odd fibre numbers
// is an odd file, all even an even file; every other file (mixed, or with no
// fibre rows) is an "all" file. "dir" lists every file.
//
// All members are safe to call from any thread.
class QelUnit
{
public:
    struct Answer
    {
        QByteArray Bytes;     // what goes back on the line, the echo first
        qsizetype EchoSize = 0; // how many of Bytes echo the command text
        int NewRate = 0;      // the rate to switch to after sending, or 0
        qint64 HangUpAt = -1; // hang up once this many answer bytes are out
        QList<qsizetype> PauseAfter; // indexes into Bytes after which the unit pauses
        int PauseMs = 0;
    };

    QelUnit(const QString &storage, int rate = 4800);

    Answer Execute(const QByteArray &line);

    int Rate() const;
    void SetRate(int rate);
    void SetFaults(const QelFaults &faults);
    QelFaults Faults() const;
    // Every command received, as "<rate> <command line>".
    QList<QByteArray> Log() const;
    void ClearLog();
    QByteArray ConfigId() const;
    void SetModel(const QByteArray &model);

    // The unit's sum of a file's bytes: signed bytes, modulo 65536.
    static quint16 Sum(const QByteArray &bytes);
    // A file as a unit with the fault would store it: a '>' in the middle of
    // its first line, and no final line ends; as it is otherwise.
    static QByteArray WithPrompt(const QByteArray &content);
    static QByteArray WithoutFinalLineBreak(QByteArray content);
    // `count` bytes of line noise (any value but '>', so the listing's
    // prompt still ends it), the same for the same seed.
    static QByteArray Noise(qint64 count, quint32 seed);
    enum class Parity { All, Odd, Even };
    static Parity ParityOf(const QByteArray &content);

private:
    QByteArray Output(const QByteArray &command, qint64 &hangUpAt, int &newRate);
    QStringList StoredNames() const;
    QString StoredPath(const QByteArray &name) const;

    mutable std::mutex Mutex;
    QDir Storage;
    int LineRate;
    QelFaults Injected;
    QList<QByteArray> Commands;
    QByteArray Model = "QEL-2 1310/1550";
    QByteArray Id = "1001";
    quint16 LastSum = 0;
};
