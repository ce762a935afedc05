// The configuration file reader: the lines a file sends against a plain
// reading of the rule (a line ends at CR LF, LF or CR; the CRs and LFs after
// it are skipped; the last line counts without a line end), and the file
// reader's refusals.
#include "FuzzChecks.h"

#include "link/ConfigUpload.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace {

QList<QByteArray> PlainLines(const QByteArray &content)
{
    QList<QByteArray> lines;
    QByteArray line;
    bool inLine = false;   // some text, or the start of the file, is waiting for its end
    bool skipping = false; // after a line end
    for (const char c : content) {
        const bool end = c == '\r' || c == '\n';
        if (skipping && end)
            continue;
        skipping = false;
        if (end) {
            lines.append(line);
            line.clear();
            inLine = false;
            skipping = true;
        } else {
            line.append(c);
            inLine = true;
        }
    }
    if (inLine)
        lines.append(line);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir folder;
    const QByteArray content = FuzzBytes(data, size);
    const QList<QByteArray> lines = ConfigLines(content);
    FUZZ_CHECK(lines == PlainLines(content));

    const QString path = folder.filePath(QStringLiteral("unit.cfo"));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(content) == content.size());
    }
    QString refusal;
    const QList<QByteArray> read = ReadConfigFile(path, refusal);
    bool refused = content.size() >= ConfigFileLimit;
    for (const QByteArray &line : lines)
        refused = refused || line.size() > ConfigLineLimit;
    // A file that would send no configuration line is refused too.
    refused = refused || std::all_of(lines.begin(), lines.end(), [](const QByteArray &line) { return line.isEmpty(); });
    FUZZ_CHECK(refusal.isEmpty() == !refused);
    FUZZ_CHECK(refused ? read.isEmpty() : read == lines);
    return 0;
}
