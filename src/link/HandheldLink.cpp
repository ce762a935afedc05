#include "link/HandheldLink.h"

#include "link/LinkTransfer.h"

#include <algorithm>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int QueueSize = 4096;
constexpr std::uint8_t Attention = '#';
constexpr std::uint8_t Prompt = '>';
// The longest quiet inside a line or an answer, at least: 30 characters at
// 300 baud, and room for a unit that pauses while it works.
constexpr milliseconds LineByteGap(1000);
// What a unit may take to react to a command, beyond the characters on the line.
constexpr milliseconds UnitReaction(250);
// Waiting for output to leave the port is bounded: a wedged driver must not hang.
constexpr auto DrainLimit = std::chrono::seconds(5);

bool IsLineEnd(int byte) { return byte == '\r' || byte == '\n'; }

QString Text(const QByteArray &bytes) { return QString::fromLatin1(bytes); }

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
    if (!Log.Save(error))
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
    // The unit hears the command and its CR, then echoes it with CR LF.
    return Link->CharTimes(2 * int(command.size()) + 3) + UnitReaction;
}

milliseconds HandheldLink::ReplyGap() const
{
    return std::max(LineByteGap, Link->CharTimes(30));
}

int HandheldLink::CharTicks(int count) const
{
    return int((Link->CharTimes(count).count() + 9) / 10);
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
    // or a unit echoing as it hears): it is awaited byte by byte, each
    // within ReplyGap. Without a limit the line is cut to what
    // ReceiveBuffer holds; the rest of it is read and dropped.
    const qsizetype capacity = limit > 0 ? limit : ReceiveBufferSize - 1;
    auto lastByte = Clock::now();
    for (;;) {
        byte = Link->ReadByte();
        if (byte == SerialLink::NoByte) {
            if (Stopped())
                return NoLine;
            if (Clock::now() - lastByte > ReplyGap()) {
                Log.Event(QStringLiteral("time-out: a line stopped after %1 bytes").arg(line.size()));
                return NoLine;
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

int HandheldLink::ReadToPrompt(QByteArray &text, int limit, milliseconds firstWait)
{
    text.clear();
    qsizetype taken = 0;
    auto quietUntil = Clock::now() + firstWait;
    while (!Stopped()) {
        const std::uint8_t byte = Link->ReadByte();
        if (byte == SerialLink::NoByte) {
            if (Clock::now() > quietUntil) {
                Log.Event(QStringLiteral("time-out: no prompt after %1 bytes of an answer").arg(taken));
                return NoLine;
            }
            PumpMessages();
            std::this_thread::sleep_for(milliseconds(5));
            continue;
        }
        quietUntil = Clock::now() + ReplyGap();
        if (byte == Prompt)
            return PromptCode;
        if (++taken > ReceiveBufferSize) {
            Log.Event(QStringLiteral("time-out: an answer without a prompt"));
            return NoLine;
        }
        if ((text.isEmpty() && IsLineEnd(byte)) || text.size() >= limit)
            continue;
        text.append(char(byte));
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
    auto echoDue = Clock::now();
    PromptEndedEcho = false;
    while (LinkStopFlag == 0) {
        // A port gone under the link refuses the send at once; no echo can come.
        if (sending || Link->IsLost()) {
            if (SendLine(command) < 0)
                return 1;
            if (sends > 3)
                return 55; // the fifth send is made; its echo is not looked for
            if (show)
                Host.ShowStatus(Text(command));
            ++sends;
            sending = false;
            WaitOutputDrained();
            if (command == "format")
                BlockingPause(100);
            // Looked for after 100 ms, then every 50 ms; sent again only
            // when no echo has come in the time the unit needs to hear and
            // echo it, and never before six looks.
            echoDue = Clock::now() + std::max(milliseconds(350), EchoTime(command));
            Link->ArmPause(10);
        } else {
            Link->WaitPause();
            const int got = ReadEchoLine(EchoBuffer);
            if (got == PromptCode && command.isEmpty()) {
                // An empty command's echo is a bare line end: the prompt
                // after it is all there is to see.
                PromptEndedEcho = true;
                return 0;
            }
            if (got != NoLine && got != PromptCode) {
                if (EchoBuffer == command)
                    return 0;
                Log.Event(QStringLiteral("wrong echo: sent again"));
                sending = true;
            } else if (Clock::now() >= echoDue) {
                Log.Event(QStringLiteral("time-out: no echo, sent again"));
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

    BeginChannel(OperationName(op));
    Host.OpenStatus(State.WizardActive);
    Host.ShowStatus(QStringLiteral("Initializing Port..."));
    State.LinkState = 0;
    BaudIndex = State.CurrentBaudIndex;
    ReceiveBuffer.clear();
    PromptMisses = BaudTries = EchoMisses = 0;

    do {
        Step();
        PumpMessages();
    } while (State.LinkState != DoneState && LinkStopFlag == 0);

    // Also when a lost port ended a transfer in another step than 9.
    if (Transfer && State.LinkState != DoneState)
        Transfer->CloseReceivingFile(*this);
    if (State.LinkState != -1) {
        Link->WaitPause();
        WaitOutputDrained();
        int marker = 0;
        while (!Link->PumpReceived())
            ReadChunk(ReceiveBuffer, marker, ReceiveBufferSize);
    }
    const bool done = State.LinkState == DoneState;
    Log.Event(done ? QStringLiteral("outcome: done")
                   : QStringLiteral("outcome: ended in state %1%2")
                         .arg(State.LinkState)
                         .arg(LinkStopFlag ? QStringLiteral(" by Cancel") : QString()));
    EndChannel();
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
    case 13: State.LinkState = Transfer->TransferFiles(*this, Operation); break;
    case 17: AskUnit("show cfgmodel", 19); break;
    case 18: AskUnit("show cfgid", 20); break;
    case 19: UnitText(UnitModel, 18); break;
    case 20: UnitText(UnitConfigId, 13); break;
    default:
        // A failure stays shown until Cancel; a console has no Cancel to wait for.
        if (Host.CancelOnHeldFailure())
            LinkStopFlag = 1;
        else
            BlockingPause(2);
        return;
    }
    // A port that vanished under the link ends the operation with a status
    // that stays until Cancel, like the other failures.
    if (Link->IsLost() && State.LinkState != DoneState) {
        State.LinkState = -1;
        Host.ShowStatus(QStringLiteral("Port Disconnected."));
    }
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
        State.LinkState = -1;
        Host.ShowStatus(QStringLiteral("Initialize Failed."));
        Host.ShowStatusDetail(Link->OpenError());
        return;
    }
    if (!Link->ArmPause(5)) {
        State.LinkState = -1;
        Host.ShowStatus(QStringLiteral("Error setting timer."));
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
        Host.ShowStatus(QStringLiteral("No Handheld Connected."));
        State.LinkState = 55;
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
            Log.Event(QStringLiteral("time-out: no prompt at %1 baud").arg(Link->LineRate()));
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
    EchoMisses = 0;
    Link->PurgeOutput();
    BlockingPause(10);
    Link->PurgeInput();
}

bool HandheldLink::SendCommandLine()
{
    if (SendLine(Command) < 0)
        return false;
    EchoDue = Clock::now() + EchoTime(Command);
    EchoMisses = 0;
    return true;
}

void HandheldLink::SendCommand()
{
    Link->WaitPause();
    if (Operation == LinkOperation::ChangeBaud) {
        State.CurrentBaudIndex = State.RequestedBaudIndex;
        Command = "baud " + QByteArray::number(BaudTable[State.CurrentBaudIndex]);
        if (SendCommandLine()) {
            Host.ShowStatus(QStringLiteral("Set new baud."));
            State.LinkState = 16;
            State.PendingStep = 15;
            BaudIndex = State.CurrentBaudIndex;
        }
    } else {
        switch (Operation) {
        case LinkOperation::FormatStorage: Command = "format"; break;
        case LinkOperation::ListAllFiles: Command = "dir all"; break;
        case LinkOperation::ListOddFiles: Command = "dir odd"; break;
        case LinkOperation::ListEvenFiles: Command = "dir even"; break;
        default: Command = "dir"; break;
        }
        if (SendCommandLine()) {
            Host.ShowStatus(QStringLiteral("Command Sent"));
            State.LinkState = 16;
        }
    }
    WaitOutputDrained();
    Link->ArmPause(5);
}

void HandheldLink::AfterCommand()
{
    Link->WaitPause();
    if (State.PendingStep == 15) {
        SwitchRate();
        return;
    }
    const int got = ReadEchoLine(ReceiveBuffer);
    if (got != NoLine && got != PromptCode && ReceiveBuffer == Command) {
        if (Operation == LinkOperation::FormatStorage)
            State.LinkState = DoneState;
        else if (State.PendingStep == 19 || State.PendingStep == 20)
            State.LinkState = State.PendingStep;
        else
            State.LinkState = 4;
        return;
    }
    // Sent again after every fourth miss, but only once the unit has had
    // the time to hear the command and echo it: a command sent twice is
    // carried out twice.
    if (++EchoMisses > 3 && Clock::now() >= EchoDue) {
        Log.Event(QStringLiteral("time-out: no echo, sent again"));
        SendCommandLine();
    }
    Link->ArmPause(15);
}

void HandheldLink::SwitchRate()
{
    // The unit answers the baud command at the old rate and switches once
    // its prompt is out. The answer is not needed, but waiting for it (a
    // bounded time) keeps a slow line from being switched under the unit;
    // the 100 ms pause still follows.
    QByteArray answer;
    ReadToPrompt(answer, ReceiveBufferSize, EchoTime(Command));
    BlockingPause(10);
    Link->SetLine(BaudTable[State.CurrentBaudIndex]);
    State.LinkState = DoneState;
    BlockingPause(1);
    Link->PurgeInput();
}

void HandheldLink::ReplyLine()
{
    Link->WaitPause();
    const int got = ReadLine(ReceiveBuffer, 0);
    if (got == PromptCode) {
        State.LinkState = DoneState;
    } else if (got == 0) {
        Host.ShowStatus(QStringLiteral("Received:") + Text(ReceiveBuffer.left(StatusLineLimit)));
        if (QList<QByteArray> *list = ListOf(Operation))
            list->append(ReceiveBuffer);
        Link->ArmPause(2);
    } else {
        Link->ArmPause(1); // nothing yet: poll again soon without spinning
    }
}

void HandheldLink::AskUnit(const char *command, int pendingStep)
{
    Command = command;
    if (SendCommandLine()) {
        Host.ShowStatus(QStringLiteral("Command Sent"));
        State.LinkState = 16;
        State.PendingStep = pendingStep;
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
    if (ReadToPrompt(text, ReceiveBufferSize, ReplyGap()) == PromptCode || !text.isEmpty())
        target = text.left(UnitTextLimit);
    State.LinkState = nextState;
}
