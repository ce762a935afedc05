#pragma once

#include "link/HandheldState.h"
#include "link/LinkHost.h"
#include "link/LinkLog.h"
#include "link/LinkOperation.h"
#include "link/LinkStopFlag.h"
#include "link/ListingReader.h"
#include "link/SerialLink.h"

#include <QByteArray>

#include <chrono>
#include <memory>

class LinkTransfer;

// The handheld command protocol: the line routines and RunLinkOperation, the
// state machine that runs one link operation from opening the port to
// closing it. Commands end with CR; the unit echoes each command line and
// ends every answer with the prompt '>'.
//
// Every wait for the unit is bounded: by the characters it has to hear and
// send at the current rate, plus the pause a unit may make while it works
// (UnitPause, up to 2 s anywhere in an answer). A command whose echo does
// not come back, or comes back wrong, is sent again up to MaxSends times in
// all; a unit silent for longer than its bound ends the operation. Every
// failure ends the operation with a status line and the reason under it,
// which stay shown until the user has read them (LinkHost::HoldStatus).
class HandheldLink
{
public:
    static constexpr int PromptCode = 42405;     // 0xA5A5: the prompt came
    static constexpr int NoLine = -1;            // ReadLine, ReadEchoLine: no line (yet)
    static constexpr int NothingFollows = -2;    // ReadEchoLine: a line, nothing after it yet
    static constexpr int LineStalled = -3;       // ReadLine: a line began, then the unit fell silent
    static constexpr int TooLong = -4;           // ReadToPrompt, SkipAnswer: no prompt in sight
    static constexpr int PromptConsumed = 0xA5;  // WaitPrompt found '>'
    // What ReadEchoLine gave was a whole line (the buffer holds it).
    static constexpr bool IsWholeLine(int got) { return (got >= 0 && got != PromptCode) || got == NothingFollows; }
    static constexpr int ReceiveBufferSize = 2048;
    static constexpr int EchoLimit = 50;
    static constexpr int UnitTextLimit = 19;     // model and config id
    static constexpr int StatusLineLimit = 30;   // a listed line in "Listing: "
    static constexpr int DoneState = 50;
    static constexpr int PortFailedState = -1;   // the port did not open, or went away
    static constexpr int NoUnitState = 55;       // no unit answered at any rate
    static constexpr int FailedState = 56;       // the unit did not answer as it must
    static constexpr int MaxSends = 5;           // a command is sent at most this often
    // The longest a unit may pause in the middle of an answer, its echo
    // included, while it works (reads its storage, updates its display).
    static constexpr std::chrono::milliseconds UnitPause{2000};

    HandheldLink(HandheldState &state, LinkHost &host);
    ~HandheldLink();

    // Runs one operation; true when it reached its end. Downloads and
    // erasures need `transfer`. Refused (false, nothing sent) while another
    // operation owns the link.
    bool RunLinkOperation(LinkOperation op, LinkTransfer *transfer = nullptr);

    // The channel of the running operation. The configuration upload, which
    // has its own handshake, opens one with BeginChannel and ends it with
    // EndChannel (which drains nothing and appends the link log).
    SerialLink *Channel() const { return Link.get(); }
    void BeginChannel(const QString &what = {});
    void EndChannel();

    // Cancel was pressed, or the port went away under the link and what it
    // had received has been read.
    bool Stopped() const { return LinkStopFlag != 0 || (Link && Link->IsLost()); }
    // The port went away (what it received may still be waiting).
    bool PortGone() const { return Link && Link->PortGone(); }

    // Ends the running operation as failed: `status` is the status line
    // (the Part's message: "Port Disconnected.", "Fail to Communicate...",
    // ...), `why` the reason under it. The first failure counts.
    void Fail(const QString &status, const QString &why, int state = FailedState);
    // The port went away under the link: "Port Disconnected." and the system's reason.
    void FailLost();
    // The unit fell silent for longer than its bound, `during` what.
    void FailSilent(const QString &during);
    // The echo of `command` never came back right after MaxSends sends.
    void FailEcho(const QByteArray &command);
    bool HasFailed() const { return !FailureStatus.isEmpty(); }
    const QString &FailureReason() const { return FailureDetail; }
    // The record's last line: what the operation came to, in words.
    QString Outcome(bool done) const;

    qint64 SendLine(const QByteArray &text);
    // Drops what the unit sent after the prompt that ended its last answer,
    // waiting briefly for the rest of it, so that it cannot be taken for the
    // echo of the next command: the number of bytes dropped. Every command
    // but the handshake's is preceded by it. With `settle`, the line must
    // have been quiet that long, whether anything came or not: answers to
    // commands sent while the unit was still busy are awaited and dropped.
    qsizetype DiscardStale(std::chrono::milliseconds settle = std::chrono::milliseconds::zero());
    // 0 a line was read, PromptCode the prompt came first, NoLine none.
    int ReadLine(QByteArray &buffer, int limit);
    // A whole echo line and the line ends after it: the first byte after
    // them (not taken), NothingFollows when nothing has arrived after them
    // yet, PromptCode when the prompt came before a line, NoLine when no
    // line has come.
    int ReadEchoLine(QByteArray &buffer);
    int ReadChunk(QByteArray &buffer, int &promptMarker, int maxCount);
    int WaitPrompt();
    // Reads the rest of an answer up to the prompt into `text` (line ends
    // that lead it skipped, at most `limit` bytes kept): PromptCode when the
    // prompt came; NoLine when the unit stayed silent for `firstWait` before
    // its first byte or for ReplyGap() later, or Cancel was pressed;
    // TooLong after ReceiveBufferSize bytes without a prompt.
    int ReadToPrompt(QByteArray &text, int limit, std::chrono::milliseconds firstWait);
    // Reads and drops the rest of an answer that is not wanted (after a
    // wrong echo) up to its prompt, however long: PromptCode, NoLine when
    // the unit fell silent for ReplyGap(), TooLong beyond any file's size.
    int SkipAnswer();
    // The next byte of an answer; NoByte once the unit has stayed silent
    // past `quietUntil` or Cancel was pressed. Each byte moves `quietUntil`
    // on by ReplyGap().
    std::uint8_t AwaitByte(std::chrono::steady_clock::time_point &quietUntil);
    // Sends `command` and waits for its echo; a wrong echo (its answer is
    // read to the prompt first) or none within EchoTime sends it again. 0
    // echo confirmed, 55 no right echo after MaxSends sends, 1 send
    // refused, the value of LinkStopFlag when stopped.
    int SendConfirmed(const QByteArray &command, bool show);
    // SendConfirmed took the prompt as the echo of an empty command: the
    // answer to it has ended already.
    bool AnswerEnded() const { return PromptEndedEcho; }
    // What the last SendConfirmed met before the right echo: bytes dropped
    // before a send and wrong echoes. After a prompt nothing is due from the
    // unit, so any of these says the answer before had not ended.
    qsizetype StrayBeforeEcho() const { return Stray; }
    void PumpMessages();
    // Waits until the last command has left the port; bounded, so a stuck
    // driver cannot hang the link.
    void WaitOutputDrained();
    void BlockingPause(int ticks);

    // Time-outs measured in characters at the line rate, each with the
    // unit's pause. EchoTime: how long the unit may take to hear `command`
    // and echo it whole. ReplyGap: the longest quiet inside an answer.
    // CharTicks: `count` characters in 10 ms ticks, rounded up.
    std::chrono::milliseconds EchoTime(const QByteArray &command) const;
    std::chrono::milliseconds ReplyGap() const;
    int CharTicks(int count) const;
    // No echo of `command`, sent at `sentAt`, is coming: the line has been
    // quiet for EchoTime since the send or the unit's last byte (a unit
    // still finishing an earlier answer is waited for), or three times as
    // long has passed since the send.
    bool EchoOverdue(const QByteArray &command, std::chrono::steady_clock::time_point sentAt) const;
    // Whether a unit answers at the line's rate: "#", an empty command, and
    // its prompt within EchoTime, twice at most.
    bool Probe();

    HandheldState &State;
    LinkHost &Host;
    LinkLog Log;

    QByteArray ReceiveBuffer;
    QByteArray EchoBuffer;
    QByteArray UnitModel;
    QByteArray UnitConfigId;

private:
    void Step();
    void OpenPort();
    void NextRate();
    void LookForPrompt();
    void UnitFound();
    void SendCommand();
    void BeginCommand(const QByteArray &command);
    bool SendCommandLine();
    void ResendCommand();
    void AfterCommand();
    void AfterBaudCommand();
    void SwitchRate();
    void ReplyLine();
    void Listed(const QByteArray &name);
    void EndListing();
    // The listing held bytes no listing holds, or had no end.
    void FailUnreadable();
    void AskUnit(const char *command, int pendingStep);
    void UnitText(QByteArray &target, int nextState);
    int PromptLooks() const;
    QList<QByteArray> *ListOf(LinkOperation op);

    std::unique_ptr<SerialLink> Link;
    LinkOperation Operation = LinkOperation::ListFiles;
    LinkTransfer *Transfer = nullptr;
    QByteArray Command;
    int BaudIndex = HighestBaudIndex;
    int PromptMisses = 0;
    int BaudTries = 0;
    int Sends = 0; // of Command
    std::chrono::steady_clock::time_point SentAt; // of Command, last
    bool PromptEndedEcho = false;
    qsizetype Stray = 0; // of the last SendConfirmed
    ListingReader Listing;
    QString FailureStatus;
    QString FailureDetail;
};
