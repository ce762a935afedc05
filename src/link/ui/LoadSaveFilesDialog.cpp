/*
 * Lets the user pick names to save, a target folder and whether to include the model. "Save All"
 * drives the list, selecting every row and locking it while ticked. Save collects the names into
 * Chosen and accepts the dialog only if there are some. The folder is held in CurrentFolder with
 * native separators and mirrored in the label, and the caller reads the results through the
 * getters after acceptance.
 */
#include "link/ui/LoadSaveFilesDialog.h"

#include "link/ui/NameListItem.h"
#include "res/DialogUnits.h"
#include "res/TextFit.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

LoadSaveFilesDialog::LoadSaveFilesDialog(const QList<QByteArray> &names, const QString &folder, QWidget *owner)
    : QDialog(owner)
    , CurrentFolder(QDir::toNativeSeparators(folder))
{
    setWindowTitle(QStringLiteral("Load and Save File(s)"));
    const DialogUnits units(font());
    setFixedSize(units.X(268), units.Y(179));

    auto *listLabel = new QLabel(QStringLiteral("File List:"), this);
    listLabel->setGeometry(units.Rect(7, 5, 60, 9));
    Names = new QListWidget(this);
    Names->setProperty("controlId", ListId);
    Names->setGeometry(units.Rect(7, 16, 120, 156));
    Names->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Names->setSortingEnabled(true);
    // Sorting is already on, so items take their sorted place as they are added; the list owns
    // them.
    for (const QByteArray &name : names)
        new NameListItem(QString::fromLatin1(name), Names);

    auto *group = new QGroupBox(QStringLiteral("Save Files To"), this);
    PlaceGroupBox(*group, units.Rect(135, 7, 126, 44));
    FolderText = new QLabel(CurrentFolder, this);
    FolderText->setProperty("controlId", FolderId);
    FolderText->setGeometry(units.Rect(141, 19, 114, 28));
    FolderText->setWordWrap(true);
    FolderText->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *browse = new QPushButton(QStringLiteral("Browse for a new directory"), this);
    browse->setProperty("controlId", BrowseId);
    browse->setGeometry(units.Rect(135, 56, 126, 14));
    SaveAll = new QCheckBox(QStringLiteral("Save All"), this);
    SaveAll->setProperty("controlId", SaveAllId);
    SaveAll->setGeometry(units.Rect(135, 80, 80, 10));
    ModelBox = new QCheckBox(QStringLiteral("Include Model"), this);
    ModelBox->setProperty("controlId", IncludeModelId);
    ModelBox->setGeometry(units.Rect(135, 96, 80, 10));
    ModelBox->setChecked(true); // checked at every opening, whatever was chosen before

    auto *save = new QPushButton(QStringLiteral("Save"), this);
    save->setProperty("controlId", SaveId);
    save->setGeometry(units.Rect(135, 158, 60, 14));
    save->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setProperty("controlId", 2);
    cancel->setGeometry(units.Rect(201, 158, 60, 14));

    FitChildrenToText(*this);
    // Given a default here because OnBrowse calls it without checking that it is set.
    BrowseFolder = [](QWidget *parent, const QString &start) {
        return QFileDialog::getExistingDirectory(parent, QStringLiteral("Select a Folder"), start);
    };
    connect(SaveAll, &QCheckBox::toggled, this, &LoadSaveFilesDialog::OnSaveAll);
    connect(browse, &QPushButton::clicked, this, &LoadSaveFilesDialog::OnBrowse);
    // Connected to OnSave and not to accept, so that a click with nothing chosen cannot close the
    // dialog.
    connect(save, &QPushButton::clicked, this, &LoadSaveFilesDialog::OnSave);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    if (owner)
        move(owner->mapToGlobal(owner->rect().center()) - QPoint(width() / 2, height() / 2));
}

bool LoadSaveFilesDialog::IncludeModel() const
{
    return ModelBox->isChecked();
}

void LoadSaveFilesDialog::OnSaveAll(bool checked)
{
    // Unticking clears every row; a selection made before ticking is not brought back.
    for (int i = 0; i < Names->count(); ++i)
        Names->item(i)->setSelected(checked);
    // Locked while "Save All" is ticked, so the rows shown as selected stay in step with what will
    // be saved.
    Names->setEnabled(!checked);
}

void LoadSaveFilesDialog::OnBrowse()
{
    // A cancelled browse keeps the folder shown.
    const QString chosen = BrowseFolder(this, CurrentFolder);
    if (chosen.isEmpty())
        return;
    // Qt's folder dialog answers with forward slashes; converting keeps the label and Folder() in
    // the constructor's form, so on Windows "C:/Data" becomes "C:\Data".
    CurrentFolder = QDir::toNativeSeparators(chosen);
    FolderText->setText(CurrentFolder);
}

void LoadSaveFilesDialog::OnSave()
{
    Chosen.clear();
    // Going by row yields the list's sorted order, not the order of clicking. toLatin1 undoes the
    // constructor's fromLatin1, so characters above 0x7F return as the bytes they came from.
    for (int i = 0; i < Names->count(); ++i)
        if (SaveAll->isChecked() || Names->item(i)->isSelected())
            Chosen.append(Names->item(i)->text().toLatin1());
    // With no names the dialog just stays open, without a message.
    if (!Chosen.isEmpty())
        accept();
}
