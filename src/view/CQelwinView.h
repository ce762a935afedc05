#pragma once

#include "res/CommandTarget.h"
#include "res/AccessibleAnnouncer.h"
#include "view/DrawReport.h"
#include "view/ReportRowIndex.h"

#include <QAbstractScrollArea>
#include <memory>

class CQelwinDoc;
class ReportReading;
class PrintHost;
class ReportSurface;

// The scrolling report window: draws its document with DrawReport and runs
// the report editors (title and header, table settings).
class CQelwinView : public QAbstractScrollArea, public CommandTarget
{
    Q_OBJECT

public:
    // The least width of the report's scroll extent, in device units; a
    // report wider than that on the screen widens it to its own width.
    static constexpr int ExtentWidth = 720;

    explicit CQelwinView(CQelwinDoc &doc, QWidget *parent = nullptr);
    ~CQelwinView() override;

    CQelwinDoc &GetDocument() { return Doc; }

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, CommandState &state) override;

    // Set by the print pass around its DrawReport; clear otherwise.
    bool Printing = false;

    // The application as the print job sees it; without one the window
    // does not print.
    void SetPrintHost(PrintHost *host) { Host = host; }
    // The print command (57607): one print job of this report and, when
    // printing unattended, of every further queued file.
    void PrintReport();
    // Print Preview (57609): the pages the print command would print; its
    // Print button prints them through the print command.
    void PreviewReport();

    // Draws the report onto `surface`, the printer branch when Printing is set;
    // on the screen only what meets `area` (device units), all when it is null.
    ReportPassResult DrawReport(ReportSurface &surface, const QRect &area = {});

    // The name in the printed footer: set by whoever names the window (a new
    // report's default name, a batch file's full path), else the file name.
    void SetDocumentTitle(const QString &title) { DocumentTitle = title; }
    QString GetDocumentTitle() const;

    int LineHeight() const { return Line; }
    QSize ScrollExtent() const { return Extent; }

    // Scroll extent from the current document: rows, visible header lines and
    // room for the title, at the screen's row height.
    void UpdateScrollExtent();

    // The report as a screen reader reads it, kept until the content changes.
    const ReportReading &Reading();
    // The report line of the current row (3 and on), which the arrow keys
    // move; -1 before the first move.
    qsizetype CurrentLine() const { return Current; }
    void SetCurrentLine(qsizetype line);
    // The column of the current cell in the read table, which Left and Right
    // move once a row is current; the fibre column until then.
    int CurrentColumn();

    // Where the screen draws the report's parts, in report units, and where
    // such a rectangle is on the screen now (scrolled, in global pixels).
    ScreenReportParts Parts();
    QRect OnScreen(const QRect &area) const;
    // The band of report line `line` (3 and on), across the whole extent.
    QRect RowArea(qsizetype line);

    // The result line holds the focus (Ctrl+End, "Go to Result") until an
    // arrow goes back to the table.
    bool ResultFocused() const { return OnResult; }
    void GoToResult();

    // What the window last announced to a screen reader: its title and
    // result, once as it opens and again when the result changes.
    const AccessibleAnnouncer &Announcements() const { return Speaker; }

    // Runs the editors; true when the document was changed.
    bool EditHeader();
    bool EditTable();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QFont ScreenBoldFont() const;
    int ScreenLineHeight() const;
    void SetScrollExtent(int height);
    void SizeToContent();
    // Tells a screen reader which cell has the focus now.
    void ReportFocus();
    // Announces the title and the result: always with `opening`, else only
    // when the result is not the one announced last.
    void AnnounceVerdict(bool opening);

    CQelwinDoc &Doc;
    PrintHost *Host = nullptr;
    bool Shown = false;
    bool JobRunning = false;
    QString DocumentTitle;
    ReportRowIndex Rows; // rebuilt by the first pass after a content change
    int Line = 0;
    QSize Extent{ExtentWidth, 0};
    std::unique_ptr<ReportReading> Read;
    qsizetype Current = -1;
    int Column = -1; // -1: the fibre column
    bool OnResult = false;
    AccessibleAnnouncer Speaker{this};
    QString AnnouncedResult;
    bool OpeningPending = false;
};
