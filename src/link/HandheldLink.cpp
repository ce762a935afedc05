#include "link/HandheldLink.h"

#include "doc/FileContent.h"
#include "doc/MakeFolder.h"
#include "link/HandheldNames.h"
#include "link/LinkTransfer.h"
#include "link/PromptCheck.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int QueueSize = 4096;
constexpr std::uint8_t Attention = '#';
constexpr std::uint8_t Prompt = '>';
// What the PC side adds to any wait beyond the unit's characters and pause:
// the operating system, the pseudo-terminal or USB adapter, and the link's
// own polls (every 150 ms at most).
constexpr milliseconds UnitReaction(400);
// Waiting for output to leave the port is bounded: a wedged driver must not hang.
constexpr auto DrainLimit = std::chrono::seconds(5);
// The end of an operation drains what the unit still sends, for so long at most.
constexpr auto EndDrainLimit = std::chrono::seconds(1);
// A listing is read to its prompt, but one this garbled is given up early.
constexpr qsizetype UnreadableLimit = 512;
// Far more names than a unit holds: an answer longer than this is no listing.
constexpr qsizetype ListingLimit = 64 * 1024;

bool IsLineEnd(int byte) { return byte == '\r' || byte == '\n'; }

QString Text(const QByteArray &bytes) { return QString::fromLatin1(bytes); }

// A command or a line as the user reads it, quoted, control characters as '?'.
QString Quoted(const QByteArray &bytes)
{
    QString text = QString::fromLatin1(bytes);
    for (QChar &c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('?');
    return QStringLiteral("\"%1\"").arg(text);
}

QString Seconds(milliseconds time)
{
    return QString::number(double(time.count()) / 1000.0, 'f', 1);
}

QString OperationName(LinkOperation op)
{
    switch (op) {
    case LinkOperation::ChangeBaud: return QStringLiteral("change baud");
    case LinkOperation::EraseFiles: return QStringLiteral("erase files");
    case LinkOperation::FormatStorage: return QStringLiteral("format");
    case LinkOperation::DownloadFiles: return QStringLiteral("download files");
    case LinkOperation::ListFiles: return QStringLiteral("list");
    case LinkOperation::ListAllFiles: return QStringLiteral("list all");
    case LinkOperation::ListOddFiles: return QStringLiteral("list odd");
    case LinkOperation::ListEvenFiles: return QStringLiteral("list even");
    }
    return QStringLiteral("operation %1").arg(int(op));
}

} // namespace

HandheldLink::HandheldLink(HandheldState &state, LinkHost &host)
    : State(state)
    , Host(host)
    , Log(state.LinkLogPath)
{
}

HandheldLink::~HandheldLink() = default;

void HandheldLink::BeginChannel(const QString &what)
{
    Log.Begin(what + QStringLiteral(" on ") + State.PortName);
    Link = std::make_unique<SerialLink>(&Host, &Log);
}

void HandheldLink::EndChannel()
{
    if (Link)
        Link->Close();
    Link.reset();
    QString error;
    if (State.MakeLinkLogFolder && Log.IsOn() && !MakeFolder(QFileInfo(State.LinkLogPath).absolutePath(), error))
        Host.ShowMessage(LinkHost::MessageKind::Warning, error);
    else if (!Log.Save(error))
        Host.ShowMessage(LinkHost::MessageKind::Warning,
                         QStringLiteral("Cannot write the link log %1:\n%2").arg(State.LinkLogPath, error));
}

void HandheldLink::PumpMessages()
{
    Host.PumpMessages();
}

void HandheldLink::BlockingPause(int ticks)
{
    Link->ArmPause(ticks);
    Link->WaitPause();
}

milliseconds HandheldLink::EchoTime(const QByteArray &command) const
{
    // The unit hears the command and its CR, then echoes it with CR LF,
    // and may pause meanwhile.
    return Link->CharTimes(2 * int(command.size()) + 3) + UnitPause + UnitReaction;
}

milliseconds HandheldLink::ReplyGap() const
{
    // The unit's pause, and the byte after it (with a CR LF) on the line.
    return UnitPause + UnitReaction + Link->CharTimes(3);
}

bool HandheldLink::EchoOverdue(const QByteArray &command, Clock::time_point sentAt) const
{
    const milliseconds wait = EchoTime(command);
    return Link->QuietFor() >= wait || Clock::now() >= sentAt + 3 * wait;
}

int HandheldLink::CharTicks(int count) const
{
    return int((Link->CharTimes(count).count() + 9) / 10);
}

void HandheldLink::Fail(const QString &status, const QString &why, int state)
{
    if (HasFailed())
        return;
    FailureStatus = status;
    FailureDetail = why;
    State.LinkState = state;
    Log.Event(QStringLiteral("failed: %1 %2").arg(status, why));
    Host.ShowStatus(status);
    Host.ShowStatusDetail(why);
}

void HandheldLink::FailLost()
{
    Fail(QStringLiteral("Port Disconnected."), Link ? Link->LostReason() : QString(), PortFailedState);
}

void HandheldLink::FailSilent(const QString &during)
{
    if (PortGone()) {
        FailLost();
        return;
    }
    Fail(QStringLiteral("Port Disconnected."),
         QStringLiteral("No answer from the unit for %1 s %2: it was disconnected or switched off, or it answers too "
                        "slowly (a unit may pause for %3 s at most).")
             .arg(Seconds(ReplyGap()), during, Seconds(UnitPause)));
}

void HandheldLink::FailEcho(const QByteArray &command)
{
    if (PortGone()) {
        FailLost();
        return;
    }
    Fail(QStringLiteral("Fail to Communicate..."),
         QStringLiteral("The unit did not echo %1 after %2 sends.").arg(Quoted(command)).arg(MaxSends));
}

QString HandheldLink::Outcome(bool done) const
{
    // Names refused, skipped or not written leave the operation short of
    // what was asked, as the console tool's exit status says too.
    const QStringList notDone = Transfer ? Transfer->NotDone() : QStringList();
    if (done && !notDone.isEmpty())
        return QStringLiteral("outcome: done, %1 not: %2").arg(notDone.size()).arg(notDone.join(QStringLiteral("; ")));
    if (done)
        return QStringLiteral("outcome: done");
    if (HasFailed())
        return QStringLiteral("outcome: failed: %1 %2").arg(FailureStatus, FailureDetail);
    if (LinkStopFlag)
        return QStringLiteral("outcome: stopped by %1").arg(Host.StopReason());
    return QStringLiteral("outcome: not done");
}

void HandheldLink::WaitOutputDrained()
{
    const auto limit = Clock::now() + DrainLimit;
    while (Link && !Link->OutputDrained() && Clock::now() < limit)
        std::this_thread::sleep_for(milliseconds(1));
}

qint64 HandheldLink::SendLine(const QByteArray &text)
{
    if (!Link)
        return -1;
    return Link->WriteBytes(text + '\r');
}

qsizetype HandheldLink::DiscardStale(milliseconds settle)
{
    if (!Link)
        return 0;
    const auto quiet = std::max(Link->CharTimes(2) + milliseconds(50), settle);
    const auto limit = Clock::now() + ReplyGap();
    qsizetype dropped = 0;
    for (;;) {
        if (!Link->PumpReceived()) {
            dropped += Link->DropReceived();
            continue;
        }
        if ((dropped == 0 && settle == milliseconds::zero()) || Link->QuietFor() >= quiet || Clock::now() >= limit
            || Stopped())
            break;
        PumpMessages();
        std::this_thread::sleep_for(milliseconds(5));
    }
    if (dropped > 0)
        Log.Event(QStringLiteral("dropped %1 bytes received after the last prompt").arg(dropped));
    return dropped;
}

int HandheldLink::ReadLine(QByteArray &buffer, int limit)
{
    buffer.clear();
    std::uint8_t byte;
    do {
        byte = Link->ReadByte();
        if (byte >= 0x80)
            return NoLine;
        if (byte == Prompt)
            return PromptCode;
        if (LinkStopFlag)
            return NoLine;
    } while (IsLineEnd(byte));

    QByteArray line(1, char(byte));
    BlockingPause(5); // let the rest of the line arrive
    // The rest of a line may come slower than that pause (below 4800 baud,
    // a unit echoing as it hears, a unit pausing while it works): it is
    // awaited byte by byte, each within ReplyGap. Without a limit the line
    // is cut to what ReceiveBuffer holds; the rest of it is read and dropped.
    const qsizetype capacity = limit > 0 ? limit : ReceiveBufferSize - 1;
    auto lastByte = Clock::now();
    for (;;) {
        byte = Link->ReadByte();
        if (byte == SerialLink::NoByte) {
            if (Stopped())
                return NoLine;
            if (Clock::now() - lastByte > ReplyGap()) {
                Log.Event(QStringLiteral("time-out: a line stopped after %1 bytes").arg(line.size()));
                return LineStalled;
            }
            PumpMessages();
            std::this_thread::sleep_for(milliseconds(5));
            continue;
        }
        lastByte = Clock::now();
        if (byte == Prompt)
            return PromptCode;
        if (limit > 0 && line.size() >= limit)
            return NoLine;
        if (LinkStopFlag)
            return NoLine;
        if (IsLineEnd(byte)) {
            buffer = line;
            return 0;
        }
        if (line.size() < capacity)
            line.append(char(byte));
    }
}

int HandheldLink::ReadEchoLine(QByteArray &buffer)
{
    const int got = ReadLine(buffer, EchoLimit);
    if (got != 0)
        return got;
    // The line arrived whole, its line end included; whether more has come
    // after it yet says nothing about the echo.
    int next = Link->PeekByte();
    while (IsLineEnd(next)) {
        Link->ReadByte();
        next = Link->PeekByte();
    }
    return next < 0 ? NothingFollows : next;
}

int HandheldLink::ReadChunk(QByteArray &buffer, int &promptMarker, int maxCount)
{
    promptMarker = 0;
    buffer.clear();
    if (Link->PumpReceived())
        return -1;
    while (buffer.size() < maxCount) {
        const std::uint8_t byte = Link->ReadByte();
        if (byte == SerialLink::NoByte)
            break;
        if (byte == Prompt) {
            promptMarker = PromptCode;
            break;
        }
        buffer.append(char(byte));
    }
    return int(buffer.size());
}

std::uint8_t HandheldLink::AwaitByte(std::chrono::steady_clock::time_point &quietUntil)
{
    while (!Stopped()) {
        const std::uint8_t byte = Link->ReadByte();
        if (byte != SerialLink::NoByte) {
            quietUntil = Clock::now() + ReplyGap();
            return byte;
        }
        if (Clock::now() > quietUntil)
            break;
        PumpMessages();
        std::this_thread::sleep_for(milliseconds(5));
    }
    return SerialLink::NoByte;
}

int HandheldLink::ReadToPrompt(QByteArray &text, int limit, milliseconds firstWait)
{
    text.clear();
    qsizetype taken = 0;
    auto quietUntil = Clock::now() + firstWait;
    for (std::uint8_t byte; (byte = AwaitByte(quietUntil)) != SerialLink::NoByte;) {
        if (byte == Prompt)
            return PromptCode;
        if (++taken > ReceiveBufferSize) {
            Log.Event(QStringLiteral("an answer without a prompt"));
            return TooLong;
        }
        if ((text.isEmpty() && IsLineEnd(byte)) || text.size() >= limit)
            continue;
        text.append(char(byte));
    }
    return NoLine;
}

int HandheldLink::SkipAnswer()
{
    qint64 skipped = 0;
    auto quietUntil = Clock::now() + ReplyGap();
    for (std::uint8_t byte; (byte = AwaitByte(quietUntil)) != SerialLink::NoByte;) {
        if (byte == Prompt)
            return PromptCode;
        if (++skipped > MaxInputFileSize)
            return TooLong;
    }
    return NoLine;
}

int HandheldLink::WaitPrompt()
{
    for (;;) {
        const std::uint8_t byte = Link->ReadByte();
        if (byte == Prompt)
            return PromptConsumed;
        if (byte == SerialLink::NoByte)
            return SerialLink::NoByte;
    }
}

int HandheldLink::SendConfirmed(const QByteArray &command, bool show)
{
    int sends = 0;
    bool sending = true;
    auto sentAt = Clock::now();
    PromptEndedEcho = false;
    Stray = 0;
    while (LinkStopFlag == 0) {
        if (sending) {
            if (sends >= MaxSends)
                return 55; // none of the sends came back right
            Stray += DiscardStale();
            if (SendLine(command) < 0)
                return 1;
            if (show)
                Host.ShowStatus(Text(command));
            ++sends;
            sending = false;
            WaitOutputDrained();
            if (command == "format")
                BlockingPause(100);
            // Looked for after 100 ms, then every 50 ms; sent again only
            // when no echo has come in the time the unit needs to hear and
            // echo it: a command sent twice is carried out twice.
            sentAt = Clock::now();
            Link->ArmPause(10);
        } else {
            Link->WaitPause();
            if (Link->IsLost())
                return 1; // the port went, and what it had brought is read
            const int got = ReadEchoLine(EchoBuffer);
            if (got == PromptCode && command.isEmpty()) {
                // An empty command's echo is a bare line end: the prompt
                // after it is all there is to see.
                PromptEndedEcho = true;
                return 0;
            }
            if (HandheldLink::IsWholeLine(got)) {
                if (EchoBuffer == command)
                    return 0;
                // The unit may have carried out what it heard: its answer
                // is read to the end before the command goes again.
                Log.Event(QStringLiteral("wrong echo %1 of %2: sent again").arg(Quoted(EchoBuffer), Quoted(command)));
                Stray += EchoBuffer.size() + 1;
                SkipAnswer();
                sending = true;
            } else if (got == LineStalled || EchoOverdue(command, sentAt)) {
                Log.Event(QStringLiteral("time-out: no echo of %1 in %2 s")
                              .arg(Quoted(command), Seconds(EchoTime(command))));
                sending = true;
            }
            Link->ArmPause(5);
        }
        PumpMessages();
    }
    return LinkStopFlag;
}

QList<QByteArray> *HandheldLink::ListOf(LinkOperation op)
{
    switch (op) {
    case LinkOperation::ListFiles: return &State.FileList;
    case LinkOperation::ListAllFiles: return &State.AllFileList;
    case LinkOperation::ListOddFiles: return &State.OddFileList;
    case LinkOperation::ListEvenFiles: return &State.EvenFileList;
    default: return nullptr;
    }
}

bool HandheldLink::RunLinkOperation(LinkOperation op, LinkTransfer *transfer)
{
    const bool transfers = op == LinkOperation::DownloadFiles || op == LinkOperation::EraseFiles;
    if (State.LinkBusy || (transfers && !transfer))
        return false;
    State.LinkBusy = true;
    LinkStopFlag = 0;
    Operation = op;
    Transfer = transfer;
    FailureStatus.clear();
    FailureDetail.clear();

    BeginChannel(OperationName(op));
    Host.OpenStatus(State.WizardActive);
    Host.ShowStatus(QStringLiteral("Initializing Port..."));
    State.LinkState = 0;
    BaudIndex = State.CurrentBaudIndex;
    ReceiveBuffer.clear();
    PromptMisses = BaudTries = Sends = 0;

    do {
        Step();
        PumpMessages();
    } while (State.LinkState != DoneState && !HasFailed() && LinkStopFlag == 0);

    // What had arrived of a file being received is kept, whatever ended
    // the transfer.
    QString kept;
    if (Transfer && State.LinkState != DoneState)
        kept = Transfer->CloseReceivingFile(*this);
    if (State.LinkState != PortFailedState) {
        Link->WaitPause();
        WaitOutputDrained();
        int marker = 0;
        const auto limit = Clock::now() + EndDrainLimit;
        while (!Link->PumpReceived() && Clock::now() < limit)
            ReadChunk(ReceiveBuffer, marker, ReceiveBufferSize);
    }
    const bool done = State.LinkState == DoneState;
    const QString keptText = kept.isEmpty()
        ? QString()
        : QStringLiteral("The part received is kept as %1.").arg(QDir::toNativeSeparators(kept));
    if (!kept.isEmpty())
        Log.Event(QStringLiteral("kept %1").arg(kept));
    Log.Event(Outcome(done));
    EndChannel();
    if (HasFailed() && LinkStopFlag == 0) {
        // The port is closed; the failure and its reason stay up until read.
        if (!keptText.isEmpty())
            Host.ShowStatusDetail(FailureDetail + QLatin1Char('\n') + keptText);
        Host.HoldStatus();
    } else if (!keptText.isEmpty()) {
        Host.ShowStatusDetail(keptText);
    }
    Host.CloseStatus();

    if (!done)
        State.EmptyFileLists();
    Transfer = nullptr;
    State.LinkBusy = false;
    return done;
}

void HandheldLink::Step()
{
    switch (State.LinkState) {
    case 0: OpenPort(); break;
    case 1: NextRate(); break;
    case 2: LookForPrompt(); break;
    case 3: SendCommand(); break;
    case 16: AfterCommand(); break;
    case 4: ReplyLine(); break;
    case 13: {
        const int step = Transfer->TransferFiles(*this, Operation);
        if (!HasFailed())
            State.LinkState = step;
        break;
    }
    case 17: AskUnit("show cfgmodel", 19); break;
    case 18: AskUnit("show cfgid", 20); break;
    case 19: UnitText(UnitModel, 18); break;
    case 20: UnitText(UnitConfigId, 13); break;
    default:
        return; // a failure state: the loop ends
    }
    // A port that vanished under the link ends the operation; a transfer
    // has read what the port had received first.
    if (Link->PortGone() && State.LinkState != DoneState && !HasFailed())
        FailLost();
}

int HandheldLink::PromptLooks() const
{
    // Four looks 50 ms apart, or as many as the slower rates need to hear
    // "#" and the CR and to send back a line end and the prompt.
    return std::max(4, int(Link->CharTimes(8).count() / 50) + 1);
}

void HandheldLink::OpenPort()
{
    if (Link->Open(State.PortName, QueueSize, QueueSize) != SerialLink::OpenSucceeded) {
        Fail(QStringLiteral("Initialize Failed."), Link->OpenError(), PortFailedState);
        return;
    }
    if (!Link->ArmPause(5)) {
        Fail(QStringLiteral("Error setting timer."), QString(), PortFailedState);
        return;
    }
    Link->SetLine(BaudTable[BaudIndex]);
    Link->PurgeOutput();
    Link->PurgeInput();
    State.PendingStep = 0;
    Link->WriteByte(Attention);
    BlockingPause(3 + CharTicks(1)); // 30 ms once the '#' is on the line
    Command.clear();
    SendLine(Command);
    Host.ShowStatus(QStringLiteral("Waiting for response..."));
    State.LinkState = 2;
    PromptMisses = 0;
    BaudTries = 0;
    Link->ArmPause(5);
}

void HandheldLink::NextRate()
{
    Link->WaitPause();
    if (++BaudTries > 11) {
        Fail(QStringLiteral("No Handheld Connected."),
             QStringLiteral("No unit answered on %1 at 4800, 2400, 1200 or 300 baud.")
                 .arg(QDir::toNativeSeparators(SerialLink::DevicePath(State.PortName))),
             NoUnitState);
        return;
    }
    BaudIndex = BaudIndex == 0 ? HighestBaudIndex : BaudIndex - 1;
    Link->SetLine(BaudTable[BaudIndex]);
    Link->WriteByte(Attention);
    BlockingPause(3 + CharTicks(1));
    Link->PurgeInput();
    if (SendLine(Command) >= 0) {
        Host.ShowStatus(QStringLiteral("Waiting for response..."));
        State.LinkState = 2;
        PromptMisses = 0;
    }
    WaitOutputDrained();
    Link->ArmPause(5);
}

void HandheldLink::LookForPrompt()
{
    Link->WaitPause();
    if (WaitPrompt() != PromptConsumed) {
        if (++PromptMisses >= PromptLooks()) {
            Log.Event(QStringLiteral("no prompt at %1 baud").arg(Link->LineRate()));
            State.LinkState = 1;
        }
        Link->ArmPause(5);
        return;
    }
    if (Operation == LinkOperation::DownloadFiles || Operation == LinkOperation::EraseFiles) {
        // Transfers use the rate the unit answered at without recording it.
        UnitModel.clear();
        UnitConfigId.clear();
        const bool askUnit
            = Operation == LinkOperation::DownloadFiles && (State.IncludeModel || State.WizardActive);
        State.LinkState = askUnit ? 17 : 13;
        State.PendingStep = int(Operation);
        Link->ArmPause(5);
        return;
    }
    if (Operation != LinkOperation::ChangeBaud) {
        State.CheckedBaudIndex = BaudIndex;
        State.CurrentBaudIndex = State.RequestedBaudIndex = BaudIndex;
    }
    UnitFound();
}

void HandheldLink::UnitFound()
{
    Host.ShowStatus(QStringLiteral("Handheld was found."));
    State.LinkState = 3;
    Sends = 0;
    Link->PurgeOutput();
    BlockingPause(10);
    Link->PurgeInput();
}

void HandheldLink::BeginCommand(const QByteArray &command)
{
    Command = command;
    Sends = 0;
}

bool HandheldLink::SendCommandLine()
{
    ++Sends;
    DiscardStale();
    if (SendLine(Command) < 0)
        return false;
    SentAt = Clock::now();
    return true;
}

void HandheldLink::ResendCommand()
{
    if (Sends >= MaxSends) {
        FailEcho(Command);
        return;
    }
    SendCommandLine();
    WaitOutputDrained();
}

void HandheldLink::SendCommand()
{
    Link->WaitPause();
    if (Operation == LinkOperation::ChangeBaud) {
        State.CurrentBaudIndex = State.RequestedBaudIndex;
        if (Sends == 0)
            BeginCommand("baud " + QByteArray::number(BaudTable[State.CurrentBaudIndex]));
        if (SendCommandLine()) {
            Host.ShowStatus(QStringLiteral("Set new baud."));
            State.LinkState = 16;
            State.PendingStep = 15;
        }
    } else {
        if (Sends == 0) {
            switch (Operation) {
            case LinkOperation::FormatStorage: BeginCommand("format"); break;
            case LinkOperation::ListAllFiles: BeginCommand("dir all"); break;
            case LinkOperation::ListOddFiles: BeginCommand("dir odd"); break;
            case LinkOperation::ListEvenFiles: BeginCommand("dir even"); break;
            default: BeginCommand("dir"); break;
            }
        }
        if (SendCommandLine()) {
            Host.ShowStatus(QStringLiteral("Command Sent"));
            State.LinkState = 16;
        }
    }
    // A send the port refused is made again after the pause, as often as
    // any other.
    if (State.LinkState == 3 && Sends >= MaxSends)
        FailEcho(Command);
    WaitOutputDrained();
    Link->ArmPause(5);
}

void HandheldLink::AfterCommand()
{
    Link->WaitPause();
    if (State.PendingStep == 15) {
        AfterBaudCommand();
        return;
    }
    const int got = ReadEchoLine(ReceiveBuffer);
    if (HandheldLink::IsWholeLine(got)) {
        if (ReceiveBuffer == Command) {
            if (Operation == LinkOperation::FormatStorage)
                State.LinkState = DoneState;
            else if (State.PendingStep == 19 || State.PendingStep == 20)
                State.LinkState = State.PendingStep;
            else {
                Listing = ListingReader();
                State.LinkState = 4;
            }
            return;
        }
        // Noise, or a unit that heard something else: what it answers is
        // read to its prompt before the command goes again.
        Log.Event(QStringLiteral("wrong echo %1 of %2: sent again").arg(Quoted(ReceiveBuffer), Quoted(Command)));
        SkipAnswer();
        ResendCommand();
    } else if (got == LineStalled || EchoOverdue(Command, SentAt)) {
        // Sent again only once the unit has had the time to hear the
        // command and echo it: a command sent twice is carried out twice.
        Log.Event(QStringLiteral("time-out: no echo of %1 in %2 s").arg(Quoted(Command), Seconds(EchoTime(Command))));
        ResendCommand();
    }
    Link->ArmPause(15);
}

void HandheldLink::AfterBaudCommand()
{
    // Whether the unit took the command is told by the rate it answers at
    // afterwards, not by the echo: a unit that heard the command switches
    // even when its echo came back garbled.
    // The echo is not relied on for "baud": it is awaited only for the
    // time the characters take, not for a pause of the unit.
    const int got = ReadEchoLine(ReceiveBuffer);
    if (HandheldLink::IsWholeLine(got)) {
        if (ReceiveBuffer != Command)
            Log.Event(QStringLiteral("wrong echo %1 of %2").arg(Quoted(ReceiveBuffer), Quoted(Command)));
    } else if (got != LineStalled && Clock::now() < SentAt + EchoTime(Command) - UnitPause) {
        Link->ArmPause(15);
        return; // the echo may still come
    } else {
        Log.Event(QStringLiteral("no echo of %1 (none is needed)").arg(Quoted(Command)));
    }
    SwitchRate();
}

bool HandheldLink::Probe()
{
    for (int tries = 0; tries < 2 && !Stopped(); ++tries) {
        Link->WriteByte(Attention);
        BlockingPause(3 + CharTicks(1));
        if (SendLine({}) < 0)
            return false;
        WaitOutputDrained();
        const auto until = Clock::now() + EchoTime({});
        do {
            BlockingPause(5);
            if (WaitPrompt() == PromptConsumed)
                return true;
            PumpMessages();
        } while (Clock::now() < until && !Stopped());
    }
    return false;
}

void HandheldLink::SwitchRate()
{
    // The unit answers the baud command at the old rate and switches once
    // its answer is out; some units send no prompt first. A short wait for
    // it keeps the line from being switched under the unit's last bytes.
    QByteArray answer;
    if (ReadToPrompt(answer, ReceiveBufferSize, Link->CharTimes(3) + milliseconds(100)) != PromptCode)
        Log.Event(QStringLiteral("no prompt after %1 (none is needed)").arg(Quoted(Command)));
    BlockingPause(10);
    const int oldRate = Link->LineRate();
    const int newRate = BaudTable[State.CurrentBaudIndex];
    Link->SetLine(newRate);
    BlockingPause(1);
    Link->PurgeInput();
    if (Probe()) {
        State.LinkState = DoneState;
        return;
    }
    if (Stopped())
        return;
    // Not at the new rate: still at the old one, the command was not taken.
    Link->SetLine(oldRate);
    Link->PurgeInput();
    if (Probe()) {
        Log.Event(QStringLiteral("the unit stayed at %1 baud").arg(oldRate));
        if (Sends >= MaxSends) {
            Fail(QStringLiteral("Fail to Communicate..."),
                 QStringLiteral("The unit stayed at %1 baud after %2 sends of %3.").arg(oldRate).arg(MaxSends).arg(Quoted(Command)));
            return;
        }
        Link->PurgeInput();
        State.LinkState = 3; // sent again at the old rate
        Link->ArmPause(5);
        return;
    }
    if (Stopped())
        return;
    Fail(QStringLiteral("No Handheld Connected."),
         QStringLiteral("After %1 the unit answered neither at %2 nor at %3 baud.").arg(Quoted(Command)).arg(newRate).arg(oldRate),
         NoUnitState);
}

void HandheldLink::ReplyLine()
{
    // The listing is read byte by byte up to its prompt. Each name is shown
    // and listed on a pass of its own, so Cancel is seen between names.
    Link->WaitPause();
    for (;;) {
        const std::uint8_t byte = Link->ReadByte();
        if (byte == SerialLink::NoByte) {
            if (Link->QuietFor() > ReplyGap()) {
                const QList<QByteArray> *list = ListOf(Operation);
                if (Listing.Unreadable() > 0)
                    FailUnreadable();
                else
                    FailSilent(QStringLiteral("while it listed its files (%1 so far)").arg(list ? list->size() : 0));
                return;
            }
            Link->ArmPause(1); // nothing yet: poll again soon without spinning
            return;
        }
        if (byte == Prompt) {
            if (PromptCheck::EndsAnswer(*this)) {
                EndListing();
                return;
            }
            Log.Event(QStringLiteral("a '>' inside the listing after %1 bytes: more followed, so it belongs to a name")
                          .arg(Listing.Size()));
        }
        Listing.Take(char(byte));
        if (Listing.Unreadable() > UnreadableLimit || Listing.Size() > ListingLimit) {
            FailUnreadable();
            return;
        }
        const QList<QByteArray> names = Listing.TakeNames();
        for (const QByteArray &name : names)
            Listed(name);
        if (!names.isEmpty()) {
            Link->ArmPause(2);
            return;
        }
    }
}

void HandheldLink::Listed(const QByteArray &name)
{
    Host.ShowStatus(QStringLiteral("Listing: ") + Text(name.left(StatusLineLimit)));
    if (QList<QByteArray> *list = ListOf(Operation))
        list->append(name);
    // Kept as listed, and said why it will not be asked for.
    if (const QString problem = NameProblem(name, false); !problem.isEmpty()) {
        const QString why = QStringLiteral("%1 cannot be asked for as listed: %2.").arg(PrintableName(name), problem);
        Log.Event(why);
        Host.ShowStatusDetail(why);
    }
}

void HandheldLink::EndListing()
{
    Listing.End();
    for (const QByteArray &name : Listing.TakeNames())
        Listed(name);
    if (Listing.Unreadable() > 0) {
        FailUnreadable();
        return;
    }
    State.LinkState = DoneState;
}

void HandheldLink::FailUnreadable()
{
    const qsizetype count = Listing.Unreadable();
    const QString what = Listing.Size() > ListingLimit ? QStringLiteral("no prompt after %1 bytes").arg(ListingLimit)
        : count > UnreadableLimit                      ? QStringLiteral("more than %1 unreadable bytes").arg(UnreadableLimit)
        : count == 1                                   ? QStringLiteral("1 unreadable byte")
                                                       : QStringLiteral("%1 unreadable bytes").arg(count);
    Fail(QStringLiteral("Fail to Communicate..."),
         QStringLiteral("The unit's listing could not be read (%1); check the baud rate and the cable.").arg(what));
}

void HandheldLink::AskUnit(const char *command, int pendingStep)
{
    if (Sends == 0 || Command != command)
        BeginCommand(command);
    if (SendCommandLine()) {
        Host.ShowStatus(QStringLiteral("Command Sent"));
        State.LinkState = 16;
        State.PendingStep = pendingStep;
    } else if (Sends >= MaxSends) {
        FailEcho(Command);
    }
    WaitOutputDrained();
    Link->ArmPause(5);
}

void HandheldLink::UnitText(QByteArray &target, int nextState)
{
    // The text is everything up to the prompt, its line end included: read
    // it whole, however slowly the line brings it.
    Link->WaitPause();
    QByteArray text;
    const int got = ReadToPrompt(text, ReceiveBufferSize, ReplyGap());
    if (got == NoLine && !Stopped()) {
        FailSilent(QStringLiteral("after %1").arg(Quoted(Command)));
        return;
    }
    if (got == PromptCode || !text.isEmpty())
        target = text.left(UnitTextLimit);
    Sends = 0;
    State.LinkState = nextState;
}
