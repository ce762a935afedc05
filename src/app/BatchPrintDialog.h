#pragma once

#include <QDialog>
#include <QStringList>

class Prompts;
class QComboBox;
class QLabel;
class QListWidget;

// "Chose Files to Print" (layout 109): a folder's report files to print in
// one batch. OK queues the selected files' full paths in the print list.
class BatchPrintDialog : public QDialog
{
    Q_OBJECT

public:
    // Control ids of the layout.
    enum : int { IdFolder = 1001, IdPattern = 1005, IdFiles = 1018, IdBrowse = 1084 };

    BatchPrintDialog(QStringList &printList, Prompts &prompts, QWidget *parent = nullptr);

    QString Folder() const { return CurrentFolder; }
    QString Pattern() const { return CurrentPattern; }
    QListWidget *Files() const { return FileList; }
    QComboBox *PatternChoice() const { return Patterns; }

    // Browse: the folder picker; a cancelled picker keeps the folder shown.
    void Browse();
    // Selects the pattern of entry `index` and lists the folder again.
    void SelectPattern(int index);

public Q_SLOTS:
    void accept() override;

private:
    void ListFolder();

    QStringList &PrintList;
    Prompts &Ask;
    QString CurrentFolder;
    QString CurrentPattern;
    QLabel *FolderLine;
    QListWidget *FileList;
    QComboBox *Patterns;
};
