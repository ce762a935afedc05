/*
 * Lets the user pick one file from the unit's listing, downloads it and stores its path in the
 * request. The listing arrives through the shared AllFileList, which OnActivated moves into the
 * list widget and empties. OnNext queues the name, runs the download and then picks the next page
 * from the test method and the number of units.
 */
#include "wizard/UnitFilePage.h"

#include "link/ui/NameListItem.h"
#include "wizard/WizardAnswers.h"
#include "wizard/WizardHost.h"
#include "wizard/WizardIds.h"

#include "doc/Text8.h"
#include "link/HandheldState.h"

#include <QLabel>
#include <QListWidget>

UnitFilePage::UnitFilePage(const PageContext &context, bool locationB)
    : WizardPage(context, locationB ? PageUnitFileB : PageUnitFileA,
                 tr("Specify the File(s) to Download From QEL"), 183),
      LocationB(locationB)
{
    AddGroup(tr("Select a File"), 130, 20, 195, 99);
    Names = AddList(IdcList, 140, 45, 60, 65);
    Names->setAccessibleName(tr("Files on the QEL"));
    const QLabel *label = AddStatic(tr("Location:"), 140, 30, 29, 10);
    Location = AddStatic(locationB ? QStringLiteral("B") : QStringLiteral("A"), 171, 30, 94, 10,
                         locationB ? IdcLocationB : IdcLocationA);
    KeepRightOf(Location, label);
    // An emptied selection is ignored here, so the code that clears it sets the buttons itself.
    connect(Names, &QListWidget::itemSelectionChanged, this, [this] {
        if (!Names->selectedItems().isEmpty())
            SetButtons(WizardButtons::BackNext);
    });
}

void UnitFilePage::OnActivated()
{
    Location->setText(LocationB ? Answers.LocationB : Answers.LocationA);
    // A fresh listing (this page is only reached after one) replaces the
    // names shown, so a second visit after a port change offers the files
    // of the unit now connected; a return by Back keeps them.
    QList<QByteArray> &listed = Host.Handheld().AllFileList;
    if (!listed.isEmpty()) {
        Names->clear();
        for (const QByteArray &name : std::as_const(listed))
            new NameListItem(From8Bit(name), Names);
        // Emptying the shared list marks the listing as taken; the next activation without a new
        // one then keeps the names.
        listed.clear();
        WidenToFit(Names, 318); // within the group box
    }
    SetButtons(WizardButtons::BackOnly);
    Names->clearSelection();
    if (LocationB)
        FrameFileOfA(Names, Host.Request().DataFile1);
}

NextResult UnitFilePage::OnNext()
{
    const QList<QListWidgetItem *> selected = Names->selectedItems();
    // Next can still be enabled with nothing selected, since deselecting does not turn it off.
    if (selected.isEmpty()) {
        Host.ShowWarning(this, tr("Please selct a file to download!"));
        return NextResult::Stayed();
    }
    const QString name = selected.first()->text();
    Host.Handheld().FileList.append(To8Bit(name));
    Names->clearSelection();
    SetButtons(WizardButtons::BackOnly);

    const int folder = LocationB ? TempFolderB : TempFolderA;
    if (!Download(folder, {name})) {
        // The selection was cleared above, so pressing Next again without a new pick ends in the
        // warning.
        SetButtons(WizardButtons::BackNext);
        return NextResult::Stayed();
    }
    const QString path = DownloadedPath(folder, name);
    if (LocationB) {
        Host.Request().DataFile2 = path;
        return PushAndGo(PageBudget);
    }
    Host.Request().DataFile1 = path;
    // A uni-directional test needs only this one file, whether there are one or two units.
    if (Answers.TestMethod == 0)
        return PushAndGo(PageBudget);
    // With a bi-directional test, DataLocation 3 (two units) leads to page 142 for the second
    // port; 2 (one unit) falls through to a new listing.
    if (Answers.DataLocation == 3)
        return PushAndGo(PagePortSecond);
    // Location B's file comes from the same unit: list it again.
    Host.Handheld().AllFileList.clear();
    // Success alone is not enough: with an empty listing, location B's page would have nothing new
    // to show.
    if (Host.ListHandheldFiles(window(), ListAll) && !Host.Handheld().AllFileList.isEmpty())
        return PushAndGo(PageUnitFileB);
    SetButtons(WizardButtons::BackNext);
    return NextResult::Stayed();
}

int UnitFilePage::OnBack()
{
    // Drops a listing not yet taken, so the page returned to does not mistake it for a fresh one.
    Host.Handheld().AllFileList.clear();
    return WizardPage::OnBack();
}
