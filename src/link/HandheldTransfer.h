#pragma once

#include "link/DownloadProgress.h"
#include "link/LinkTransfer.h"

#include <QByteArray>
#include <QStringList>

#include <chrono>


class HandheldState;
class LinkHost;

// Downloads and erasures, name by name from the head of FileList: "send " or
// "erase " and the name in upper case, the echo, and for a download the
// file's bytes up to the prompt, checked against the unit's "sum" (three
// attempts) and written into SaveFolder. A file is written whole once its
// sum agrees; what had arrived of a file the operation ended in goes to
// NAME.partial. A request whose echo does not come back right is sent again
// (HandheldLink::MaxSends in all); a unit that falls silent in a file ends
// the operation (HandheldLink::FailSilent).
class HandheldTransfer : public LinkTransfer
{
public:
    static constexpr int Attempts = 3;

    int TransferFiles(HandheldLink &link, LinkOperation op) override;
    QString CloseReceivingFile(HandheldLink &link) override;

    // The files this transfer wrote completely, with their sums checked.
    const QStringList &Written() const { return Saved; }
    // The NAME.partial files it kept of files it did not get whole.
    const QStringList &Partial() const { return Partials; }
    QStringList NotDone() const override { return Missed; }

    // The unit's sum: every byte taken as a signed value, modulo 65536.
    static quint16 Sum(const QByteArray &bytes, quint16 start = 0);
    // The "sum" answer as a number; false when it is missing or not hexadecimal.
    static bool ParseSum(QByteArray answer, quint16 &sum);

private:
    void NextName(HandheldLink &link, LinkOperation op);
    void Request(HandheldLink &link, LinkOperation op);
    void Receive(HandheldLink &link, LinkOperation op);
    void ReceiveEcho(HandheldLink &link, LinkOperation op);
    void Resend(HandheldLink &link);
    void CheckSum(HandheldLink &link);
    // The path the file goes to (empty when the user skips it).
    bool ChooseOutput(HandheldLink &link);
    // False with the system's reason in `error` when the file cannot be written.
    bool WriteOutput(HandheldLink &link, const QString &path, const QByteArray &bytes, QString &error);
    void Miss(const QString &why);
    void HeldMessage(HandheldLink &link, const QString &text);

    int Step = 13;
    QByteArray Name;
    QByteArray Command;
    bool Receiving = false;
    bool AtDataStart = false; // line ends may still follow the echo
    quint16 RunningSum = 0;
    int Tries = 0; // attempts at the current name, after wrong sums
    int Sends = 0; // of the current request in this attempt
    std::chrono::steady_clock::time_point SentAt; // the request, last
    QString OutputPath;
    QByteArray Received; // the file's bytes so far; written once its sum agrees
    // The size the current file is expected to have: the unit's listing
    // gives none, but a file that came whole with a wrong sum has one.
    qint64 KnownSize = 0;
    DownloadProgress Progress;
    QStringList Saved;
    QStringList Partials;
    QStringList Missed; // "NAME: why" of each name not carried out
};
