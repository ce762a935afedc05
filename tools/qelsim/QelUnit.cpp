/*
 * Turns one command line into the whole answer of the simulated unit. Execute logs the line,
 * applies the echo faults and has Output make the text and change the stored state; then it joins
 * echo, text and prompt and marks the byte positions for pauses and a hang-up. Nothing is sent or
 * timed here: the caller acts on the Answer, a new rate included. One mutex guards the shared
 * state, and the private helpers run under Execute's lock, so they must not call the public
 * methods that lock it again. "sum" reports on the latest "send", so the two must come in that
 * order.
 */
#include "QelUnit.h"

#include <QFile>
#include <QRegularExpression>

QelUnit::QelUnit(const QString &storage, int rate)
    : Storage(storage)
    , LineRate(rate)
{
}

int QelUnit::Rate() const
{
    std::lock_guard lock(Mutex);
    return LineRate;
}

void QelUnit::SetRate(int rate)
{
    std::lock_guard lock(Mutex);
    LineRate = rate;
}

void QelUnit::SetFaults(const QelFaults &faults)
{
    std::lock_guard lock(Mutex);
    Injected = faults;
}

// The counters in the copy are what is left of them: Execute and Output count BadSums, NoEcho and
// WrongEcho down in Injected itself.
QelFaults QelUnit::Faults() const
{
    std::lock_guard lock(Mutex);
    return Injected;
}

QList<QByteArray> QelUnit::Log() const
{
    std::lock_guard lock(Mutex);
    return Commands;
}

void QelUnit::ClearLog()
{
    std::lock_guard lock(Mutex);
    Commands.clear();
}

QByteArray QelUnit::ConfigId() const
{
    std::lock_guard lock(Mutex);
    return Id;
}

void QelUnit::SetModel(const QByteArray &model)
{
    std::lock_guard lock(Mutex);
    Model = model;
}

// The cast makes bytes from 0x80 up negative even where plain char is unsigned: 0x01 0xFF gives 1
// - 1 = 0, and 0xFF alone wraps to 65535.
quint16 QelUnit::Sum(const QByteArray &bytes)
{
    quint16 sum = 0;
    for (const char byte : bytes)
        sum = quint16(sum + static_cast<signed char>(byte));
    return sum;
}

// Halves the length of the first line to find the place: "ABCD\r\n" has its line end at 4, so the
// result is "AB>CD\r\n". Without a line end the whole content counts as the line, and empty
// content becomes ">".
QByteArray QelUnit::WithPrompt(const QByteArray &content)
{
    qsizetype lineEnd = content.indexOf('\r');
    if (const qsizetype feed = content.indexOf('\n'); lineEnd < 0 || (feed >= 0 && feed < lineEnd))
        lineEnd = feed;
    const qsizetype at = (lineEnd < 0 ? content.size() : lineEnd) / 2;
    return content.left(at) + '>' + content.mid(at);
}

QByteArray QelUnit::WithoutFinalLineBreak(QByteArray content)
{
    while (content.endsWith('\r') || content.endsWith('\n'))
        content.chop(1);
    return content;
}

QByteArray QelUnit::Noise(qint64 count, quint32 seed)
{
    // A small generator of its own: the same noise on every platform.
    QByteArray noise;
    noise.reserve(count);
    // Zero would stay zero through every shift and XOR below and give nothing but zero bytes.
    quint32 state = seed ? seed : 1;
    // Runs on the size reached, not on the rounds made, so a '>' left out is made up for and
    // exactly `count` bytes come back.
    while (noise.size() < count) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        const char byte = char(state >> 24);
        if (byte != '>')
            noise.append(byte);
    }
    return noise;
}

QelUnit::Parity QelUnit::ParityOf(const QByteArray &content)
{
    // Body lines 3 and on are fibre rows, up to the "[" of the header section.
    static const QRegularExpression lineBreaks(QStringLiteral("[\r\n]+"));
    const QStringList lines = QString::fromLatin1(content).split(lineBreaks, Qt::SkipEmptyParts);
    int odd = 0;
    int even = 0;
    // Empty parts were dropped by the split, so index 2 is the third line that holds text, however
    // many blank lines lie between.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        if (lines[i].startsWith(QLatin1Char('[')))
            break;
        bool number = false;
        // The fibre number is the text before the first tab; a row where that is no integer counts
        // for neither side.
        const int fibre = lines[i].section(QLatin1Char('\t'), 0, 0).toInt(&number);
        if (number)
            ++(fibre % 2 ? odd : even);
    }
    if (odd > 0 && even == 0)
        return Parity::Odd;
    if (even > 0 && odd == 0)
        return Parity::Even;
    return Parity::All;
}

QStringList QelUnit::StoredNames() const
{
    return Storage.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

// Ignores case; when stored names differ only in case, the first in the listing's order wins.
// Empty when there is no such file.
QString QelUnit::StoredPath(const QByteArray &name) const
{
    const QString wanted = QString::fromLatin1(name);
    for (const QString &stored : StoredNames())
        if (stored.compare(wanted, Qt::CaseInsensitive) == 0)
            return Storage.filePath(stored);
    return {};
}

QelUnit::Answer QelUnit::Execute(const QByteArray &line)
{
    std::lock_guard lock(Mutex);
    // Logged ahead of the faults, so a command that gets no answer still shows up, with the rate
    // in force when it came.
    Commands.append(QByteArray::number(LineRate) + ' ' + line);

    Answer answer;
    // operator[] adds a zero entry for a line that has none; the remove below takes it out again.
    // With a count of 2, two calls return an empty answer before Output runs, so they change no
    // stored state, and the third is answered.
    if (int &silent = Injected.NoEcho[line]; silent > 0) {
        --silent;
        return answer;
    }
    Injected.NoEcho.remove(line);
    QByteArray echo = line;
    answer.EchoSize = echo.size();
    if (int &garbled = Injected.WrongEcho[line]; garbled > 0) {
        --garbled;
        // Its last character as '?' when the echo goes as a whole line; as
        // typed the right text has gone already, and a '?' follows it.
        echo = line.isEmpty() ? QByteArray("?") : line.left(line.size() - 1) + '?';
        // "dir" becomes "di?", of which 2 bytes still echo the command; an empty line becomes "?"
        // with none.
        answer.EchoSize = qMax<qsizetype>(0, line.size() - 1);
    } else {
        Injected.WrongEcho.remove(line);
    }

    qint64 hangUpAt = -1;
    // Runs before any silence is applied: a "send" cut short below has still set LastSum to the
    // sum of the whole file.
    QByteArray output = Output(line, hangUpAt, answer.NewRate);
    answer.Bytes = echo + "\r\n";
    // Output counts from the first byte of the file, the answer from the echo: for "send A" the
    // echo and its line end take 8 bytes, so a hang-up after 10 file bytes falls at 18.
    if (hangUpAt >= 0)
        answer.HangUpAt = answer.Bytes.size() + hangUpAt;
    const bool faultFile = Injected.FaultFile.isEmpty() || line.mid(5).compare(Injected.FaultFile, Qt::CaseInsensitive) == 0;
    const qint64 silentAfter = line.startsWith("send ") ? (faultFile ? Injected.SilentAfter : -1)
        : line == "dir" || line.startsWith("dir ")     ? Injected.SilentListingAfter
                                                         : -1;
    if (silentAfter >= 0) {
        answer.Bytes += output.left(silentAfter); // and never a prompt
        return answer;
    }
    // Only an accepted rate sets NewRate, so "baud 9600" still gets its prompt.
    if (answer.NewRate && Injected.BaudWithoutPrompt)
        return answer; // the echo and its line end, then the new rate
    answer.Bytes += output + '>';
    if (Injected.PromptPauseMs > 0 && line.startsWith("send ")) {
        // Each '>' of the file, not the prompt after it.
        for (qsizetype i = answer.Bytes.size() - output.size() - 1; i < answer.Bytes.size() - 1; ++i)
            if (answer.Bytes[i] == '>')
                answer.PauseAfter.append(i);
        answer.PauseMs = Injected.PromptPauseMs;
    }
    return answer;
}

// Gives the text between echo and prompt. `hangUpAt` and `newRate` are written only when they
// apply, so the caller must set them to -1 and 0 first.
QByteArray QelUnit::Output(const QByteArray &command, qint64 &hangUpAt, int &newRate)
{
    const qsizetype blank = command.indexOf(' ');
    const QByteArray word = blank < 0 ? command : command.left(blank);
    const QByteArray argument = command.mid(word.size() + 1);

    if (word == "dir") {
        if (!argument.isEmpty() && argument != "all" && argument != "odd" && argument != "even")
            return "Bad argument\r\n";
        if (Injected.NoiseListing >= 0)
            return Noise(Injected.NoiseListing, Injected.NoiseSeed);
        // Blank lines and any mix of line ends, as some firmware sends them.
        static const QByteArray mixed[] = {"\n", "\r\r\n", "\n\n", "\r", "\r\n\r\n"};
        int lineEnd = 0;
        QByteArray names = Injected.MixedLineEnds ? "\r\n\r\n" : "";
        for (const QString &name : StoredNames()) {
            if (!argument.isEmpty()) {
                QFile file(Storage.filePath(name));
                // A file that cannot be read is listed with the "all" files.
                const Parity parity = file.open(QIODevice::ReadOnly) ? ParityOf(file.readAll()) : Parity::All;
                const Parity wanted = argument == "odd" ? Parity::Odd : argument == "even" ? Parity::Even : Parity::All;
                if (parity != wanted)
                    continue;
            }
            names += name.toLatin1() + (Injected.MixedLineEnds ? mixed[lineEnd++ % 5] : QByteArray("\r\n"));
        }
        if (argument.isEmpty())
            for (const QByteArray &name : Injected.ExtraNames)
                names += name + "\r\n";
        return names;
    }
    if (word == "send") {
        QFile file(StoredPath(argument));
        QByteArray data;
        if (file.open(QIODevice::ReadOnly))
            data = file.readAll();
        if (Injected.PromptInFiles)
            data = WithPrompt(data);
        if (Injected.NoFinalLineBreak)
            data = WithoutFinalLineBreak(data);
        // The order decides what the sum covers: the two changes above are part of the stored file
        // and counted, the '>' inserted below is not, so a PC summing what it received gets 62
        // (0x3E) more. A missing file is sent as empty data.
        LastSum = Sum(data);
        if (Injected.PromptInData && data.size() > 1)
            data.insert(data.size() / 2, '>');
        const bool faultFile = Injected.FaultFile.isEmpty() || argument.compare(Injected.FaultFile, Qt::CaseInsensitive) == 0;
        // Capped at the file's size, so a larger number hangs up after the last file byte, ahead
        // of the prompt.
        if (Injected.HangUpAfter >= 0 && faultFile)
            hangUpAt = qMin<qint64>(Injected.HangUpAfter, data.size());
        return data;
    }
    if (command == "sum") {
        quint16 sum = LastSum;
        if (Injected.BadSums > 0) {
            --Injected.BadSums;
            // Only the local copy is changed, so once BadSums is used up the next "sum" gives the
            // right value for the same file.
            sum = quint16(sum + 1);
        }
        return QByteArray::number(sum, 16).toUpper() + "\r\n";
    }
    if (word == "erase") {
        const QString path = StoredPath(argument);
        if (!path.isEmpty())
            QFile::remove(path);
        return {};
    }
    if (command == "format") {
        for (const QString &name : StoredNames())
            Storage.remove(name);
        return {};
    }
    if (word == "baud") {
        // Text that is no number gives 0 and is refused like an unlisted rate. LineRate stays as
        // it is: the prompt belongs to the old rate, and the caller sets the new one afterwards.
        const int rate = argument.toInt();
        if (rate == 300 || rate == 1200 || rate == 2400 || rate == 4800)
            newRate = rate;
        return {};
    }
    if (command == "show cfgmodel")
        return Model + "\r\n";
    if (command == "show cfgid")
        return Id + "\r\n";
    if (word == "set" && argument.startsWith("cfgid ")) {
        // For "set cfgid 1002" the argument is "cfgid 1002", and the text from index 6 is the new
        // id.
        Id = argument.mid(6).trimmed();
        return {};
    }
    // Anything else is a configuration line; the unit takes it unless told
    // to complain about it.
    if (Injected.Complaints.contains(command))
        return "Unknown parameter: " + command + "\r\n";
    return {};
}
