/*
 * Shortens a path in steps, going on only while the result exceeds Longest: whole path, folder and
 * file name, file name alone, end of the file name.
 */
#include "app/RecentFileLabel.h"

#include <QDir>
#include <QFileInfo>

QString RecentFileLabel::Shown(const QString &path)
{
    const QString whole = QDir::toNativeSeparators(path);
    if (whole.size() <= Longest)
        return whole;
    const QString ellipsis(QChar(0x2026));
    const QString separator = QDir::toNativeSeparators(QStringLiteral("/"));
    const QFileInfo file(path);
    const QString folder = file.dir().dirName();
    QString shown = ellipsis + separator + folder + separator + file.fileName();
    if (folder.isEmpty() || shown.size() > Longest)
        shown = ellipsis + separator + file.fileName();
    // A file name longer than the whole allowance keeps its end, extension included.
    if (shown.size() > Longest)
        shown = ellipsis + file.fileName().right(Longest - 1);
    // Never over Longest: the last cut is the ellipsis plus 59 characters, 60 in all.
    return shown;
}
