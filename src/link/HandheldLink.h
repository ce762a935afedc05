#pragma once

#include "link/HandheldState.h"
#include "link/LinkHost.h"
#include "link/LinkOperation.h"
#include "link/LinkStopFlag.h"
#include "link/SerialLink.h"

#include <QByteArray>

#include <memory>

class LinkTransfer;

// The handheld command protocol: the line routines and RunLinkOperation, the
// state machine that runs one link operation from opening the port to
// closing it. Commands end with CR; the unit echoes each command line and
// ends every answer with the prompt '>'.
class HandheldLink
{
public:
    static constexpr int PromptCode = 42405;     // 0xA5A5: the prompt came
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
    // EndChannel (which drains nothing).
    SerialLink *Channel() const { return Link.get(); }
    void BeginChannel();
    void EndChannel();

    // Cancel was pressed, or the port went away under the link.
    bool Stopped() const { return LinkStopFlag != 0 || (Link && Link->IsLost()); }

    qint64 SendLine(const QByteArray &text);
    int ReadLine(QByteArray &buffer, int limit);
    int ReadEchoLine(QByteArray &buffer);
    int ReadChunk(QByteArray &buffer, int &promptMarker, int maxCount);
    int WaitPrompt();
    int SendConfirmed(const QByteArray &command, bool show);
    void PumpMessages();
    // Waits until the last command has left the port; bounded, so a stuck
    // driver cannot hang the link.
    void WaitOutputDrained();
    void BlockingPause(int ticks);

    HandheldState &State;
    LinkHost &Host;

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
    void AfterCommand();
    void ReplyLine();
    void AskUnit(const char *command, int pendingStep);
    void UnitText(QByteArray &target, int nextState);
    QList<QByteArray> *ListOf(LinkOperation op);

    std::unique_ptr<SerialLink> Link;
    LinkOperation Operation = LinkOperation::ListFiles;
    LinkTransfer *Transfer = nullptr;
    QByteArray Command;
    int BaudIndex = HighestBaudIndex;
    int PromptMisses = 0;
    int BaudTries = 0;
    int EchoMisses = 0;
};
