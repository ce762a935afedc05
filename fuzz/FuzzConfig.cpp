// The configuration file reader: the lines a file sends against a plain
// reading of the rule (each line is the text before a CR; the CRs and LFs
// after it are skipped; text after the last CR is not sent), and the file
// reader's refusals.
#include "FuzzChecks.h"

#include "link/ConfigUpload.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

QList<QByteArray> PlainLines(const QByteArray &content)
{
    QList<QByteArray> lines;
    QByteArray line;
    bool skipping = false;
    for (const char c : content) {
        if (skipping && (c == '\r' || c == '\n'))
            continue;
        skipping = false;
        if (c == '\r') {
            lines.append(line);
            line.clear();
            skipping = true;
        } else {
            line.append(c);
        }
    }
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
    bool tooLong = content.size() >= ConfigFileLimit;
    for (const QByteArray &line : lines)
        tooLong = tooLong || line.size() > ConfigLineLimit;
    FUZZ_CHECK(refusal.isEmpty() == !tooLong);
    FUZZ_CHECK(tooLong ? read.isEmpty() : read == lines);
    return 0;
}
