/*
 * Sends a configuration file to a handheld unit over the serial port, line by line, and has the
 * unit save it under an id. The file and id are checked before the port is touched; then the
 * handshake finds the line rate, each line waits for its answer, and the closing commands save.
 * LinkStopFlag is shared by all the waiting loops: once it is not 0 they end. LinkBusy in the
 * state bars a second upload meanwhile, and the state's id moves on only after a confirmed save.
 */
#include "link/ConfigUpload.h"

#include "link/HandheldLink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <thread>

namespace {

bool IsControl(char byte)
{
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and would pass
    // for control characters.
    const auto value = static_cast<unsigned char>(byte);
    return value < 0x20 || value == 0x7F;
}

// True for an empty text too; CountUpConfigId counts on that and handles the empty id itself.
bool IsDigits(const QByteArray &text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The closing commands each end in CR LF and get the CR of SendLine: the
// unit takes every one as a command and an empty command, and ends both
// answers with its prompt.
constexpr int ClosingPrompts = 8;

// Whether the unit's answers to the closing commands hold the echo of each
// of `commands`: a line of its own (prompts and line ends around it).
bool Echoed(const QByteArray &answers, const QList<QByteArray> &commands)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    // Runs one past the end so that text after the last separator is a line too.
    // ">saveconfig\r\n>" gives "", "saveconfig" and three more empty lines. Lines are compared
    // whole and untrimmed, so a trailing space in a command must come back in its echo.
    for (qsizetype i = 0; i <= answers.size(); ++i) {
        if (i == answers.size() || answers[i] == '\r' || answers[i] == '\n' || answers[i] == '>') {
            lines.append(answers.mid(start, i - start));
            start = i + 1;
        }
    }
    return std::all_of(commands.begin(), commands.end(), [&](const QByteArray &c) { return lines.contains(c); });
}

} // namespace

// A run of CR and LF counts as one separator, so blank lines between others vanish. Only line ends
// at the very start leave an empty line: "\r\na\r\n\r\nb" gives "", "a", "b".
QList<QByteArray> ConfigLines(const QByteArray &content)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype end = start;
        while (end < content.size() && content[end] != '\r' && content[end] != '\n')
            ++end;
        // The last line counts without a line end.
        lines.append(content.mid(start, end - start));
        start = end;
        while (start < content.size() && (content[start] == '\r' || content[start] == '\n'))
            ++start;
    }
    return lines;
}

// An empty `refusal` on return means success; otherwise it holds the message for the user and the
// list is empty.
QList<QByteArray> ReadConfigFile(const QString &path, QString &refusal)
{
    refusal.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        refusal = QStringLiteral("Cannot read the configuration file %1.").arg(QDir::toNativeSeparators(path));
        return {};
    }
    const QByteArray content = file.read(ConfigFileLimit);
    // At most ConfigFileLimit bytes are read, so a full read cannot be told from a longer file; a
    // file of exactly that size is refused as well.
    if (content.size() >= ConfigFileLimit) {
        refusal = QStringLiteral("The configuration file is too long: it must be smaller than %1 bytes.").arg(ConfigFileLimit);
        return {};
    }
    const QList<QByteArray> lines = ConfigLines(content);
    // Holds for an empty list too, so an empty file is refused here just like one of line ends
    // only.
    if (std::all_of(lines.begin(), lines.end(), [](const QByteArray &line) { return line.isEmpty(); })) {
        refusal = QStringLiteral("The configuration file %1 holds no configuration line.").arg(QDir::toNativeSeparators(path));
        return {};
    }
    for (const QByteArray &line : lines) {
        if (line.size() > ConfigLineLimit) {
            refusal = QStringLiteral("A configuration line is longer than %1 characters:\n%2")
                          .arg(ConfigLineLimit)
                          .arg(QString::fromLatin1(line.left(ConfigLineLimit)) + QStringLiteral("..."));
            return {};
        }
    }
    return lines;
}

// Returns the message for the user, or an empty string when the id may be used. An empty id
// passes.
QString ConfigIdRefusal(const QByteArray &id)
{
    if (std::any_of(id.begin(), id.end(), IsControl))
        return QStringLiteral("The serial # may not hold control characters.");
    if (id.size() > ConfigIdLimit)
        return QStringLiteral("Please enter no more than %1 characters.").arg(ConfigIdLimit);
    return {};
}

// An id that is not all digits comes back as it is: "A7" stays "A7". Otherwise leading zeros go
// and one is added: "0099" becomes "99", then "100". An empty id counts as 0 and gives "1".
QByteArray CountUpConfigId(const QByteArray &id)
{
    if (!IsDigits(id))
        return id;
    QByteArray number = id;
    while (number.size() > 1 && number.front() == '0')
        number.remove(0, 1);
    if (number.isEmpty())
        number = "0";
    // Decimal digits of any length: no overflow.
    for (qsizetype i = number.size() - 1;; --i) {
        // Reached only when every digit was a 9 and has been turned to 0: "99" is "00" by now and
        // needs the 1 in front.
        if (i < 0) {
            number.prepend('1');
            break;
        }
        if (number[i] != '9') {
            ++number[i];
            break;
        }
        number[i] = '0';
    }
    return number;
}

// A missing setting and an empty one both give the built-in word.
QByteArray ConfigAccessWord()
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Veltrane"),
                       QStringLiteral("Tarnwell Windows Application"));
    const QString word = settings.value(QStringLiteral("Settings/AccessWord")).toString();
    return word.isEmpty() ? QByteArray("amber(3)") : word.toLatin1();
}

// Returns 0 once a prompt was read, with the channel left at the rate that worked, else
// PortNotOpened, NoUnit or the value of LinkStopFlag. PortNotOpened also covers a port that went
// away during the search; the caller tells the two apart with PortGone().
int ConfigHandshake(HandheldLink &link)
{
    SerialLink &channel = *link.Channel();
    if (channel.Open(link.State.PortName, 4096, 4096) != SerialLink::OpenSucceeded)
        return PortNotOpened;
    int baudIndex = link.State.CurrentBaudIndex;
    channel.SetLine(BaudTable[baudIndex]);
    channel.PurgeInput();
    channel.PurgeOutput();
    channel.WriteByte('#');
    link.BlockingPause(3 + link.CharTicks(1));
    link.SendLine({});
    int promptMisses = 0;
    int baudTries = 0;
    // Looks for the prompt 50 ms apart, as the link's own handshake does:
    // a unit needs that long to answer, more at the slower rates, and
    // Cancel stays live.
    const auto looks = [&] { return std::max(4, int(channel.CharTimes(8).count() / 50) + 1); };
    channel.ArmPause(5);
    while (LinkStopFlag == 0) {
        channel.WaitPause();
        if (channel.PortGone())
            return PortNotOpened;
        if (link.WaitPrompt() == HandheldLink::PromptConsumed)
            return 0;
        // The number of looks is worked out afresh for the rate now set: if 8 characters take 260
        // ms, 260 / 50 + 1 gives 6 looks; at the fast rates the minimum of 4 holds.
        if (++promptMisses >= looks()) {
            // The starting rate and 11 changes make 12 tries, three rounds of the four rates.
            if (++baudTries > 11)
                return NoUnit;
            // Steps down and wraps: from index 1 (1200) to 0 (300), then to 3 (4800).
            baudIndex = baudIndex == 0 ? HighestBaudIndex : baudIndex - 1;
            channel.SetLine(BaudTable[baudIndex]);
            channel.WriteByte('#');
            link.BlockingPause(3 + link.CharTicks(1));
            // Drops what came in up to now, so that it is not taken for the answer to the empty
            // line sent next.
            channel.PurgeInput();
            // When the line could not be sent the misses stay at their limit, and the next miss
            // moves on to another rate at once.
            if (link.SendLine({}) >= 0)
                promptMisses = 0;
            link.WaitOutputDrained();
        }
        channel.ArmPause(5);
        link.PumpMessages();
    }
    return LinkStopFlag;
}

// Reads up to the next prompt. A bare prompt, with at most CR and LF before it, gives 0; any other
// byte before it makes the answer a Complaint. `said` is filled only when a prompt arrives.
int AwaitConfigReply(HandheldLink &link, std::chrono::milliseconds silence, QByteArray *said)
{
    SerialLink &channel = *link.Channel();
    int count = 0;
    QByteArray text;
    auto deadline = std::chrono::steady_clock::now() + silence;
    while (LinkStopFlag == 0) {
        const std::uint8_t byte = channel.ReadByte();
        if (byte == SerialLink::NoByte) {
            if (channel.IsLost() || std::chrono::steady_clock::now() > deadline)
                return NoReply;
            link.PumpMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        // Each byte starts the wait again: `silence` limits the gap between bytes, not the length
        // of the whole answer.
        deadline = std::chrono::steady_clock::now() + silence;
        if (byte == '>') {
            if (said)
                *said = text.trimmed();
            return count > 0 ? Complaint : 0;
        }
        // Only the kept text is bounded; `count` goes on, so a very long answer is still a
        // complaint. Control bytes become spaces to keep the text on one line.
        if (text.size() < HandheldLink::ReceiveBufferSize)
            text.append(IsControl(char(byte)) ? ' ' : char(byte));
        if (byte == '\r' || byte == '\n')
            continue;
        ++count;
    }
    return LinkStopFlag;
}

// Returns true only when the unit echoed the closing commands. Once LinkBusy is set there is no
// early return: each failure runs on to the common end, which closes the channel and the status
// and clears LinkBusy. Keep it so, or later uploads are turned away.
bool UploadConfiguration(HandheldState &state, LinkHost &host, const QString &path, const QByteArray &accessWord)
{
    if (state.LinkBusy)
        return false;
    QString refusal = ConfigIdRefusal(state.ConfigId);
    // The file is read only when the id passed, since ReadConfigFile clears `refusal` and would
    // lose the reason.
    const QList<QByteArray> lines = refusal.isEmpty() ? ReadConfigFile(path, refusal) : QList<QByteArray>();
    if (!refusal.isEmpty()) {
        host.ShowMessage(LinkHost::MessageKind::Error, refusal);
        return false;
    }

    state.LinkBusy = true;
    host.OpenStatus(false);
    host.ShowStatus(QStringLiteral("Initializing Port..."));
    // A stop left from an earlier run would end the handshake before its first look.
    LinkStopFlag = 0;
    HandheldLink link(state, host);
    link.Log.Withhold(accessWord);
    link.BeginChannel(QStringLiteral("configuration upload"));
    SerialLink &channel = *link.Channel();

    bool saved = false;
    int taken = 0;   // configuration lines the unit echoed and took
    int unknown = 0; // lines it answered with a complaint
    const QByteArray id = state.ConfigId;
    const int handshake = ConfigHandshake(link);
    if (handshake == PortNotOpened) {
        if (channel.PortGone())
            link.FailLost();
        else
            link.Fail(QStringLiteral("Initialize Failed."), channel.OpenError(), HandheldLink::PortFailedState);
    } else if (handshake == NoUnit) {
        link.Fail(QStringLiteral("No Handheld Connected."),
                  QStringLiteral("No unit answered on %1 at 4800, 2400, 1200 or 300 baud.")
                      .arg(QDir::toNativeSeparators(SerialLink::DevicePath(state.PortName))),
                  HandheldLink::NoUnitState);
    } else if (handshake == 0) {
        for (const QByteArray &line : lines) {
            const int sent = link.SendConfirmed(line, true);
            if (LinkStopFlag)
                break;
            if (sent == 55) {
                link.FailEcho(line);
                break;
            }
            if (sent != 0) {
                link.FailLost();
                break;
            }
            QByteArray said;
            // When AnswerEnded() is true the line counts as taken without waiting for a further
            // prompt.
            const int reply = link.AnswerEnded() ? 0 : AwaitConfigReply(link, link.ReplyGap(), &said);
            if (LinkStopFlag)
                break;
            if (reply == Complaint) {
                // The unit did not take the line: the user reads which and
                // what the unit said, and the upload goes on with the next.
                ++unknown;
                link.Log.Event(QStringLiteral("refused by the unit: \"%1\": %2")
                                   .arg(QString::fromLatin1(line), QString::fromLatin1(said)));
                host.ShowStatus(QStringLiteral("UNKNOWN: ") + QString::fromLatin1(line));
                host.ShowStatusDetail(QStringLiteral("The unit answered: ") + QString::fromLatin1(said));
                host.HoldStatus();
                // Clears a stop raised while the message was held, which would otherwise end the
                // upload at the next line.
                LinkStopFlag = 0;
                continue;
            }
            if (reply != 0) {
                link.FailSilent(QStringLiteral("after the line \"%1\"").arg(QString::fromLatin1(line)));
                break;
            }
            // Empty lines are sent as well but not counted: "\r\na" sends two lines and counts
            // one.
            if (!line.isEmpty())
                ++taken;
        }
        // The loop's breaks lead here too; this check keeps a configuration that was cut short
        // from being saved. Lines the unit refused do not prevent the save.
        if (LinkStopFlag == 0 && !link.HasFailed()) {
            host.ShowStatus(QStringLiteral("Save configuration..."));
            // The space after the id is part of what Echoed looks for below, so change both
            // together. Four commands with two prompts each make the 8 of ClosingPrompts.
            const QByteArray closing[] = {"set cfgid " + id + " \r\n", "priveledge " + accessWord + "\r\n",
                                          "saveconfig\r\n", "priveledge\r\n"};
            bool written = true;
            // SendLine stands first so that every command goes out even after one failed; with
            // `written` in front, the rest would be skipped.
            for (const QByteArray &command : closing)
                written = link.SendLine(command) >= 0 && written;
            link.WaitOutputDrained();

            // The closing commands are not awaited one by one, but the
            // unit's answers to them are read: the port is not closed under
            // commands the unit is still reading, and a configuration is
            // reported saved only when the unit echoed "set cfgid" and
            // "saveconfig". Quiet and limit are in characters at the line
            // rate, with the unit's pauses.
            QByteArray answers;
            int prompts = 0;
            // An upper bound for a unit that keeps sending: with a ReplyGap of 500 ms it is 4 s
            // plus the time of 160 characters. A quiet line ends the loop sooner.
            const auto limit = std::chrono::steady_clock::now() + link.ReplyGap() * ClosingPrompts + channel.CharTimes(160);
            while (prompts < ClosingPrompts && channel.QuietFor() < link.ReplyGap()
                   && std::chrono::steady_clock::now() < limit && !channel.IsLost() && LinkStopFlag == 0) {
                int marker = 0;
                if (link.ReadChunk(link.ReceiveBuffer, marker, HandheldLink::ReceiveBufferSize) >= 0)
                    answers += link.ReceiveBuffer;
                // ReadChunk reports the prompt through `marker`; the '>' is put back into the text
                // so that Echoed can split there.
                if (marker) {
                    answers += '>';
                    ++prompts;
                }
                link.PumpMessages();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            // The order matters: after a stop or a lost port the echoes may be missing as well,
            // and the user should get the real cause.
            if (LinkStopFlag != 0) {
                // Cancel while the unit saves: nothing is claimed.
            } else if (!written || channel.PortGone()) {
                link.FailLost();
            } else if (!Echoed(answers, {"set cfgid " + id + " ", "saveconfig"})) {
                link.Fail(QStringLiteral("Fail to Communicate..."),
                          QStringLiteral("The unit did not echo \"set cfgid %1 \" and \"saveconfig\": its "
                                         "configuration may not be saved.")
                              .arg(QString::fromLatin1(id)));
            } else {
                // The only place the id counts up, so after a failure the same id is still there
                // for the next try. `id` keeps the one just saved for the message below.
                state.ConfigId = CountUpConfigId(id);
                saved = true;
            }
        }
    }

    // Done after failures and stops as well, as long as the port is there.
    if (handshake != PortNotOpened && !channel.PortGone()) {
        // Whatever the unit still sends is read until the line has been
        // quiet a moment (bounded), so the port is not closed under it.
        link.WaitOutputDrained();
        // Quiet means 300 ms or the time of 20 characters, whichever is longer; the wait as a
        // whole ends after 1 s plus 20 characters.
        const auto quiet = std::max<std::chrono::milliseconds>(std::chrono::milliseconds(300), channel.CharTimes(20));
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(1) + channel.CharTimes(20);
        int marker = 0;
        while (channel.QuietFor() < quiet && std::chrono::steady_clock::now() < limit && !channel.PortGone()) {
            link.ReadChunk(link.ReceiveBuffer, marker, HandheldLink::ReceiveBufferSize);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    QString configured;
    if (saved) {
        configured = QStringLiteral("Unit configured: id %1, %2 %3%4.")
                         .arg(QString::fromLatin1(id))
                         .arg(taken)
                         .arg(taken == 1 ? QStringLiteral("line") : QStringLiteral("lines"))
                         .arg(unknown ? QStringLiteral(" (%1 UNKNOWN)").arg(unknown) : QString());
        link.Log.Event(QStringLiteral("outcome: %1 The next id is %2.").arg(configured, QString::fromLatin1(state.ConfigId)));
    } else {
        link.Log.Event(link.Outcome(false));
    }
    link.EndChannel();
    if (saved) {
        // Said before the next unit is offered, and held until read.
        host.ShowStatus(configured);
        host.HoldStatus();
    } else if (link.HasFailed() && LinkStopFlag == 0) {
        // A failure stays on show until read; after a stop the status closes at once.
        host.HoldStatus();
    }
    host.CloseStatus();
    state.LinkBusy = false;
    return saved;
}

// True means that the user chose a file, not that the upload worked: its result is dropped here.
// False means the link was busy or the choice was cancelled.
bool SetupHandheld(HandheldState &state, LinkHost &host)
{
    if (state.LinkBusy)
        return false;
    QString path = state.LastConfigFile.isEmpty() ? QString() : QDir(state.LastConfigFolder).filePath(state.LastConfigFile);
    QByteArray id = state.ConfigId;
    if (!host.ChooseConfigFile(path, id))
        return false;
    // Set before the upload, which takes the id from the state; it stays when the upload fails.
    state.ConfigId = id;
    const QFileInfo chosen(path);
    state.LastConfigFile = chosen.completeBaseName() + QStringLiteral(".cfo");
    state.LastConfigFolder = chosen.absolutePath();
    UploadConfiguration(state, host, path, ConfigAccessWord());
    return true;
}
