#include "link/HandheldTransfer.h"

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

void HandheldTransfer::CloseReceivingFile()
{
    // What has been written stays on disk.
    Output.reset();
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
    if (op == LinkOperation::DownloadFiles && !OpenOutput(link))
        Step = NextNameStep; // skipped; its bytes are passed over while the next echo is awaited
}

bool HandheldTransfer::OpenOutput(HandheldLink &link)
{
    HandheldState &state = link.State;
    const auto path = [&] { return state.SaveFolder + QString::fromLatin1(Name); };
    Output = std::make_unique<QFile>(path());
    // The wizard's temporary folders are overwritten; elsewhere an existing
    // file is never replaced without asking.
    const QIODevice::OpenMode overwrite = QIODevice::ReadWrite | QIODevice::Truncate;
    if (Output->open(state.WizardActive ? overwrite : QIODevice::ReadWrite | QIODevice::NewOnly))
        return true;
    if (!QFileInfo::exists(path())) {
        Output.reset(); // the write fails and the sum check follows, as for a full disk
        return true;
    }

    link.Host.SetStatusVisible(false);
    QByteArray name = Name;
    bool skip = false;
    switch (link.Host.AskFileExists(name)) {
    case LinkHost::ExistsChoice::Overwrite:
        Output->setPermissions(Output->permissions() | QFile::ReadOwner | QFile::WriteOwner);
        Output->open(overwrite);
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
        Output = std::make_unique<QFile>(path());
        Output->open(overwrite);
        break;
    case LinkHost::ExistsChoice::Skip:
        skip = true;
        break;
    }
    link.Host.SetStatusVisible(true);
    if (skip || !Output->isOpen())
        Output.reset();
    return !skip;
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
    // QFile buffers what it is given: a full disk shows only when the
    // buffer is flushed, so each chunk is flushed at once.
    if (!Output || Output->write(chunk) != chunk.size() || !Output->flush()) {
        HeldMessage(link, QStringLiteral("Failed to Write Data File."));
        CheckSum(link);
        return;
    }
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
        if (Output) {
            Output->close();
            Output->remove();
            Output.reset();
        }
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
    if (Output && (state.IncludeModel || state.WizardActive)) {
        // Each answer normally brings its own line end; one cut short gets one.
        QByteArray block = "[HEADER]\r\nQEL Model\t" + link.UnitModel;
        if (!EndsWithLineEnd(block))
            block += "\r\n";
        block += "QEL Serial #\t" + link.UnitConfigId;
        if (!link.UnitConfigId.isEmpty() && !EndsWithLineEnd(block))
            block += "\r\n";
        if (Output->write(block) != block.size() || !Output->flush()) {
            // A file without its model lines is not a complete download.
            HeldMessage(link, QStringLiteral("Failed to Write Data File."));
            Output->close();
            Output->remove();
            Output.reset();
        }
    }
    if (Output) {
        Output->close();
        Saved.append(Output->fileName());
        Output.reset();
    }
    link.Channel()->ArmPause(15);
}
