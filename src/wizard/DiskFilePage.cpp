/*
 * Lets the user pick one data file on disk for location A or B and stores its path in the report
 * request. Browsing and typing both end in UsePath, the step that enables Next. One class serves
 * both pages, told apart by LocationB.
 */
#include "wizard/DiskFilePage.h"

#include "wizard/WizardAnswers.h"
#include "wizard/WizardHost.h"
#include "wizard/WizardIds.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

DiskFilePage::DiskFilePage(const PageContext &context, bool locationB)
    : WizardPage(context, locationB ? PageDiskFileB : PageDiskFileA,
                 locationB ? tr("Specify the Data File to Open") : tr("Specify the Data File to Open "), 190),
      LocationB(locationB)
{
    AddGroup(tr("Select a File"), 130, 20, 194, 77);
    connect(AddButton(IdcBrowse, tr("B&rowse"), 200, 50, 65, 20), &QPushButton::clicked, this,
            &DiskFilePage::OnBrowse);
    const QLabel *label = AddStatic(tr("Location:"), 140, 35, 32, 11);
    Location = AddStatic(locationB ? QStringLiteral("B") : QStringLiteral("A"), 179, 35, 86, 11,
                         locationB ? IdcLocationB : IdcLocationA);
    KeepRightOf(Location, label);
    // Browse fills the box; a path typed or pasted there counts as soon as
    // it names a readable file.
    Path = AddEdit(IdcEdit, 140, 75, 174, 12);
    Path->setAccessibleName(tr("Data file"));
    connect(Path, &QLineEdit::textEdited, this, &DiskFilePage::OnPathTyped);
}

void DiskFilePage::OnActivated()
{
    // The name from Answers replaces the constructor's A or B and is read anew at each activation.
    Location->setText(LocationB ? Answers.LocationB : Answers.LocationA);
    // clear() does not emit textEdited, so a path stored earlier stays in the request, yet Next
    // waits for a new choice.
    Path->clear();
    SetButtons(WizardButtons::BackOnly);
}

void DiskFilePage::OnBrowse()
{
    QString path;
    if (!Host.PromptDataFile(this, path))
        return;
    Path->setText(path);
    // setText does not emit textEdited either, so the path is stored from here.
    UsePath(path);
}

void DiskFilePage::OnPathTyped(const QString &text)
{
    // Blanks around a pasted path are dropped; a folder fails isFile.
    const QFileInfo file(text.trimmed());
    if (file.isFile() && file.isReadable())
        UsePath(file.filePath());
    else
        SetButtons(WizardButtons::BackOnly);
}

void DiskFilePage::UsePath(const QString &path)
{
    (LocationB ? Host.Request().DataFile2 : Host.Request().DataFile1) = path;
    SetButtons(WizardButtons::BackNext);
}

NextResult DiskFilePage::OnNext()
{
    if (LocationB)
        return PushAndGo(PageBudget);
    // Method 1 makes the report bidirectional, so location B needs a file too.
    return PushAndGo(Answers.TestMethod == 1 ? PageDiskFileB : PageBudget);
}
