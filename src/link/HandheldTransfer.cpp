#include "link/HandheldTransfer.h"

#include "doc/FileContent.h"
#include "doc/SafeWrite.h"
#include "link/HandheldLink.h"
#include "link/HandheldNames.h"

#include <QFileInfo>

#include <algorithm>
#include <cctype>

namespace {

constexpr int NextNameStep = 13;
constexpr int RequestStep = 12;
constexpr int ReceiveStep = 9;
constexpr int SumAnswerLimit = 24;

bool EndsWithLineEnd(const QByteArray &text)
{
    return text.endsWith('\r') || text.endsWith('\n');
}

} // namespace

quint16 HandheldTransfer::Sum(const QByteArray &bytes, quint16 start)
{
    quint16 sum = start;
    for (const char byte : bytes)
        sum = quint16(sum + static_cast<signed char>(byte));
    return sum;
}

bool HandheldTransfer::ParseSum(QByteArray answer, quint16 &sum)
{
    while (EndsWithLineEnd(answer))
        answer.chop(1);
    answer = answer.trimmed();
    bool ok = false;
    const qulonglong value = answer.toULongLong(&ok, 16);
    // A sign or a "0x" would be read by toULongLong, but is no hex number.
    ok = ok && !answer.isEmpty() && std::isxdigit(static_cast<unsigned char>(answer.front()))
        && !answer.contains('x') && !answer.contains('X');
    if (ok)
        sum = quint16(value & 0xFFFF);
    return ok;
}

int HandheldTransfer::TransferFiles(HandheldLink &link, LinkOperation op)
{
    Step = NextNameStep;
    do {
        switch (Step) {
        case NextNameStep: NextName(link, op); break;
        case RequestStep: Request(link, op); break;
        case ReceiveStep: Receive(link, op); break;
        default: break;
        }
        link.PumpMessages();
    } while (Step != HandheldLink::DoneState && !link.Stopped());
    return Step;
}

void HandheldTransfer::CloseReceivingFile(HandheldLink &link)
{
    // What had arrived stays on disk, under a name that cannot be taken for
    // a complete download.
    if (Receiving && !OutputPath.isEmpty() && !Received.isEmpty())
        WriteOutput(link, OutputPath + QStringLiteral(".partial"), Received);
    Received.clear();
    Receiving = false;
}

void HandheldTransfer::HeldMessage(HandheldLink &link, const QString &text)
{
    link.Host.SetStatusVisible(false);
    link.Host.ShowMessage(LinkHost::MessageKind::Error, text);
    link.Host.SetStatusVisible(true);
}

void HandheldTransfer::NextName(HandheldLink &link, LinkOperation op)
{
    QList<QByteArray> &queue = link.State.FileList;
    if (queue.isEmpty()) {
        link.State.PendingStep = HandheldLink::DoneState;
        Step = HandheldLink::DoneState;
        return;
    }
    const bool download = op == LinkOperation::DownloadFiles;
    Name = DownloadName(queue.takeFirst());
    if (const QString refusal = NameRefusal(Name, download); !refusal.isEmpty()) {
        HeldMessage(link, refusal);
        return; // on to the next name
    }
    Command = (download ? "send " : "erase ") + Name;
    Tries = 0;
    Step = RequestStep;
}

void HandheldTransfer::Request(HandheldLink &link, LinkOperation op)
{
    if (link.SendLine(Command) < 0)
        return; // sent again on the next pass
    link.Host.ShowStatus(QStringLiteral("Filename: ") + QString::fromLatin1(Name));
    Receiving = false;
    RunningSum = 0;
    Step = ReceiveStep;
    link.WaitOutputDrained();
    link.Channel()->ArmPause(55);
    if (op == LinkOperation::DownloadFiles && !ChooseOutput(link))
        Step = NextNameStep; // skipped; its bytes are passed over while the next echo is awaited
}

bool HandheldTransfer::ChooseOutput(HandheldLink &link)
{
    HandheldState &state = link.State;
    const auto path = [&] { return state.SaveFolder + QString::fromLatin1(Name); };
    Received.clear();
    OutputPath = path();
    // The wizard's temporary folders are overwritten; elsewhere an existing
    // file is never replaced without asking.
    const QFileInfo existing(OutputPath);
    if (state.WizardActive || !(existing.exists() || existing.isSymLink()))
        return true;

    link.Host.SetStatusVisible(false);
    QByteArray name = Name;
    bool skip = false;
    switch (link.Host.AskFileExists(name)) {
    case LinkHost::ExistsChoice::Overwrite:
        break;
    case LinkHost::ExistsChoice::Rename:
        if (const QString refusal = name.size() > RenameLimit
                ? QStringLiteral("Please enter no more than %1 characters.").arg(RenameLimit)
                : NameRefusal(name, true);
            !refusal.isEmpty()) {
            link.Host.ShowMessage(LinkHost::MessageKind::Error, refusal);
            skip = true;
            break;
        }
        Name = name; // the command still asks for the listed name
        link.Host.ShowStatus(QStringLiteral("Filename: ") + QString::fromLatin1(Name));
        OutputPath = path();
        break;
    case LinkHost::ExistsChoice::Skip:
        skip = true;
        break;
    }
    link.Host.SetStatusVisible(true);
    if (skip)
        OutputPath.clear();
    return !skip;
}

bool HandheldTransfer::WriteOutput(HandheldLink &link, const QString &path, const QByteArray &bytes)
{
    // Into the save folder only, never through a link planted there, and in
    // one step: a failed write leaves an earlier file as it was.
    QString error;
    if (WriteFileSafely(path, bytes, error, SymLinks::Refuse))
        return true;
    link.Log.Event(QStringLiteral("cannot write %1: %2").arg(path, error));
    return false;
}

void HandheldTransfer::Receive(HandheldLink &link, LinkOperation op)
{
    SerialLink &channel = *link.Channel();
    channel.WaitPause();
    if (!Receiving) {
        // An echo followed by nothing yet still counts: ReadLine fills the
        // buffer only with a complete line.
        link.ReadEchoLine(link.ReceiveBuffer);
        if (link.ReceiveBuffer == Command) {
            if (op == LinkOperation::DownloadFiles)
                Receiving = AtDataStart = true;
            else
                Step = NextNameStep;
        }
        channel.ArmPause(15);
        return;
    }

    int marker = 0;
    const int count = link.ReadChunk(link.ReceiveBuffer, marker, HandheldLink::ReceiveBufferSize);
    if (count < 0) {
        channel.ArmPause(15);
        return;
    }
    QByteArray &chunk = link.ReceiveBuffer;
    if (AtDataStart) {
        // The echo's line ends are not part of the file, even when they
        // arrive after the echo was read.
        const qsizetype ends = std::find_if(chunk.cbegin(), chunk.cend(), [](char c) { return c != '\r' && c != '\n'; })
            - chunk.cbegin();
        chunk.remove(0, ends);
        AtDataStart = chunk.isEmpty() && marker != HandheldLink::PromptCode;
        if (AtDataStart) {
            channel.ArmPause(15);
            return;
        }
    }
    if (Received.size() + chunk.size() > MaxInputFileSize) {
        // No test data file is this large: the rest is passed over while
        // the next name's echo is awaited.
        HeldMessage(link, QStringLiteral("Failed to get: %1").arg(PrintableName(Name)));
        link.Log.Event(QStringLiteral("abandoned: more than %1 bytes").arg(MaxInputFileSize));
        Received.clear();
        Receiving = false;
        Step = NextNameStep;
        return;
    }
    Received += chunk;
    RunningSum = Sum(chunk, RunningSum);
    if (marker == HandheldLink::PromptCode) {
        CheckSum(link);
        return;
    }
    link.Host.ShowStatus(QStringLiteral("Receiving: %1").arg(QString::fromLatin1(Name)));
    channel.ArmPause(15);
}

void HandheldTransfer::CheckSum(HandheldLink &link)
{
    link.SendConfirmed("sum", false);
    if (link.Stopped())
        return; // Cancel keeps the file as far as it was written
    link.BlockingPause(10);
    // The answer is read up to its prompt, however slowly it comes.
    link.ReadToPrompt(link.ReceiveBuffer, SumAnswerLimit, link.ReplyGap());
    quint16 unitSum = 0;
    const bool agree = ParseSum(link.ReceiveBuffer, unitSum) && unitSum == RunningSum;

    if (!agree) {
        Received.clear();
        Receiving = false;
        if (++Tries < Attempts) {
            Step = RequestStep;
        } else {
            HeldMessage(link, QStringLiteral("Failed to get: %1").arg(QString::fromLatin1(Name)));
            Step = NextNameStep;
        }
        return;
    }

    Step = NextNameStep;
    HandheldState &state = link.State;
    QByteArray file = Received;
    Received.clear();
    Receiving = false;
    if (OutputPath.isEmpty())
        return;
    if (state.IncludeModel || state.WizardActive) {
        // Each answer normally brings its own line end; one cut short gets one.
        file += "[HEADER]\r\nQEL Model\t" + link.UnitModel;
        if (!EndsWithLineEnd(file))
            file += "\r\n";
        file += "QEL Serial #\t" + link.UnitConfigId;
        if (!link.UnitConfigId.isEmpty() && !EndsWithLineEnd(file))
            file += "\r\n";
    }
    // A disk that cannot take the file is not a line fault: the unit is not
    // asked again, the user is told and the next name follows.
    if (WriteOutput(link, OutputPath, file))
        Saved.append(OutputPath);
    else
        HeldMessage(link, QStringLiteral("Failed to Write Data File."));
    link.Channel()->ArmPause(15);
}
