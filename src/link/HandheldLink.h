#pragma once

#include "link/HandheldState.h"
#include "link/LinkHost.h"
#include "link/LinkLog.h"
#include "link/LinkOperation.h"
#include "link/LinkStopFlag.h"
#include "link/SerialLink.h"

#include <QByteArray>

#include <chrono>
#include <memory>

class LinkTransfer;

// The handheld command protocol: the line routines and RunLinkOperation, the
// state machine that runs one link operation from opening the port to
// closing it. Commands end with CR; the unit echoes each command line and
// ends every answer with the prompt '>'. Every wait for the unit is bounded
// in characters at the line rate, so it holds at 300 baud as at 4800.
class HandheldLink
{
public:
    static constexpr int PromptCode = 42405;     // 0xA5A5: the prompt came
    static constexpr int NoLine = -1;            // ReadLine, ReadEchoLine: no line (yet)
    static constexpr int NothingFollows = -2;    // ReadEchoLine: a line, nothing after it yet
    static constexpr int PromptConsumed = 0xA5;  // WaitPrompt found '>'
    static constexpr int ReceiveBufferSize = 2048;
    static constexpr int EchoLimit = 50;
    static constexpr int UnitTextLimit = 19;     // model and config id
    static constexpr int StatusLineLimit = 30;   // a listed line in "Received:"
    static constexpr int DoneState = 50;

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

    // Cancel was pressed, or the port went away under the link.
    bool Stopped() const { return LinkStopFlag != 0 || (Link && Link->IsLost()); }

    qint64 SendLine(const QByteArray &text);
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
    // its first byte or for ReplyGap() later, sent more than
    // ReceiveBufferSize bytes without a prompt, or Cancel was pressed.
    int ReadToPrompt(QByteArray &text, int limit, std::chrono::milliseconds firstWait);
    int SendConfirmed(const QByteArray &command, bool show);
    // SendConfirmed took the prompt as the echo of an empty command: the
    // answer to it has ended already.
    bool AnswerEnded() const { return PromptEndedEcho; }
    void PumpMessages();
    // Waits until the last command has left the port; bounded, so a stuck
    // driver cannot hang the link.
    void WaitOutputDrained();
    void BlockingPause(int ticks);

    // Time-outs measured in characters at the line rate. EchoTime: how long
    // the unit may take to hear `command` and echo it whole. ReplyGap: the
    // longest quiet between the bytes of an answer. CharTicks: `count`
    // characters in 10 ms ticks, rounded up.
    std::chrono::milliseconds EchoTime(const QByteArray &command) const;
    std::chrono::milliseconds ReplyGap() const;
    int CharTicks(int count) const;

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
    bool SendCommandLine();
    void AfterCommand();
    void SwitchRate();
    void ReplyLine();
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
    int EchoMisses = 0;
    std::chrono::steady_clock::time_point EchoDue; // Command is sent again only after this
    bool PromptEndedEcho = false;
};
