/*
 * Collects two data files on disk, for the odd and the even fibers of location A or B. Browsing
 * and typing both write through Slot into the shared report request, and UpdateButtons then
 * enables Next if both slots hold a path. The slots outlive a visit, while the text boxes start
 * empty each time.
 */
#include "wizard/DiskOddEvenPage.h"

#include "wizard/WizardAnswers.h"
#include "wizard/WizardHost.h"
#include "wizard/WizardIds.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

DiskOddEvenPage::DiskOddEvenPage(const PageContext &context, bool locationB)
    : WizardPage(context, locationB ? PageDiskOddEvenB : PageDiskOddEvenA,
                 tr("Specify the ODD and EVEN Files to Open"), 190),
      LocationB(locationB)
{
    if (locationB)
        AddGroup(tr("Select Files"), 130, 20, 195, 116);
    else
        AddGroup(tr("Select Files"), 129, 20, 196, 120);
    const QLabel *label = AddStatic(tr("Location:"), 140, 35, 29, 10);
    Location = AddStatic(locationB ? QStringLiteral("B") : QStringLiteral("A"), 171, 35, 94, 10,
                         locationB ? IdcLocationB : IdcLocationA);
    KeepRightOf(Location, label);
    AddStatic(tr("Odd Fibers"), 140, 50, 65, 10, 0, Qt::AlignHCenter | Qt::AlignTop);
    QPushButton *browseOdd = AddButton(IdcBrowse, tr("B&rowse"), 230, 45, 65, 20);
    browseOdd->setAccessibleName(tr("Browse for the odd fibers file"));
    // The flag selects the side throughout the class: false is odd, true is even.
    connect(browseOdd, &QPushButton::clicked, this, [this] { OnBrowse(false); });
    OddPath = AddEdit(IdcEdit, 140, 70, 175, 12);
    AddStatic(tr("Even Fibers"), 140, 95, 65, 10, 0, Qt::AlignHCenter | Qt::AlignTop);
    QPushButton *browseEven = AddButton(IdcBrowseEven, tr("Bro&wse"), 230, 90, 65, 20);
    browseEven->setAccessibleName(tr("Browse for the even fibers file"));
    connect(browseEven, &QPushButton::clicked, this, [this] { OnBrowse(true); });
    EvenPath = AddEdit(IdcEditEven, 140, 115, 175, 12);
    // As on the single file page: a typed or pasted path counts as soon as
    // it names a readable file.
    connect(OddPath, &QLineEdit::textEdited, this, [this](const QString &text) { OnPathTyped(false, text); });
    connect(EvenPath, &QLineEdit::textEdited, this, [this](const QString &text) { OnPathTyped(true, text); });
}

// Location A uses DataFile1 for odd and DataFile2 for even, location B uses DataFile3 and
// DataFile4. The reference leads into the host's request, so assigning to it or clearing it
// changes the request itself, although the method is const.
QString &DiskOddEvenPage::Slot(bool even) const
{
    ReportRequest &request = Host.Request();
    if (LocationB)
        return even ? request.DataFile4 : request.DataFile3;
    return even ? request.DataFile2 : request.DataFile1;
}

void DiskOddEvenPage::OnActivated()
{
    Location->setText(LocationB ? Answers.LocationB : Answers.LocationA);
    OddPath->clear();
    EvenPath->clear();
    // Next stays off until a first choice or edit, even when both slots are still filled;
    // UpdateButtons then looks at the slots.
    SetButtons(WizardButtons::BackOnly);
}

void DiskOddEvenPage::OnBrowse(bool even)
{
    QString path;
    if (!Host.PromptDataFile(this, path))
        return;
    (even ? EvenPath : OddPath)->setText(path);
    Slot(even) = path;
    UpdateButtons();
}

// With both slots filled, editing the odd box to a name that is no file clears the odd slot and
// disables Next; the even slot keeps its path.
void DiskOddEvenPage::OnPathTyped(bool even, const QString &text)
{
    const QFileInfo file(text.trimmed());
    if (file.isFile() && file.isReadable())
        Slot(even) = file.filePath();
    else
        Slot(even).clear();
    UpdateButtons();
}

void DiskOddEvenPage::UpdateButtons()
{
    // Paths chosen on an earlier visit still count: one Browse may be enough.
    SetButtons(!Slot(false).isEmpty() && !Slot(true).isEmpty() ? WizardButtons::BackNext : WizardButtons::BackOnly);
}

NextResult DiskOddEvenPage::OnNext()
{
    if (LocationB)
        return PushAndGo(PageBudget);
    // Method 1 makes the report bidirectional, so location B's pair is asked for next.
    return PushAndGo(Answers.TestMethod == 1 ? PageDiskOddEvenB : PageBudget);
}
