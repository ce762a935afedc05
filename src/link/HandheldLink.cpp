#include "link/HandheldLink.h"

#include "link/LinkTransfer.h"

#include <chrono>
#include <thread>

namespace {

constexpr int QueueSize = 4096;
constexpr std::uint8_t Attention = '#';
constexpr std::uint8_t Prompt = '>';
// A line whose rest comes slower than the pause after its first character
// (possible below 4800 baud) is awaited, but only this long between bytes.
constexpr auto LineByteGap = std::chrono::milliseconds(1000);
// Waiting for output to leave the port is bounded: a wedged driver must not hang.
constexpr auto DrainLimit = std::chrono::seconds(5);

bool IsLineEnd(int byte) { return byte == '\r' || byte == '\n'; }

QString Text(const QByteArray &bytes) { return QString::fromLatin1(bytes); }

} // namespace

HandheldLink::HandheldLink(HandheldState &state, LinkHost &host)
    : State(state)
    , Host(host)
{
}

HandheldLink::~HandheldLink() = default;

void HandheldLink::BeginChannel()
{
    Link = std::make_unique<SerialLink>(&Host);
}

void HandheldLink::EndChannel()
{
    if (Link)
        Link->Close();
    Link.reset();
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

void HandheldLink::WaitOutputDrained()
{
    const auto limit = std::chrono::steady_clock::now() + DrainLimit;
    while (Link && !Link->OutputDrained() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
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
            return -1;
        if (byte == Prompt)
            return PromptCode;
        if (LinkStopFlag)
            return -1;
    } while (IsLineEnd(byte));

    QByteArray line(1, char(byte));
    BlockingPause(5); // let the rest of the line arrive
    // Without a limit the line is cut to what ReceiveBuffer holds; the rest
    // of it is read and dropped.
    const qsizetype capacity = limit > 0 ? limit : ReceiveBufferSize - 1;
    auto lastByte = std::chrono::steady_clock::now();
    for (;;) {
        byte = Link->ReadByte();
        if (byte == SerialLink::NoByte) {
            if (Stopped() || std::chrono::steady_clock::now() - lastByte > LineByteGap)
                return -1;
            PumpMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        lastByte = std::chrono::steady_clock::now();
        if (byte == Prompt)
            return PromptCode;
        if (limit > 0 && line.size() >= limit)
            return -1;
        if (LinkStopFlag)
            return -1;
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
    if (ReadLine(buffer, EchoLimit) == -1)
        return -1;
    int next = Link->PeekByte();
    while (IsLineEnd(next)) {
        Link->ReadByte();
        next = Link->PeekByte();
    }
    return next;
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
    int misses = 0;
    bool sending = true;
    while (LinkStopFlag == 0) {
        if (sending) {
            if (SendLine(command) < 0)
                return 1;
            if (sends > 3)
                return 55; // the fifth send is made; its echo is not looked for
            if (show)
                Host.ShowStatus(Text(command));
            ++sends;
            misses = 0;
            sending = false;
            WaitOutputDrained();
            if (command == "format")
                BlockingPause(100);
            Link->ArmPause(10);
        } else {
            Link->WaitPause();
            if (ReadEchoLine(EchoBuffer) < 0) {
                if (++misses > 5)
                    sending = true;
            } else if (EchoBuffer == command) {
                return 0;
            } else {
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

    BeginChannel();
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
        Transfer->CloseReceivingFile();
    if (State.LinkState != -1) {
        Link->WaitPause();
        WaitOutputDrained();
        int marker = 0;
        while (!Link->PumpReceived())
            ReadChunk(ReceiveBuffer, marker, ReceiveBufferSize);
    }
    EndChannel();
    Host.CloseStatus();

    const bool done = State.LinkState == DoneState;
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

void HandheldLink::OpenPort()
{
    if (Link->Open(State.PortName, QueueSize, QueueSize) != SerialLink::OpenSucceeded) {
        State.LinkState = -1;
        Host.ShowStatus(QStringLiteral("Initialize Failed."));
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
    BlockingPause(3);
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
    BlockingPause(3);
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
        if (++PromptMisses > 3)
            State.LinkState = 1;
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

void HandheldLink::SendCommand()
{
    Link->WaitPause();
    if (Operation == LinkOperation::ChangeBaud) {
        State.CurrentBaudIndex = State.RequestedBaudIndex;
        Command = "baud " + QByteArray::number(BaudTable[State.CurrentBaudIndex]);
        if (SendLine(Command) >= 0) {
            Host.ShowStatus(QStringLiteral("Set new baud."));
            State.LinkState = 16;
            State.PendingStep = 15;
            BaudIndex = State.CurrentBaudIndex;
            EchoMisses = 0;
        }
    } else {
        switch (Operation) {
        case LinkOperation::FormatStorage: Command = "format"; break;
        case LinkOperation::ListAllFiles: Command = "dir all"; break;
        case LinkOperation::ListOddFiles: Command = "dir odd"; break;
        case LinkOperation::ListEvenFiles: Command = "dir even"; break;
        default: Command = "dir"; break;
        }
        if (SendLine(Command) >= 0) {
            Host.ShowStatus(QStringLiteral("Command Sent"));
            State.LinkState = 16;
            EchoMisses = 0;
        }
    }
    WaitOutputDrained();
    Link->ArmPause(5);
}

void HandheldLink::AfterCommand()
{
    Link->WaitPause();
    if (State.PendingStep == 15) {
        // The unit switches after its answer, which is not read.
        BlockingPause(10);
        Link->SetLine(BaudTable[State.CurrentBaudIndex]);
        State.LinkState = DoneState;
        BlockingPause(1);
        Link->PurgeInput();
        return;
    }
    ReadEchoLine(ReceiveBuffer);
    if (ReceiveBuffer == Command) {
        if (Operation == LinkOperation::FormatStorage)
            State.LinkState = DoneState;
        else if (State.PendingStep == 19 || State.PendingStep == 20)
            State.LinkState = State.PendingStep;
        else
            State.LinkState = 4;
        return;
    }
    if (++EchoMisses > 3) {
        SendLine(Command);
        EchoMisses = 0;
    }
    Link->ArmPause(15);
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
    if (SendLine(Command) >= 0) {
        Host.ShowStatus(QStringLiteral("Command Sent"));
        State.LinkState = 16;
        State.PendingStep = pendingStep;
        EchoMisses = 0;
    }
    WaitOutputDrained();
    Link->ArmPause(5);
}

void HandheldLink::UnitText(QByteArray &target, int nextState)
{
    Link->WaitPause();
    int marker = 0;
    if (ReadChunk(ReceiveBuffer, marker, ReceiveBufferSize) >= 0)
        target = ReceiveBuffer.left(UnitTextLimit);
    State.LinkState = nextState;
}
