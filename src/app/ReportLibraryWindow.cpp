/*
 * Shows the reports of one folder as a table that can be sorted and filtered, and opens, prints or
 * exports them. ShowFolder empties the table and starts Reader, whose signals add rows to Rows,
 * move the progress bar and end in ScanFinished. The view shows the proxy Shown, not Rows, so a
 * view row has to go through mapToSource before Rows is asked for it. The visible progress bar
 * also serves as the mark of a full scan: without it, ScanProgress and ScanFinished do nothing.
 * UpdateCounts brings the count, buttons and status line up to date after changes of rows, filter
 * or selection.
 */
#include "app/ReportLibraryWindow.h"
#include "app/WindowPlace.h"

#include "app/CMainFrame.h"
#include "app/CTarnwellApp.h"
#include "app/KeyboardSortHeader.h"
#include "app/LibrarySortMenu.h"
#include "doc/ShownFileName.h"
#include "library/JobSummary.h"
#include "library/JobSummaryPdf.h"
#include "library/ReportPdfBatch.h"

#include "res/ArrowKeySelection.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <array>
#include <set>

namespace {

// A typical long value of each column: the column starts wide enough for it.
const std::array<const char *, LibraryColumnCount> TypicalTexts = {
    "Building A/CAMPUS6.LLR", "Riser 24 north", "Wednesday, September 30, 2024", "Northgate Campus",
    "Building A to Building B", "Fibers", "1310nm/1550nm", "2.6/1.9 dB", "FAIL 20/48", "-0.15 dB (fiber 12)",
    "2024-03-05 09:30"};

// The busy cursor while a job runs in the window's thread, such as writing
// the job summary.
class BusyCursor
{
public:
    // Override cursors form a stack, so this push needs exactly one restore. The destructor does
    // it on every way out of the scope.
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time.
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

ReportLibraryWindow::ReportLibraryWindow(CTarnwellApp &app, QWidget *parent)
    : QWidget(parent, Qt::Window), App(app)
{
    setObjectName(QStringLiteral("reportLibrary"));
    setWindowTitle(QStringLiteral("Report Library"));
    // Closing deletes the window, so it must be created with new, and a pointer kept elsewhere is
    // dead after the close.
    setAttribute(Qt::WA_DeleteOnClose);

    FolderLine = new QLineEdit(this);
    FolderLine->setReadOnly(true);
    auto *change = new QPushButton(QStringLiteral("C&hange Folder..."), this);
    Filter = new QLineEdit(this);
    Filter->setObjectName(QStringLiteral("filter"));
    Filter->setPlaceholderText(QStringLiteral("Text to look for in any column"));
    Filter->setClearButtonEnabled(true);
    Count = new QLabel(this);
    Count->setObjectName(QStringLiteral("count"));

    // Rows keeps the data, Shown sorts and filters it, and View displays Shown. Selection and
    // activation therefore give row numbers of Shown.
    Shown.setSourceModel(&Rows);
    Shown.setSortRole(LibraryModel::SortRole);
    Shown.setSortCaseSensitivity(Qt::CaseInsensitive);
    Shown.setFilterKeyColumn(-1); // a row shows when any column holds the text
    Shown.setFilterCaseSensitivity(Qt::CaseInsensitive);
    // Rows that arrive during a scan are sorted and filtered into place without a further call.
    Shown.setDynamicSortFilter(true);

    View = new QTableView(this);
    View->setObjectName(QStringLiteral("libraryTable"));
    Header = new KeyboardSortHeader(View);
    // Installed before the settings below, which reach the header through horizontalHeader() and
    // would otherwise go to the one being replaced.
    View->setHorizontalHeader(Header);
    View->setModel(&Shown);
    View->setSortingEnabled(true);
    // Asks Rows for the position of the File column, since columns can be moved and a position
    // does not name a column for good.
    View->sortByColumn(Rows.ColumnOf(LibraryColumn::File), Qt::AscendingOrder);
    View->setSelectionBehavior(QAbstractItemView::SelectRows);
    View->setSelectionMode(QAbstractItemView::ExtendedSelection);
    View->setEditTriggers(QAbstractItemView::NoEditTriggers);
    View->setAlternatingRowColors(true);
    View->setWordWrap(false);
    View->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    View->verticalHeader()->hide();
    View->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One fixed height for the rows spares the view from measuring their contents, which counts in
    // a long list.
    View->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    View->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    View->horizontalHeader()->setSectionsMovable(true);
    View->horizontalHeader()->setHighlightSections(false);
    // The signal's first argument, the logical index, is not needed: MoveColumn undoes each move
    // in the header, so logical and shown positions stay equal.
    connect(Header, &QHeaderView::sectionMoved, this,
            [this](int, int fromShown, int toShown) { MoveColumn(fromShown, toShown); });
    SizeColumns();
    Sorting = new LibrarySortMenu(*View, this);
    connect(Header, &KeyboardSortHeader::sortRequested, Sorting, &LibrarySortMenu::SortBy);
    auto *sortBy = new QPushButton(QStringLiteral("Sort &by"), this);
    sortBy->setObjectName(QStringLiteral("sortBy"));
    sortBy->setMenu(Sorting);

    Bar = new QProgressBar(this);
    Bar->setFormat(QStringLiteral("%v of %m"));
    Cancel = new QPushButton(QStringLiteral("Cance&l"), this);
    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("status"));
    // The status line can contain folder and file names; as plain text, a name with "<b>" in it
    // shows as it is written.
    Status->setTextFormat(Qt::PlainText);

    auto *open = new QPushButton(QStringLiteral("&Open"), this);
    auto *print = new QPushButton(QStringLiteral("&Print..."), this);
    auto *exportPdfs = new QPushButton(QStringLiteral("&Export PDFs..."), this);
    auto *exportSummary = new QPushButton(QStringLiteral("Export &Summary..."), this);
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    open->setToolTip(QStringLiteral("Open the selected reports in their windows"));
    print->setToolTip(QStringLiteral("Print the selected reports as one print job"));
    exportPdfs->setToolTip(QStringLiteral("Save each selected report as its own PDF file in a folder"));
    exportSummary->setToolTip(QStringLiteral("Save the table as shown as a PDF job summary or as CSV"));
    // These act on the selection and are enabled by UpdateCounts only while there is one. Export
    // Summary is not among them, as it takes the rows shown.
    SelectionButtons = {open, print, exportPdfs};
    for (QPushButton *button : {change, sortBy, open, print, exportPdfs, exportSummary, close, Cancel})
        button->setAutoDefault(false);

    auto *folderRow = new QHBoxLayout;
    auto *folderLabel = new QLabel(QStringLiteral("Fol&der:"), this);
    folderLabel->setBuddy(FolderLine);
    folderRow->addWidget(folderLabel);
    folderRow->addWidget(FolderLine, 1);
    folderRow->addWidget(change);
    auto *filterRow = new QHBoxLayout;
    auto *filterLabel = new QLabel(QStringLiteral("&Filter:"), this);
    filterLabel->setBuddy(Filter);
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(Filter, 1);
    filterRow->addWidget(Count);
    filterRow->addWidget(sortBy);
    auto *statusRow = new QHBoxLayout;
    statusRow->addWidget(Status, 1);
    statusRow->addWidget(Bar);
    statusRow->addWidget(Cancel);
    auto *buttonRow = new QHBoxLayout;
    for (QPushButton *button : {open, print, exportPdfs, exportSummary})
        buttonRow->addWidget(button);
    buttonRow->addStretch(1);
    buttonRow->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(folderRow);
    layout->addLayout(filterRow);
    layout->addWidget(View, 1);
    layout->addLayout(statusRow);
    layout->addLayout(buttonRow);
    // Hidden until ShowFolder starts a scan; the scan handlers and UpdateCounts read this as "no
    // full scan running".
    Bar->hide();
    Cancel->hide();

    connect(change, &QPushButton::clicked, this, &ReportLibraryWindow::ChooseFolder);
    connect(open, &QPushButton::clicked, this, &ReportLibraryWindow::OpenSelected);
    connect(print, &QPushButton::clicked, this, &ReportLibraryWindow::PrintSelected);
    connect(exportPdfs, &QPushButton::clicked, this, &ReportLibraryWindow::ExportSelected);
    connect(exportSummary, &QPushButton::clicked, this, &ReportLibraryWindow::ExportSummary);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(Cancel, &QPushButton::clicked, &Reader, &LibraryScan::Cancel);
    // The text is matched literally, so "." or "(" stands for itself. The counts follow because
    // the totals cover only the rows that pass the filter.
    connect(Filter, &QLineEdit::textChanged, this, [this](const QString &text) {
        Shown.setFilterFixedString(text);
        UpdateCounts();
    });
    // Double click and Enter both activate a row.
    connect(View, &QAbstractItemView::activated, this, &ReportLibraryWindow::OpenRow);
    View->setAccessibleName(QStringLiteral("Reports"));
    ArrowKeySelection::Install(*View);
    // A window of its own, not a dialog: Escape closes it as it would one.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // F6 goes between the headings and the rows; Tab reaches both too.
    setTabOrder(sortBy, Header);
    setTabOrder(Header, View);
    auto *pane = new QShortcut(QKeySequence(Qt::Key_F6), this);
    connect(pane, &QShortcut::activated, this, [this] {
        if (Header->hasFocus())
            View->setFocus(Qt::OtherFocusReason);
        else
            Header->setFocus(Qt::OtherFocusReason);
    });
    // Connected after setModel, which gives the view a new selection model; a connection made
    // earlier would be to the old one.
    connect(View->selectionModel(), &QItemSelectionModel::selectionChanged, this, &ReportLibraryWindow::UpdateCounts);

    // A range of 0 to 0 would show the bar as busy, so a folder without reports gets a maximum of
    // 1.
    connect(&Reader, &LibraryScan::listed, this, [this](int total) {
        Bar->setRange(0, std::max(1, total));
        Bar->setValue(0);
        ToRead = total;
    });
    // Rereads of changed files come this way too, so the counts are refreshed here and not only at
    // the end of a scan.
    connect(&Reader, &LibraryScan::rowsRead, this, [this](const QList<LibraryRow> &rows) {
        Rows.Put(rows);
        UpdateCounts();
    });
    connect(&Reader, &LibraryScan::progress, this, &ReportLibraryWindow::ScanProgress);
    connect(&Reader, &LibraryScan::finished, this, &ReportLibraryWindow::ScanFinished);
    connect(&Rows, &QAbstractItemModel::rowsRemoved, this, &ReportLibraryWindow::UpdateCounts);

    // Wide enough for most columns, over the main window when there is one.
    const QFontMetrics metrics = fontMetrics();
    // With an average character width of 6 the window is 1140 wide; with 7 the product is 1330 and
    // the limit of 1180 applies.
    resize(std::min(1180, metrics.averageCharWidth() * 190), metrics.height() * 32);
    // Needs the size set above: the window's own centre is subtracted from that of the parent's
    // window.
    if (parent)
        move(parent->window()->geometry().center() - rect().center());
    UpdateCounts();
    View->setFocus(); // where the keys act on the reports
}

ReportLibraryWindow::~ReportLibraryWindow()
{
    // Open when the program ends: kept as it was.
    if (isVisible())
        WindowPlace::Save(*this, PlaceKey);
    // Both are stopped first, so that neither reports to a window that is being taken apart.
    Watcher.Stop();
    Reader.Cancel();
    // The view is a child widget, deleted by the QWidget destructor after the window's own members
    // are gone. It lets go of the proxy here, while that still exists.
    View->setModel(nullptr);
}

void ReportLibraryWindow::SizeColumns()
{
    const QFontMetrics metrics = View->fontMetrics();
    const QFontMetrics bold(View->horizontalHeader()->font());
    // Room for the sort arrow and the header's margins beside the heading.
    const int arrow = 3 * metrics.height();
    // A column is as wide as the larger of its heading and its typical text. With a font height of
    // 16, the heading gets 48 pixels extra and the text 16.
    for (int c = 0; c < LibraryColumnCount; ++c) {
        const LibraryColumn column = Rows.ColumnAt(c);
        const int heading = bold.horizontalAdvance(LibraryHeading(column)) + arrow;
        // Indexed by the column's identity, not by its position c, so the order of TypicalTexts
        // must match the LibraryColumn values.
        const int typical = metrics.horizontalAdvance(QString::fromLatin1(TypicalTexts[size_t(column)])) + metrics.height();
        View->setColumnWidth(c, std::max(heading, typical));
    }
}

void ReportLibraryWindow::WidenColumnsToValues()
{
    // Short values ("FAIL 465/2000", a title of a few words) show whole;
    // longer ones stay elided, whole in their tooltip.
    const int most = 48 * View->fontMetrics().averageCharWidth();
    for (int c = 0; c < LibraryColumnCount; ++c) {
        const int before = View->columnWidth(c);
        View->resizeColumnToContents(c);
        // The call above has set the width to the contents; this limits it, but never goes below
        // the earlier width. From 100, contents of 500 give 336 and contents of 80 leave 100; a
        // column already at 400 stays there.
        View->setColumnWidth(c, std::max(before, std::min(View->columnWidth(c), most)));
    }
}

void ReportLibraryWindow::MoveColumn(int fromShown, int toShown)
{
    // The header has moved the heading alone: put it back, then move the
    // column itself.
    const int sorted = Header->sortIndicatorSection();
    const LibraryColumn sortedBy = sorted >= 0 && sorted < LibraryColumnCount ? Rows.ColumnAt(sorted) : LibraryColumn::File;
    const Qt::SortOrder order = Header->sortIndicatorOrder();
    {
        // Moving the heading back would emit sectionMoved again and call this method from within
        // itself.
        const QSignalBlocker quiet(Header);
        Header->moveSection(toShown, fromShown);
    }
    // Widths belong to positions in the view but should travel with their columns, so they are
    // kept by identity. Moving the first of A, B, C to the end gives B, C, A, and each gets its
    // own width back.
    std::array<int, LibraryColumnCount> widths{};
    for (int c = 0; c < LibraryColumnCount; ++c)
        widths[size_t(Rows.ColumnAt(c))] = View->columnWidth(c);
    Rows.MoveColumn(fromShown, toShown);
    for (int c = 0; c < LibraryColumnCount; ++c)
        View->setColumnWidth(c, widths[size_t(Rows.ColumnAt(c))]);
    {
        // The same order as before: nothing new to announce.
        const QSignalBlocker quiet(Header);
        // Uses the position the sorted column has now; the one noted at the start may belong to
        // another column.
        View->sortByColumn(Rows.ColumnOf(sortedBy), order);
    }
    Header->viewport()->update();
}

void ReportLibraryWindow::ShowFolder(const QString &folder)
{
    CurrentFolder = QDir(folder).absolutePath();
    FolderLine->setText(QDir::toNativeSeparators(ShownFileName(CurrentFolder)));
    setWindowTitle(QStringLiteral("Report Library - %1").arg(ShownFileName(QDir(CurrentFolder).dirName())));
    // The old scan is cancelled before the table is emptied; left running, it could add rows of
    // the previous folder to the new list.
    Reader.Cancel();
    Rows.Clear();
    // Left set, this would make UpdateCounts go on reporting the earlier cancelled scan.
    Cancelled = false;
    ReadSoFar = 0;
    ToRead = 0;
    // Watched before the scan, so that nothing saved while it runs is missed.
    Watcher.Watch(CurrentFolder);
    Bar->setRange(0, 0); // busy until the files are counted
    // Shown before Start, since ScanProgress and ScanFinished ignore what arrives while the bar is
    // not visible.
    Bar->show();
    Cancel->show();
    Status->setText(QStringLiteral("Looking for report files..."));
    Reader.Start(CurrentFolder);
}

void ReportLibraryWindow::ScanProgress(int done, int total)
{
    if (!Bar->isVisible())
        return; // a reread of changed files: the rows say it all
    Bar->setRange(0, std::max(1, total));
    Bar->setValue(done);
    // Kept for the status line of a cancelled scan, such as "Cancelled: 12 of 40 report files
    // read."
    ReadSoFar = done;
    Status->setText(QStringLiteral("Reading report files: %1 of %2").arg(done).arg(total));
}

void ReportLibraryWindow::ScanFinished(bool cancelled)
{
    if (!Bar->isVisible())
        return;
    // Hidden before UpdateCounts is called, which leaves the status line alone while the bar is
    // visible; the reading message would otherwise stay.
    Bar->hide();
    Cancel->hide();
    Cancelled = cancelled;
    Watcher.WatchListedFiles();
    UpdateCounts();
    // Done once the rows are in, as the widths depend on their values. A reread returns above and
    // so does not change the widths.
    WidenColumnsToValues();
}

void ReportLibraryWindow::UpdateCounts()
{
    const int all = Rows.rowCount();
    const int shown = Shown.rowCount();
    // With a filter that lets 12 of 48 rows through, this reads "12 of 48 reports".
    Count->setText(shown == all ? QStringLiteral("%1 reports").arg(all) : QStringLiteral("%1 of %2 reports").arg(shown).arg(all));
    const bool selected = View->selectionModel() && View->selectionModel()->hasSelection();
    for (QPushButton *button : std::as_const(SelectionButtons))
        button->setEnabled(selected);
    // The count and the buttons follow a running scan, but the status line belongs to ScanProgress
    // until it ends.
    if (Bar->isVisible())
        return;
    // Stays through filter and selection changes until ShowFolder clears the flag, because totals
    // of a partly read folder would look complete.
    if (Cancelled) {
        Status->setText(QStringLiteral("Cancelled: %1 of %2 report files read.").arg(ReadSoFar).arg(ToRead));
        return;
    }
    if (CurrentFolder.isEmpty())
        return;
    // Totals of the rows shown, so they change with the filter.
    const JobTotals totals = JobTotals::Of(ShownRows());
    QString text = QStringLiteral("%1 links, %2 fibers: %3 pass, %4 fail (%5 fibers), %6 without a verdict")
                       .arg(totals.Links).arg(totals.Fibres).arg(totals.PassedLinks).arg(totals.FailedLinks)
                       .arg(totals.FailedFibres).arg(totals.UncheckedLinks);
    if (totals.Unreadable > 0)
        text += QStringLiteral(", %1 unreadable").arg(totals.Unreadable);
    // Also replaces the result line of an earlier export as soon as the selection or filter
    // changes.
    Status->setText(text);
}

QList<LibraryRow> ReportLibraryWindow::ShownRows() const
{
    // Collected in the order of the proxy, so a summary lists the reports as the table does,
    // sorted and filtered.
    QList<LibraryRow> rows;
    rows.reserve(Shown.rowCount());
    for (int row = 0; row < Shown.rowCount(); ++row)
        rows.append(Rows.Row(Shown.mapToSource(Shown.index(row, 0)).row()));
    return rows;
}

QStringList ReportLibraryWindow::SelectedFiles() const
{
    // The set puts the rows in table order whatever order they were selected in: 5, 2, 9 becomes
    // 2, 5, 9.
    std::set<int> rows;
    for (const QModelIndex &index : View->selectionModel()->selectedRows())
        rows.insert(index.row());
    QStringList files;
    for (int row : rows) {
        const LibraryRow &entry = Rows.Row(Shown.mapToSource(Shown.index(row, 0)).row());
        if (entry.Readable())
            files << entry.Path;
    }
    // Unreadable reports are left out, so this can be empty although rows are selected; printing
    // and exporting check for that.
    return files;
}

void ReportLibraryWindow::ChooseFolder()
{
    // Cancelling returns before anything is touched: the folder, its rows and a running scan stay
    // as they are.
    const QString folder = App.Ask().FolderName(this, QStringLiteral("Report Library"), CurrentFolder);
    if (folder.isEmpty())
        return;
    App.RememberLibraryFolder(folder);
    ShowFolder(folder);
}

void ReportLibraryWindow::OpenRow(const QModelIndex &index)
{
    if (!index.isValid())
        return;
    // The index comes from the view and so belongs to the proxy. Unlike SelectedFiles, this does
    // not leave out an unreadable report.
    const QString path = Rows.Row(Shown.mapToSource(index).row()).Path;
    if (App.OpenDocumentFile(path) && App.MainWindow()) {
        App.MainWindow()->raise();
        App.MainWindow()->activateWindow();
    }
}

void ReportLibraryWindow::OpenSelected()
{
    // Stops at the first file that fails, so a long selection does not bring one message after
    // another; reports opened before it stay open.
    for (const QString &path : SelectedFiles()) {
        if (!App.OpenDocumentFile(path))
            break; // the message has been shown
    }
    // Also done after a failure, as some reports may have been opened by then.
    if (App.MainWindow()) {
        App.MainWindow()->raise();
        App.MainWindow()->activateWindow();
    }
}

void ReportLibraryWindow::PrintSelected()
{
    const QStringList files = SelectedFiles();
    // The whole list goes over in one call, which lets it become a single print job.
    if (!files.isEmpty())
        App.PrintReportFiles(files);
}

void ReportLibraryWindow::ExportSelected()
{
    const QStringList files = SelectedFiles();
    if (files.isEmpty())
        return;
    const QString folder = App.Ask().FolderName(this, QStringLiteral("Choose a folder for the PDF files"), CurrentFolder);
    if (folder.isEmpty())
        return;
    // PDF files of the same names already there are the user's: one
    // question for all of them.
    QStringList existing;
    // The target names are checked before the first file is written, so that Cancel can still
    // leave the folder untouched.
    for (const QString &target : ReportPdfBatch::Targets(files, folder)) {
        if (QFileInfo::exists(target))
            existing << QFileInfo(target).fileName();
    }
    bool keepExisting = false;
    if (!existing.isEmpty()) {
        // At most ten names are listed to keep the box small: 13 existing files show ten and "...
        // and 3 more".
        const qsizetype shown = std::min<qsizetype>(existing.size(), 10);
        QString names = existing.mid(0, shown).join(QLatin1Char('\n'));
        if (existing.size() > shown)
            names += QStringLiteral("\n... and %1 more").arg(existing.size() - shown);
        const QMessageBox::StandardButton answer = App.Ask().Message(
            this,
            QStringLiteral("%1 in %2 already:\n%3\n\nReplace them? (No keeps them and writes the others.)")
                .arg(existing.size() == 1 ? QStringLiteral("This PDF file is") : QStringLiteral("These PDF files are"),
                     QDir::toNativeSeparators(folder), names),
            QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Tested against both writing answers, so anything else, not just the Cancel button,
        // writes nothing.
        if (answer != QMessageBox::Yes && answer != QMessageBox::No) {
            Status->setText(QStringLiteral("Export PDFs cancelled: nothing written"));
            return;
        }
        keepExisting = answer == QMessageBox::No;
    }
    // Large reports take a while each: a modal progress dialog, shown once
    // the batch has run half a second, counts them and can stop the batch.
    QProgressDialog progress(this);
    progress.setWindowTitle(QStringLiteral("Export PDFs"));
    progress.setCancelButtonText(QStringLiteral("Cancel"));
    progress.setWindowModality(Qt::WindowModal);
    // For a modal progress dialog, setValue processes events; that is how a click on Cancel gets
    // through while the batch occupies this thread. The modality also keeps the user from closing
    // this window meanwhile.
    progress.setMinimumDuration(500);
    progress.setRange(0, int(files.size()));
    // The callback gets the number of files done, so the one being written is done + 1: with 4 of
    // 9 done it says "Writing PDF file 5 of 9...". Its result is false once the user has
    // cancelled.
    const ReportPdfBatch batch = ReportPdfBatch::Export(files, folder, keepExisting, [&](qsizetype done) {
        progress.setLabelText(QStringLiteral("Writing PDF file %1 of %2...").arg(done + 1).arg(files.size()));
        progress.setValue(int(done));
        return !progress.wasCanceled();
    });
    // Closes the progress dialog before a message box can open.
    progress.reset();
    if (!batch.Errors.isEmpty())
        App.Ask().Message(this, batch.Errors.join(QLatin1Char('\n')), QMessageBox::Warning);
    Status->setText(batch.StatusLine(folder));
}

void ReportLibraryWindow::ExportSummary()
{
    // For the folder /jobs/Campus this proposes /jobs/Campus/Campus summary.pdf.
    const QString proposed = QDir(CurrentFolder).filePath(QDir(CurrentFolder).dirName() + QStringLiteral(" summary.pdf"));
    const QString path = App.Ask().SaveFileName(this, QStringLiteral("Export Summary"),
                                                QStringLiteral("PDF Files (*.pdf);;CSV Files (*.csv)"), proposed);
    if (path.isEmpty())
        return;
    QString error;
    const QList<LibraryRow> rows = ShownRows();
    // The name's extension decides, not the filter picked in the dialog: "list.CSV" is written as
    // CSV, any other extension as PDF.
    const bool csv = QFileInfo(path).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0;
    bool written = false;
    {
        // The inner scope ends the busy cursor before the error box below can appear.
        const BusyCursor busy;
        written = csv ? JobSummary::WriteCsv(rows, path, error) : JobSummaryPdf::Write(rows, CurrentFolder, path, error);
    }
    if (!written) {
        App.Ask().Message(this, error, QMessageBox::Critical);
        return;
    }
    Status->setText(QStringLiteral("Summary of %1 reports written to %2").arg(rows.size()).arg(QDir::toNativeSeparators(path)));
}

void ReportLibraryWindow::closeEvent(QCloseEvent *event)
{
    // Stopped here and not left to the destructor, since the deletion on close comes only later.
    Watcher.Stop();
    Reader.Cancel();
    // Saved while the window still has its place on the screen. By the time the destructor runs it
    // is hidden, so it does not save again.
    WindowPlace::Save(*this, PlaceKey);
    QWidget::closeEvent(event);
}
