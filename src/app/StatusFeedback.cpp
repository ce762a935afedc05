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
    Bar.showMessage(sentence);
    Speaker->Announce(sentence);
}

QString StatusFeedback::Exported(const QString &kind, const QString &path)
{
    return QStringLiteral("%1 exported to %2").arg(kind, QDir::toNativeSeparators(path));
}

QString StatusFeedback::Erased(const QList<QByteArray> &names)
{
    QStringList shown;
    for (const QByteArray &name : names)
        shown << QString::fromLatin1(name);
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
