#pragma once

#include "library/LibraryModel.h"
#include "library/LibraryScan.h"
#include "library/LibraryWatcher.h"

#include <QSortFilterProxyModel>
#include <QWidget>

class CTarnwellApp;
class KeyboardSortHeader;
class LibrarySortMenu;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

// "Report Library": the report files of a folder and its subfolders as one
// sortable, filterable table of their results. The folder is read off the
// user-interface thread with a progress bar and Cancel, and changes in it
// update their rows. From here reports open in their windows, print as one
// batch job or go to PDF files, and the table is exported as the job
// summary.
class ReportLibraryWindow : public QWidget
{
    Q_OBJECT

public:
    ReportLibraryWindow(CTarnwellApp &app, QWidget *parent = nullptr);
    ~ReportLibraryWindow() override;

    // The settings key its size and place are kept under (WindowPlace).
    static inline const QString PlaceKey = QStringLiteral("ReportLibrary");

    // Lists `folder`: the table empties and fills again as files are read.
    void ShowFolder(const QString &folder);
    QString Folder() const { return CurrentFolder; }

    // The rows as the table shows them: filtered and in its order.
    QList<LibraryRow> ShownRows() const;
    // The selected rows' files, in the table's order.
    QStringList SelectedFiles() const;

    // The window's commands, each also on a button.
    void ChooseFolder();
    void OpenSelected();
    void PrintSelected();
    void ExportSelected();
    void ExportSummary();

    QTableView *Table() const { return View; }
    KeyboardSortHeader *Headings() const { return Header; }
    LibrarySortMenu *SortMenu() const { return Sorting; }
    QLineEdit *FilterEdit() const { return Filter; }
    QProgressBar *Progress() const { return Bar; }
    QPushButton *CancelButton() const { return Cancel; }
    QLabel *StatusLine() const { return Status; }
    LibraryModel &Model() { return Rows; }
    LibraryScan &Scan() { return Reader; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void OpenRow(const QModelIndex &index);
    void ScanProgress(int done, int total);
    void ScanFinished(bool cancelled);
    void UpdateCounts();
    // A heading dragged elsewhere: its column moves in the model, widths and
    // the sort going with it, so that the model keeps the order shown.
    void MoveColumn(int fromShown, int toShown);
    // Initial column widths from the font, so that headings and typical
    // values fit; the user resizes from there.
    void SizeColumns();
    // Once a folder is read: columns narrower than their values are widened.
    void WidenColumnsToValues();

    CTarnwellApp &App;
    QString CurrentFolder;
    LibraryModel Rows;
    QSortFilterProxyModel Shown;
    LibraryScan Reader;
    LibraryWatcher Watcher{Rows, Reader};
    bool Cancelled = false;
    int ReadSoFar = 0;
    int ToRead = 0;

    QLineEdit *FolderLine;
    QLineEdit *Filter;
    QLabel *Count;
    QTableView *View;
    KeyboardSortHeader *Header;
    LibrarySortMenu *Sorting;
    QProgressBar *Bar;
    QPushButton *Cancel;
    QLabel *Status;
    QList<QPushButton *> SelectionButtons;
};
