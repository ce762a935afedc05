#pragma once

#include <QPageLayout>

class CQelwinView;
class PrintHost;
class QPrintPreviewDialog;

// Print Preview: Qt's preview dialog showing the pages a print job of the
// report would print, on the printer it would print on, painted by the print
// job's own page pass. Its Print button closes it and leaves the printing to
// the print command, so printing from here prints as Print does.
class PrintPreview
{
public:
    PrintPreview(CQelwinView &view, PrintHost &host);

    // Shows the preview until it is closed; true when its Print button was pressed.
    bool Run();
    // The page layout last shown, with any change made in the preview.
    QPageLayout Layout() const { return Shown; }

    // The dialog while Run shows it, else null.
    static QPrintPreviewDialog *Current();

private:
    CQelwinView &View;
    PrintHost &Host;
    QPageLayout Shown;
};
