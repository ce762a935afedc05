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
    const auto value = static_cast<unsigned char>(byte);
    return value < 0x20 || value == 0x7F;
}

bool IsDigits(const QByteArray &text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A failure stays in the status window until the user presses Cancel; a
// console has no Cancel button and goes on at once.
void WaitForCancel(LinkHost &host)
{
    if (host.CancelOnHeldFailure()) {
        LinkStopFlag = 1;
        return;
    }
    while (LinkStopFlag == 0) {
        host.PumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

QList<QByteArray> ConfigLines(const QByteArray &content)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype cr = content.indexOf('\r'); cr >= 0; cr = content.indexOf('\r', start)) {
        lines.append(content.mid(start, cr - start));
        start = cr + 1;
        while (start < content.size() && (content[start] == '\r' || content[start] == '\n'))
            ++start;
    }
    return lines;
}

QList<QByteArray> ReadConfigFile(const QString &path, QString &refusal)
{
    refusal.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        refusal = QStringLiteral("Cannot read the configuration file %1.").arg(QDir::toNativeSeparators(path));
        return {};
    }
    const QByteArray content = file.read(ConfigFileLimit);
    if (content.size() >= ConfigFileLimit) {
        refusal = QStringLiteral("The configuration file is too long: it must be smaller than %1 bytes.").arg(ConfigFileLimit);
        return {};
    }
    const QList<QByteArray> lines = ConfigLines(content);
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

QString ConfigIdRefusal(const QByteArray &id)
{
    if (std::any_of(id.begin(), id.end(), IsControl))
        return QStringLiteral("The serial # may not hold control characters.");
    if (id.size() > ConfigIdLimit)
        return QStringLiteral("Please enter no more than %1 characters.").arg(ConfigIdLimit);
    return {};
}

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

QByteArray ConfigAccessWord()
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Veltrane"),
                       QStringLiteral("Tarnwell Windows Application"));
    const QString word = settings.value(QStringLiteral("Settings/AccessWord")).toString();
    return word.isEmpty() ? QByteArray("amber(3)") : word.toLatin1();
}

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
        if (channel.IsLost())
            return PortNotOpened;
        if (link.WaitPrompt() == HandheldLink::PromptConsumed)
            return 0;
        if (++promptMisses >= looks()) {
            if (++baudTries > 11)
                return NoUnit;
            baudIndex = baudIndex == 0 ? HighestBaudIndex : baudIndex - 1;
            channel.SetLine(BaudTable[baudIndex]);
            channel.WriteByte('#');
            link.BlockingPause(3 + link.CharTicks(1));
            channel.PurgeInput();
            if (link.SendLine({}) >= 0)
                promptMisses = 0;
            link.WaitOutputDrained();
        }
        channel.ArmPause(5);
        link.PumpMessages();
    }
    return LinkStopFlag;
}

int AwaitConfigReply(HandheldLink &link, std::chrono::milliseconds silence)
{
    SerialLink &channel = *link.Channel();
    int count = 0;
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
        deadline = std::chrono::steady_clock::now() + silence;
        if (byte == '\r' || byte == '\n')
            continue;
        if (byte == '>')
            return count > 0 ? Complaint : 0;
        ++count;
    }
    return LinkStopFlag;
}

bool UploadConfiguration(HandheldState &state, LinkHost &host, const QString &path, const QByteArray &accessWord)
{
    if (state.LinkBusy)
        return false;
    QString refusal = ConfigIdRefusal(state.ConfigId);
    const QList<QByteArray> lines = refusal.isEmpty() ? ReadConfigFile(path, refusal) : QList<QByteArray>();
    if (!refusal.isEmpty()) {
        host.ShowMessage(LinkHost::MessageKind::Error, refusal);
        return false;
    }

    state.LinkBusy = true;
    host.OpenStatus(false);
    host.ShowStatus(QStringLiteral("Initializing Port..."));
    LinkStopFlag = 0;
    HandheldLink link(state, host);
    link.Log.Withhold(accessWord);
    link.BeginChannel(QStringLiteral("configuration upload"));

    bool saved = false;
    const int handshake = ConfigHandshake(link);
    if (handshake != 0) {
        if (LinkStopFlag == 0)
            WaitForCancel(host);
    } else {
        const auto failed = [&] {
            host.ShowStatus(QStringLiteral("Fail to Communicate..."));
            LinkStopFlag = 1;
        };
        for (const QByteArray &line : lines) {
            const int sent = link.SendConfirmed(line, true);
            if (LinkStopFlag)
                break;
            if (sent != 0) {
                failed();
                break;
            }
            const int reply = link.AnswerEnded() ? 0 : AwaitConfigReply(link);
            if (LinkStopFlag)
                break;
            if (reply == Complaint) {
                host.ShowStatus(QStringLiteral("UNKNOWN: ") + QString::fromLatin1(line));
                WaitForCancel(host);
                LinkStopFlag = 0;
            } else if (reply != 0) {
                failed();
                break;
            }
        }
        if (LinkStopFlag == 0) {
            host.ShowStatus(QStringLiteral("Save configuration..."));
            const QByteArray closing[] = {"set cfgid " + state.ConfigId + " \r\n", "priveledge " + accessWord + "\r\n",
                                          "saveconfig\r\n", "priveledge\r\n"};
            bool written = true;
            for (const QByteArray &command : closing)
                written = link.SendLine(command) >= 0 && written;
            link.WaitOutputDrained();
            if (written && !link.Channel()->IsLost()) {
                state.ConfigId = CountUpConfigId(state.ConfigId);
                saved = true;
            } else {
                failed();
            }
        }
    }

    if (handshake != PortNotOpened && link.Channel()) {
        // The closing commands were not awaited: take the unit's answers
        // until the line has been quiet a moment, so the port is not closed
        // under commands the unit is still reading. Both times grow with
        // the characters of the closing commands at the line rate.
        link.WaitOutputDrained();
        SerialLink &channel = *link.Channel();
        const auto quiet = std::max<std::chrono::milliseconds>(std::chrono::milliseconds(300), channel.CharTimes(20));
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5) + channel.CharTimes(160);
        auto quietSince = std::chrono::steady_clock::now();
        int marker = 0;
        while (std::chrono::steady_clock::now() - quietSince < quiet
               && std::chrono::steady_clock::now() < limit && !link.Channel()->IsLost()) {
            if (link.ReadChunk(link.ReceiveBuffer, marker, HandheldLink::ReceiveBufferSize) > 0 || marker)
                quietSince = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    link.Log.Event(saved ? QStringLiteral("outcome: saved, next id %1").arg(QString::fromLatin1(state.ConfigId))
                         : QStringLiteral("outcome: not saved"));
    link.EndChannel();
    host.CloseStatus();
    state.LinkBusy = false;
    return saved;
}

bool SetupHandheld(HandheldState &state, LinkHost &host)
{
    if (state.LinkBusy)
        return false;
    QString path = state.LastConfigFile.isEmpty() ? QString() : QDir(state.LastConfigFolder).filePath(state.LastConfigFile);
    QByteArray id = state.ConfigId;
    if (!host.ChooseConfigFile(path, id))
        return false;
    state.ConfigId = id;
    const QFileInfo chosen(path);
    state.LastConfigFile = chosen.completeBaseName() + QStringLiteral(".cfo");
    state.LastConfigFolder = chosen.absolutePath();
    UploadConfiguration(state, host, path, ConfigAccessWord());
    return true;
}
