/*
 * Shows a sentence in the status bar and has it announced. The static functions only build and
 * return sentences, so nothing appears until one is passed to Say.
 */
#include "app/StatusFeedback.h"

#include "res/AccessibleAnnouncer.h"

#include <QDir>
#include <QStatusBar>

StatusFeedback::StatusFeedback(QStatusBar &bar)
    : Bar(bar), Speaker(new AccessibleAnnouncer(&bar))
{
}

void StatusFeedback::Say(const QString &sentence)
{
    // Without a timeout the message stays until another replaces or clears it.
    Bar.showMessage(sentence);
    Speaker->Announce(sentence);
}

QString StatusFeedback::Exported(const QString &kind, const QString &path)
{
    // Both values go into one arg call, so a "%1" or "%2" inside a path is not taken for a place
    // marker.
    return QStringLiteral("%1 exported to %2").arg(kind, QDir::toNativeSeparators(path));
}

QString StatusFeedback::Erased(const QList<QByteArray> &names)
{
    QStringList shown;
    for (const QByteArray &name : names)
        shown << QString::fromLatin1(name);
    // The first name is read only when there is exactly one; an empty list takes the plural form
    // with 0.
    return names.size() == 1 ? QStringLiteral("1 file erased on the handheld: %1").arg(shown.first())
                             : QStringLiteral("%1 files erased on the handheld: %2").arg(names.size()).arg(shown.join(QStringLiteral(", ")));
}

QString StatusFeedback::Formatted()
{
    return QStringLiteral("Handheld formatted: its storage is empty");
}

QString StatusFeedback::BaudChanged(int rate)
{
    return QStringLiteral("Handheld and line now at %1 baud").arg(rate);
}

QString StatusFeedback::ReportSaved(const QString &path)
{
    return QStringLiteral("Report saved as %1").arg(QDir::toNativeSeparators(path));
}

QString StatusFeedback::Undid(const QString &step)
{
    return QStringLiteral("Undid %1").arg(step);
}

QString StatusFeedback::Redid(const QString &step)
{
    return QStringLiteral("Redid %1").arg(step);
}

QString StatusFeedback::Printed(const QString &document, int reports, const QString &destination, bool toFile, int pages)
{
    // A batch drops the document name: 3 reports written to the file out.pdf on one page give "3
    // reports written to out.pdf, 1 page".
    const QString what = reports > 1 ? QStringLiteral("%1 reports").arg(reports) : document;
    const QString where = toFile ? QStringLiteral("written to %1").arg(QDir::toNativeSeparators(destination))
                                 : QStringLiteral("printed on %1").arg(destination);
    const QString count = pages == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(pages);
    return QStringLiteral("%1 %2, %3").arg(what, where, count);
}
