/*
 * Lets the user pick files from one folder and appends their full paths to a list the caller owns,
 * which must outlive the dialog. The folder and the pattern together decide what is listed:
 * changing either one ends in ListFolder, which rebuilds the list from both. The caller's list is
 * touched only on OK, so Cancel leaves it as it was.
 */
#include "app/BatchPrintDialog.h"
#include "app/Prompts.h"
#include "res/DialogUnits.h"
#include "res/TextFit.h"

#include "res/ArrowKeySelection.h"
#include "res/CaptionNames.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {
// The pattern is held as the dialog has always held it, in at most 260 characters.
constexpr int PatternLength = 260;
}

BatchPrintDialog::BatchPrintDialog(QStringList &printList, Prompts &prompts, QWidget *parent)
    : QDialog(parent), PrintList(printList), Ask(prompts)
{
    const DialogUnits units(font());
    setWindowTitle(QStringLiteral("Chose Files to Print"));
    setFixedSize(units.X(268), units.Y(178));

    // Positions are given in dialog units and converted through the dialog's font, so the layout
    // grows with the text.
    auto place = [&](QWidget *widget, int x, int y, int width, int height) {
        widget->setGeometry(units.Rect(x, y, width, height));
    };
    PlaceGroupBox(*new QGroupBox(QStringLiteral("Current Path"), this), units.Rect(14, 7, 240, 34));
    FolderLine = new QLabel(this);
    FolderLine->setObjectName(QStringLiteral("folder"));
    FolderLine->setTextFormat(Qt::PlainText);
    place(FolderLine, 22, 21, 224, 10);
    place(new QLabel(QStringLiteral("File List:"), this), 15, 43, 50, 8);
    FileList = new QListWidget(this);
    FileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FileList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    place(FileList, 15, 55, 91, 95);
    auto *browse = new QPushButton(QStringLiteral("&Browse for a new directory"), this);
    browse->setAutoDefault(false);
    place(browse, 132, 69, 109, 14);
    place(new QLabel(QStringLiteral("File Extension:"), this), 157, 105, 60, 8);
    Patterns = new QComboBox(this);
    Patterns->addItems({QStringLiteral("Report Files(*.LLR)"), QStringLiteral("All Files(*.*)")});
    place(Patterns, 132, 116, 109, 14);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    place(ok, 61, 157, 50, 14);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setAutoDefault(false);
    place(cancel, 165, 157, 50, 14);

    connect(browse, &QPushButton::clicked, this, &BatchPrintDialog::Browse);
    // Connected after the entries are added, so filling the box does not trigger a listing before
    // a folder is set. The first pattern and listing are therefore set by hand below.
    connect(Patterns, &QComboBox::currentIndexChanged, this, &BatchPrintDialog::SelectPattern);
    connect(ok, &QPushButton::clicked, this, &BatchPrintDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &BatchPrintDialog::reject);

    // These helpers are handed the whole dialog, so they run once its controls exist.
    FitChildrenToText(*this);
    NameControlsFromCaptions(*this);
    ArrowKeySelection::Install(*FileList);
    CurrentPattern = QStringLiteral("*.LLR");
    CurrentFolder = QDir::currentPath();
    ListFolder();
    // Centres the dialog over the parent's top-level window: with that centre at (500, 400) and a
    // 400 x 300 dialog, the corner goes to (301, 251).
    if (parent)
        move(parent->window()->geometry().center() - rect().center());
}

void BatchPrintDialog::ListFolder()
{
    // Ordinary files only; names compare as the user reads them, whatever
    // their case. "*.*" means every file, those without an extension too.
    QDir folder(CurrentFolder);
    const QString pattern = CurrentPattern == QStringLiteral("*.*") ? QStringLiteral("*") : CurrentPattern;
    folder.setNameFilters({pattern});
    folder.setFilter(QDir::Files | QDir::Readable);
    folder.setSorting(QDir::Name | QDir::IgnoreCase);
    // Clearing also drops the selection, so files picked under an earlier folder or pattern cannot
    // be queued with the new folder's path.
    FileList->clear();
    FileList->addItems(folder.entryList());
    FolderLine->setText(QDir::toNativeSeparators(CurrentFolder));
}

void BatchPrintDialog::SelectPattern(int index)
{
    // A call from code may find the box on another entry. With entry 0 shown, SelectPattern(1)
    // moves the box, whose signal calls this again with 1; that second pass finds them equal and
    // does the listing, so it happens once.
    if (Patterns->currentIndex() != index) {
        Patterns->setCurrentIndex(index); // comes back here through the signal
        return;
    }
    CurrentPattern = (index == 1 ? QStringLiteral("*.*") : QStringLiteral("*.LLR")).left(PatternLength);
    ListFolder();
}

void BatchPrintDialog::Browse()
{
    const QString chosen = Ask.FolderName(this, QStringLiteral("Choose a folder"), CurrentFolder);
    // A cancelled picker names no folder: the list and the queued paths stay
    // with the folder shown.
    if (chosen.isEmpty())
        return;
    CurrentFolder = chosen;
    // This changes the working directory of the whole process: the next dialog opened starts in
    // this folder, and relative paths used elsewhere resolve against it.
    QDir::setCurrent(CurrentFolder);
    ListFolder();
}

void BatchPrintDialog::accept()
{
    const QList<QListWidgetItem *> selected = FileList->selectedItems();
    // OK with nothing selected does nothing: the dialog stays open and the print list is
    // unchanged, even if it already had entries.
    if (selected.isEmpty())
        return;
    // From the top of the list down, whatever order they were picked in.
    for (int row = 0; row < FileList->count(); ++row) {
        // Rows 4 and 1, picked in that order, are queued as 1 then 4, after entries the list
        // already held.
        if (FileList->item(row)->isSelected())
            PrintList << QDir(CurrentFolder).filePath(FileList->item(row)->text());
    }
    if (!PrintList.isEmpty())
        QDialog::accept();
}
