#include "link/HandheldTransfer.h"

#include "doc/FileContent.h"
#include "doc/SafeWrite.h"
#include "link/HandheldLink.h"
#include "link/HandheldNames.h"
#include "link/PromptCheck.h"

#include <QDir>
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
    } while (Step != HandheldLink::DoneState && !link.Stopped() && !link.HasFailed());
    return Step;
}

QString HandheldTransfer::CloseReceivingFile(HandheldLink &link)
{
    // What had arrived stays on disk, under a name that cannot be taken for
    // a complete download.
    QString kept;
    if (Receiving && !OutputPath.isEmpty() && !Received.isEmpty()) {
        const QString path = OutputPath + QStringLiteral(".partial");
        QString error;
        if (WriteOutput(link, path, Received, error)) {
            kept = path;
            Partials.append(path);
        }
    }
    Received.clear();
    Receiving = false;
    return kept;
}

void HandheldTransfer::Miss(const QString &why)
{
    Missed.append(PrintableName(Name) + QStringLiteral(": ") + why);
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
        Miss(refusal);
        return; // on to the next name
    }
    Command = (download ? "send " : "erase ") + Name;
    KnownSize = 0;
    Tries = 0;
    Sends = 0;
    // Where the file goes is settled before the unit is asked for it: a
    // file the user skips costs no time on the line.
    if (download && !ChooseOutput(link)) {
        Miss(QStringLiteral("skipped, a file of that name exists"));
        return; // on to the next name
    }
    Step = RequestStep;
}

void HandheldTransfer::Request(HandheldLink &link, LinkOperation op)
{
    (void)op;
    if (link.PortGone()) {
        link.FailLost();
        return;
    }
    ++Sends;
    link.DiscardStale();
    if (link.SendLine(Command) < 0) {
        if (Sends >= HandheldLink::MaxSends)
            link.FailEcho(Command);
        return; // sent again on the next pass
    }
    link.Host.ShowStatus(QStringLiteral("Filename: ") + QString::fromLatin1(Name));
    Receiving = false;
    RunningSum = 0;
    Received.clear();
    Progress.Begin(QString::fromLatin1(Name), KnownSize);
    Step = ReceiveStep;
    link.WaitOutputDrained();
    SentAt = std::chrono::steady_clock::now();
    link.Channel()->ArmPause(55);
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

bool HandheldTransfer::WriteOutput(HandheldLink &link, const QString &path, const QByteArray &bytes, QString &error)
{
    // Into the save folder only, never through a link planted there, and in
    // one step: a failed write leaves an earlier file as it was.
    if (WriteFileSafely(path, bytes, error, SymLinks::Refuse))
        return true;
    link.Log.Event(QStringLiteral("cannot write %1: %2").arg(path, error));
    return false;
}

void HandheldTransfer::Resend(HandheldLink &link)
{
    if (Sends >= HandheldLink::MaxSends)
        link.FailEcho(Command);
    else
        Step = RequestStep;
}

void HandheldTransfer::ReceiveEcho(HandheldLink &link, LinkOperation op)
{
    SerialLink &channel = *link.Channel();
    const int got = link.ReadEchoLine(link.ReceiveBuffer);
    if (HandheldLink::IsWholeLine(got)) {
        if (link.ReceiveBuffer == Command) {
            if (op == LinkOperation::DownloadFiles) {
                Receiving = AtDataStart = true;
            } else {
                // The erasure's answer ends with its prompt; the next
                // request goes once it is in.
                QByteArray rest;
                if (link.ReadToPrompt(rest, 0, link.ReplyGap()) == HandheldLink::NoLine && !link.Stopped()) {
                    link.FailSilent(QStringLiteral("after \"%1\"").arg(QString::fromLatin1(Command)));
                    return;
                }
                Step = NextNameStep;
                return;
            }
        } else {
            // Noise, or a unit that heard another name: whatever it sends
            // is read to its prompt, then the request goes again.
            link.Log.Event(QStringLiteral("wrong echo \"%1\" of \"%2\": sent again")
                               .arg(PrintableName(link.ReceiveBuffer), PrintableName(Command)));
            link.SkipAnswer();
            Resend(link);
        }
    } else if (got == HandheldLink::LineStalled || link.EchoOverdue(Command, SentAt)) {
        link.Log.Event(QStringLiteral("time-out: no echo of \"%1\"").arg(PrintableName(Command)));
        Resend(link);
    }
    channel.ArmPause(15);
}

void HandheldTransfer::Receive(HandheldLink &link, LinkOperation op)
{
    SerialLink &channel = *link.Channel();
    channel.WaitPause();
    if (!Receiving) {
        ReceiveEcho(link, op);
        return;
    }

    int marker = 0;
    const int count = link.ReadChunk(link.ReceiveBuffer, marker, HandheldLink::ReceiveBufferSize);
    if (count < 0) {
        // Bounded like every wait for the unit: a unit that stops in the
        // middle of a file ends the operation, and what came is kept.
        if (channel.QuietFor() > link.ReplyGap() && !link.Stopped()) {
            link.FailSilent(QStringLiteral("while it sent %1 (%2 bytes so far)")
                                .arg(PrintableName(Name))
                                .arg(Received.size()));
            return;
        }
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
    if (marker == HandheldLink::PromptCode && !PromptCheck::EndsAnswer(link)) {
        // More followed at once: the '>' is the file's own, and so is what
        // follows it.
        link.Log.Event(QStringLiteral("a '>' inside %1 at byte %2: more followed, so it is data")
                           .arg(PrintableName(Name))
                           .arg(Received.size() + chunk.size()));
        chunk.append('>');
        marker = 0;
    }
    if (Received.size() + chunk.size() > MaxInputFileSize) {
        // No test data file is this large: the rest is read and dropped,
        // and the next name follows.
        HeldMessage(link, QStringLiteral("Failed to get: %1").arg(PrintableName(Name)));
        link.Log.Event(QStringLiteral("abandoned: more than %1 bytes").arg(MaxInputFileSize));
        Miss(QStringLiteral("more than %1 bytes").arg(MaxInputFileSize));
        Received.clear();
        Receiving = false;
        if (marker != HandheldLink::PromptCode)
            link.SkipAnswer();
        Step = NextNameStep;
        return;
    }
    Received += chunk;
    RunningSum = Sum(chunk, RunningSum);
    // The count goes out once a second, and once more with the whole file.
    const bool due = Progress.Add(chunk.size());
    if (due || marker == HandheldLink::PromptCode)
        link.Host.ShowStatus(Progress.Text());
    if (marker == HandheldLink::PromptCode) {
        CheckSum(link);
        return;
    }
    channel.ArmPause(15);
}

void HandheldTransfer::CheckSum(HandheldLink &link)
{
    // The unit sends nothing after its prompt: bytes met before the echo of
    // "sum" mean the '>' taken for it was data after a pause, and the file
    // went on past what was received.
    qsizetype stray = link.DiscardStale();
    const int sent = link.SendConfirmed("sum", false);
    stray += link.StrayBeforeEcho();
    if (link.Stopped())
        return; // Cancel keeps the file as far as it was written
    if (sent != 0) {
        // The file came whole but cannot be checked: it is kept as partial.
        if (link.PortGone() || sent == 1)
            link.FailLost();
        else
            link.FailEcho("sum");
        return;
    }
    link.BlockingPause(10);
    // The answer is read up to its prompt, however slowly it comes.
    if (link.ReadToPrompt(link.ReceiveBuffer, SumAnswerLimit, link.ReplyGap()) == HandheldLink::NoLine) {
        if (!link.Stopped())
            link.FailSilent(QStringLiteral("after \"sum\""));
        return;
    }
    quint16 unitSum = 0;
    const bool agree = stray == 0 && ParseSum(link.ReceiveBuffer, unitSum) && unitSum == RunningSum;
    if (stray > 0) {
        link.Log.Event(QStringLiteral("%1 went on after the '>' taken for its end (%2 bytes): not whole")
                           .arg(PrintableName(Name))
                           .arg(Received.size()));
        // The unit heard "sum" more than once while it was still sending:
        // the answers it still owes are let out before the file is asked
        // for again.
        link.DiscardStale(link.Channel()->CharTimes(SumAnswerLimit) + std::chrono::milliseconds(100));
    }

    if (!agree) {
        // A file that came whole tells the next attempt its size.
        KnownSize = stray == 0 ? Received.size() : 0;
        Received.clear();
        Receiving = false;
        if (++Tries < Attempts) {
            Sends = 0;
            Step = RequestStep;
        } else {
            HeldMessage(link, QStringLiteral("Failed to get: %1").arg(QString::fromLatin1(Name)));
            Miss(QStringLiteral("its sum was wrong %1 times").arg(Attempts));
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
        // The model lines start on a line of their own, also after a file
        // whose last line has no line end. Each answer normally brings its
        // own line end; one cut short gets one.
        if (!file.isEmpty() && !EndsWithLineEnd(file))
            file += "\r\n";
        file += "[HEADER]\r\nQEL Model\t" + link.UnitModel;
        if (!EndsWithLineEnd(file))
            file += "\r\n";
        file += "QEL Serial #\t" + link.UnitConfigId;
        if (!link.UnitConfigId.isEmpty() && !EndsWithLineEnd(file))
            file += "\r\n";
    }
    // A disk that cannot take the file is not a line fault: the unit is not
    // asked again, the user is told and the next name follows.
    // The system's reason goes with the message, so a full disk is told as one.
    if (QString error; WriteOutput(link, OutputPath, file, error)) {
        Saved.append(OutputPath);
    } else {
        HeldMessage(link, QStringLiteral("Failed to Write Data File.\n%1:\n%2").arg(QDir::toNativeSeparators(OutputPath), error));
        Miss(QStringLiteral("not written: %1").arg(error));
    }
    link.Channel()->ArmPause(15);
}
