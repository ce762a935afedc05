#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class AccessibleAnnouncer;
class QStatusBar;

// The status bar's one sentence after a command that changed something:
// what was written or changed, and where. The sentence stays until the
// next one, so it can be read after the status window has gone. A screen
// reader speaks it too, as the eye would catch it change.
class StatusFeedback
{
public:
    explicit StatusFeedback(QStatusBar &bar);

    void Say(const QString &sentence);
    const AccessibleAnnouncer &Announcements() const { return *Speaker; }

    // Export PDF and Export CSV: `kind` is "PDF" or "CSV".
    static QString Exported(const QString &kind, const QString &path);
    static QString Erased(const QList<QByteArray> &names);
    static QString Formatted();
    static QString BaudChanged(int rate);
    static QString ReportSaved(const QString &path);
    // Undo and Redo, with the step's name: "Undid Title and Header".
    static QString Undid(const QString &step);
    static QString Redid(const QString &step);
    // A print job that ended well: "R.LLR printed on PDF, 2 pages", or
    // "written to" the file; a batch counts its reports instead of naming one.
    static QString Printed(const QString &document, int reports, const QString &destination, bool toFile, int pages);

private:
    QStatusBar &Bar;
    AccessibleAnnouncer *Speaker; // a child of the bar
};
