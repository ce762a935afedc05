#pragma once

#include <QByteArray>

class CQelwinDoc;
class ReportSurface;

// How one drawing pass runs: screen or printer branch, and the document's
// title for the printed footer.
struct ReportPass
{
    bool Printing = false;
    QByteArray DocumentTitle;
};

struct ReportPassResult
{
    int LineHeight = 0; // L of this pass
    int Pages = 0;      // pages finished (printer branch)
    bool Completed = true; // false when ending a page failed
};

// The report's fonts: "Verdana" 10 points at the surface's resolution.
int ReportFontHeight(int resolutionY);
// Row height for a bold font of text height `textHeight`: 1.3 times, truncated.
inline int RowHeight(int textHeight) { return textHeight * 13 / 10; }

// Draws the whole report onto `surface`: the title, the header table and the
// ruled loss table; in the printer branch also the page breaks, the repeated
// heading rows and the footers. Refreshes the document's display settings
// from its hidden header items and may lower FibersPerConnector.
ReportPassResult DrawReport(CQelwinDoc &doc, ReportSurface &surface, const ReportPass &pass);

// The width a screen pass needs to show all of the report, for a bold font of
// average character width `W`: the header and loss tables with the margin on
// both sides, or the title when it is wider. Refreshes the display settings
// as a pass does.
int ScreenReportWidth(CQelwinDoc &doc, int W);
