#include "doc/FileContent.h"

#include "doc/OpenRegularFile.h"

#include <algorithm>

bool ReadFileContent(const QString &path, QByteArray &content, QString &error, qint64 limit)
{
    QFile file;
    if (!OpenRegularFile(path, file, error))
        return false;
    if (file.size() > limit) {
        error = QStringLiteral("The file %1 is too large (%2 bytes) to be a report or test data file.")
                    .arg(path)
                    .arg(file.size());
        return false;
    }
    // Read at most one byte past the limit: a file that grows meanwhile
    // cannot make us load more than that. The buffer starts at the file's
    // size, not at the limit: one the limit's size for every small file
    // costs a mapping of hundreds of MB each time, which a folder of
    // thousands of reports feels.
    content.resize(qsizetype(std::min(file.size(), limit) + 1));
    qint64 got = 0;
    for (;;) {
        const qint64 n = file.read(content.data() + got, content.size() - got);
        if (n <= 0)
            break;
        got += n;
        if (got == content.size()) {
            if (got > limit)
                break;
            content.resize(qsizetype(std::min<qint64>(got * 2, limit + 1)));
        }
    }
    content.resize(qsizetype(got));
    if (file.error() != QFile::NoError) {
        error = QStringLiteral("Cannot read the file %1:\n%2").arg(path, file.errorString());
        return false;
    }
    if (content.size() > limit) {
        error = QStringLiteral("The file %1 is too large to be a report or test data file.").arg(path);
        content.clear();
        return false;
    }
    return true;
}
