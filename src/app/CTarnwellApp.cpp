#include "app/CTarnwellApp.h"
#include "app/CommandLinePrintFailure.h"
#include "doc/MakeFolder.h"
#include "doc/PrivateFolder.h"
#include "app/AboutDialog.h"
#include "app/Artwork.h"
#include "app/BatchPrintDialog.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/MainWindowPlacement.h"
#include "app/WindowPlace.h"
#include "res/ScreenFit.h"
#include "app/DocumentManager.h"
#include "app/ReportLibraryWindow.h"
#include "app/ConfigFolder.h"
#include "app/ReportSaveName.h"
#include "res/SettingsStore.h"
#include "app/UserGuideWindow.h"
#include "app/WelcomeDialog.h"
#include "doc/CQelwinDoc.h"
#include "doc/Text8.h"
#include "res/CommandIds.h"
#include "res/Strings.h"
#include "view/CQelwinView.h"
#include "view/CsvExport.h"
#include "view/PdfExport.h"
#include "view/PreferencesDialog.h"

#include <QApplication>
#include <QDir>
#include <QColor>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QSplashScreen>
#include <QStandardPaths>
#include <QThread>
#include <QWindow>

CTarnwellApp::CTarnwellApp(QObject *parent)
    : QObject(parent), Questions(std::make_unique<Prompts>()), Docs(std::make_unique<DocumentManager>(*this))
{
}

CTarnwellApp::~CTarnwellApp()
{
    // The report windows go before the documents they show.
    MainFrame.reset();
    Docs.reset();
}

bool CTarnwellApp::InitInstance(const QStringList &arguments)
{
    {
        auto store = SettingsStore::Open();
        SetUpFlag = SettingsStore::ReadInt(*store, QStringLiteral("Settings/SetUpFlag"), 0);
    }
    if (SetUpFlag == 0)
        FirstRunSetUp();
    LoadSettings();
    Recent.Load();

    MainFrame = std::make_unique<CMainFrame>(*this);

    if (!ProcessCommandLine(arguments))
        return false;
    CreateTempFolders();
    MainFrame->Commands().UpdateAll(); // checks the selected COM port
    ShowSplash();

    if (ShowWelcome) {
        WelcomeDialog welcome([this](int id) { MainFrame->SendCommand(id); }, MainFrame.get());
        if (welcome.exec() != QDialog::Accepted)
            return false;
    }

    // Where the user left it; the first time, three quarters of the screen.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!WindowPlace::Restore(*MainFrame, MainWindowPlacement::Key) && screen)
        MainFrame->setGeometry(MainWindowPlacement::FirstGeometry(screen->availableGeometry()));
    MainFrame->show();
    MainFrame->UpdateFrameState();
    // The configuration upload's prompt first offers every configuration file.
    MainFrame->Handheld().LastConfigFile = QStringLiteral("*.cfo");
    MainFrame->Handheld().LastConfigFolder = ConfigFolder::Last();
    return true;
}

bool CTarnwellApp::ProcessCommandLine(const QStringList &arguments)
{
    // A switch begins with "/" or "-"; the first other argument is the file.
    enum class Shell { New, Open, Print, PrintTo, Other };
    Shell command = Shell::New;
    QString file;
    // A "/" also begins every absolute path here, so "/" marks a switch only
    // for the known switch names.
    const QStringList known{QStringLiteral("p"), QStringLiteral("pt"), QStringLiteral("dde"),
                            QStringLiteral("unregister"), QStringLiteral("unregserver")};
    for (const QString &argument : arguments) {
        const QString name = argument.mid(1).toLower();
        const bool isSwitch = argument.size() > 1
                              && (argument.startsWith(QLatin1Char('-'))
                                  || (argument.startsWith(QLatin1Char('/')) && known.contains(name)));
        if (isSwitch) {
            if (name == known[0])
                command = Shell::Print;
            else if (name == known[1])
                command = Shell::PrintTo;
            else if (known.contains(name))
                command = Shell::Other;
        } else if (file.isEmpty()) {
            file = argument; // for "pt" the printer, driver and port follow; they are not used
        }
    }
    if (command == Shell::New && !file.isEmpty())
        command = Shell::Open;

    ShowWelcome = false;
    switch (command) {
    case Shell::New:
        ShowWelcome = true;
        break;
    case Shell::Open:
        OpenDocumentFile(file);
        break;
    case Shell::PrintTo:
        if (file.isEmpty())
            break;
        if (Ask().Message(nullptr, Strings::PrintConfirmation, QMessageBox::Information,
                          QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
            return false;
        [[fallthrough]];
    case Shell::Print:
        if (file.isEmpty())
            break;
        // The report window's first show prints the report and ends the application.
        UnattendedPrint = true;
        ExitAfterPrint = true;
        if (!OpenDocumentFile(file))
            AbandonUnattendedPrint(); // nothing to print: a later report must not print and exit
        break;
    case Shell::Other:
        break;
    }
    return true;
}

void CTarnwellApp::ShowSplash()
{
    if (SplashMilliseconds <= 0)
        return;
    QSplashScreen splash(Artwork::Picture(Artwork::Splash, QSize(500, 360)));
    splash.showMessage(Strings::SplashVersion, Qt::AlignHCenter | Qt::AlignBottom, QColor(0xcf, 0xe6, 0xff));
    splash.show();
    // A window paints once the display has mapped it, which it reports as
    // an event: until then only those events are handled, so the picture is
    // on the screen before the wait (and never blocks start-up for long).
    QElapsedTimer mapping;
    mapping.start();
    while (!splash.windowHandle()->isExposed() && mapping.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(10);
    }
    splash.repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Start-up waits here without handling other events.
    QThread::msleep(static_cast<unsigned long>(SplashMilliseconds));
    splash.close();
}

void CTarnwellApp::LoadSettings()
{
    auto store = SettingsStore::Open();
    store->beginGroup(QStringLiteral("Settings"));
    Title = SettingsStore::ReadText(*store, QStringLiteral("Title"), {});
    Precision = SettingsStore::ReadInt(*store, QStringLiteral("Precision"), 101);
    Operator = SettingsStore::ReadText(*store, QStringLiteral("Operator"), {});
    Customer = SettingsStore::ReadText(*store, QStringLiteral("Customer"), {});
    LossBudget = SettingsStore::ReadText(*store, QStringLiteral("LossBudget"), {});
    LossBudgetFlag = SettingsStore::ReadInt(*store, QStringLiteral("LossBudgetFlag"), 0);
    Summary = SettingsStore::ReadInt(*store, QStringLiteral("Summary"), 1) != 0 ? 1 : 0;
    DataDir = SettingsStore::ReadText(*store, QStringLiteral("DataDir"), {});
    LibraryDir = SettingsStore::ReadText(*store, QStringLiteral("LibraryDir"), {});
    ComPort = SettingsStore::ReadInt(*store, QStringLiteral("ComPort"), 0);
    // Out of range (negative included) means COM1; the stored value stays.
    if (ComPort < 0 || ComPort > 3)
        ComPort = 0;
}

void CTarnwellApp::FirstRunSetUp()
{
    const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    const QString root = documents.filePath(QStringLiteral("My Tarnwell Files"));
    const QString dataFolder = QDir(root).filePath(QStringLiteral("Tarnwell Data Files"));
    // Made again, or said, by whatever first writes into them.
    QString unmade;
    MakeFolder(QDir(root).filePath(QStringLiteral("Tarnwell Report Files")), unmade);
    MakeFolder(dataFolder, unmade);

    DataDir = QDir::toNativeSeparators(dataFolder);
    Title = Strings::DefaultReportTitle();
    Precision = 101;
    LossBudget = QStringLiteral("2.0");
    LossBudgetFlag = 0;
    Operator = QStringLiteral("Operator");
    Customer = QStringLiteral("Customer");
    ComPort = 0;
    SetUpFlag = 1;
    SettingsStore::Write(QStringLiteral("DataDir"), DataDir);
    WritePreferences();
    SettingsStore::Write(QStringLiteral("ComPort"), ComPort);
    SettingsStore::Write(QStringLiteral("SetUpFlag"), SetUpFlag);
}

void CTarnwellApp::WritePreferences()
{
    SettingsStore::Write(QStringLiteral("Title"), Title);
    SettingsStore::Write(QStringLiteral("Precision"), Precision);
    SettingsStore::Write(QStringLiteral("LossBudget"), LossBudget);
    SettingsStore::Write(QStringLiteral("LossBudgetFlag"), LossBudgetFlag);
    SettingsStore::Write(QStringLiteral("Operator"), Operator);
    SettingsStore::Write(QStringLiteral("Customer"), Customer);
    SettingsStore::Write(QStringLiteral("Summary"), Summary);
}

void CTarnwellApp::CreateTempFolders()
{
    QString root = qEnvironmentVariable("TMP");
    if (root.isEmpty())
        root = qEnvironmentVariable("TEMP");
    if (root.isEmpty())
        root = QDir::tempPath();
    // TempA and TempB sit in a folder of this user's own, so that another
    // user can neither plant files or links there nor hold the names first.
    // Without one they stay empty, and the wizard's downloads are refused.
    QString error;
    const QString own = UserStagingFolder(root, error);
    const QDir base(own);
    const auto make = [&](const QString &name) {
        const QString path = base.filePath(name);
        return !own.isEmpty() && MakePrivateFolder(path, error) ? QDir::toNativeSeparators(path) + QDir::separator()
                                                                : QString();
    };
    TempA = make(QStringLiteral("TempA"));
    TempB = make(QStringLiteral("TempB"));
    if (TempA.isEmpty() || TempB.isEmpty())
        qWarning("Tarnwell: no private folder for downloads: %s", qPrintable(error));
}

void CTarnwellApp::SetComPort(int port)
{
    ComPort = port;
    SettingsStore::Write(QStringLiteral("ComPort"), ComPort);
}

CQelwinDoc *CTarnwellApp::OpenDocumentFile(const QString &path)
{
    MainFrame->LoadToolbarSet(Toolbars::ReportSet);
    return Docs->OpenFile(path);
}

void CTarnwellApp::ShowMessage(const QString &text)
{
    // Over the wizard while it is open, so that it keeps the focus after.
    QWidget *modal = QApplication::activeModalWidget();
    Ask().Message(modal ? modal : MainFrame.get(), text, QMessageBox::Warning);
}

void CTarnwellApp::ReportOpened()
{
    ++OpenReportCount;
}

void CTarnwellApp::ReportClosed(bool wasCounted)
{
    if (wasCounted && OpenReportCount > 0)
        --OpenReportCount;
    if (OpenReportCount == 0 && MainFrame)
        MainFrame->LoadToolbarSet(Toolbars::StartSet);
}

bool CTarnwellApp::OnCommand(int id)
{
    switch (id) {
    case ID_FILE_OPEN:
        OnFileOpen();
        return true;
    case ID_OPEN_DATA_FILE:
        OpenDataFile();
        return true;
    case ID_FILE_MRU_FILE1:
    case ID_FILE_MRU_FILE2:
    case ID_FILE_MRU_FILE3:
    case ID_FILE_MRU_FILE4:
        OnOpenRecentFile(id - ID_FILE_MRU_FILE1);
        return true;
    case ID_PREFERENCES:
        OnPreferences();
        return true;
    case ID_APP_ABOUT:
        OnAbout();
        return true;
    case ID_APP_EXIT:
        MainFrame->close();
        return true;
    case ID_HELP_INDEX:
    case ID_HELP_USING:
    case ID_HELP:
    case ID_CONTEXT_HELP:
        OnHelp();
        return true;
    case ID_BATCH_PRINT:
        OnBatchPrint();
        return true;
    case ID_REPORT_LIBRARY:
        OnReportLibrary();
        return true;
    case ID_FILE_PRINT_SETUP:
        OnPrintSetup();
        return true;
    case ID_FILE_EXPORT_PDF:
    case ID_FILE_EXPORT_CSV:
        OnExport(id);
        return true;
    default:
        return false;
    }
}

bool CTarnwellApp::OnUpdateCommand(int id, CommandState &state)
{
    switch (id) {
    case ID_FILE_MRU_FILE1:
    case ID_FILE_MRU_FILE2:
    case ID_FILE_MRU_FILE3:
    case ID_FILE_MRU_FILE4:
        state.Enabled = id - ID_FILE_MRU_FILE1 < Recent.Entries().size();
        return true;
    case ID_FILE_OPEN:
    case ID_OPEN_DATA_FILE:
    case ID_PREFERENCES:
    case ID_APP_ABOUT:
    case ID_APP_EXIT:
    case ID_HELP_INDEX:
    case ID_HELP_USING:
    case ID_HELP:
    case ID_CONTEXT_HELP:
    case ID_BATCH_PRINT:
    case ID_REPORT_LIBRARY:
    case ID_FILE_PRINT_SETUP:
        state.Enabled = true;
        return true;
    case ID_FILE_EXPORT_PDF:
    case ID_FILE_EXPORT_CSV:
        state.Enabled = MainFrame && MainFrame->ActiveChildFrame() != nullptr;
        return true;
    default:
        return false;
    }
}

void CTarnwellApp::OnFileOpen()
{
    // Each file opens in its own window; one that cannot be read says why
    // and the others still open. The prompt starts among the reports, not
    // wherever the program was started.
    const QStringList paths = Ask().OpenFileNames(MainFrame.get(), QStringLiteral("Open"), Strings::OpenFilters,
                                                  ReportSaveName::DefaultFolder());
    for (const QString &path : paths)
        OpenDocumentFile(path);
}

bool CTarnwellApp::OpenDataFile()
{
    CQelwinDoc *doc = Docs->NewDocument();
    MainFrame->LoadToolbarSet(Toolbars::ReportSet);
    // A rejected build closes the document and its window itself; one whose
    // files could not be read leaves no empty window either.
    const CQelwinDoc::BuildStatus status = doc->BuildReport(CurrentRequest.OddEvenFiles, CurrentRequest.Bidirectional);
    if (status == CQelwinDoc::BuildStatus::FileError)
        doc->OnCloseDocument();
    return status == CQelwinDoc::BuildStatus::Built;
}

void CTarnwellApp::OnOpenRecentFile(int index)
{
    if (index >= Recent.Entries().size())
        return;
    const QString path = Recent.Entries().at(index);
    if (!OpenDocumentFile(path) && !QFileInfo::exists(path)) {
        // A file that has gone leaves the list.
        Recent.Remove(int(Recent.Entries().indexOf(path)));
        Q_EMIT recentFilesChanged();
    }
}

void CTarnwellApp::OnPreferences()
{
    PreferencesDialog dialog({Title, Precision, LossBudgetFlag, LossBudget, Operator, Customer, Summary}, MainFrame.get());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const PreferencesDialog::Values values = dialog.Result();
    Title = values.Title;
    Precision = values.Precision;
    LossBudgetFlag = values.LossBudgetFlag;
    LossBudget = values.LossBudget;
    Operator = values.Operator;
    Customer = values.Customer;
    Summary = values.Summary;
    WritePreferences();
}

void CTarnwellApp::OnAbout()
{
    AboutDialog dialog(MainFrame.get());
    dialog.exec();
}

void CTarnwellApp::OnHelp()
{
    if (!Guide)
        Guide = new UserGuideWindow(MainFrame.get());
    Guide->show();
    Guide->raise();
    Guide->activateWindow();
}

void CTarnwellApp::OnBatchPrint()
{
    // Browse may change the process's folder while the dialog is open.
    const QString folder = QDir::currentPath();
    PrintList.clear();
    UnattendedPrint = true;
    BatchPrintDialog dialog(PrintList, Ask(), MainFrame.get());
    if (dialog.exec() == QDialog::Accepted)
        PrintReportFiles(PrintList);
    else
        UnattendedPrint = false;
    QDir::setCurrent(folder);
}

void CTarnwellApp::PrintReportFiles(const QStringList &paths)
{
    if (paths.isEmpty())
        return;
    PrintList = paths;
    UnattendedPrint = true;
    // The report window's first show prints the whole list.
    if (!OpenDocumentFile(PrintList.first())) {
        // Nothing will print: the next report opened must not print by surprise.
        UnattendedPrint = false;
        PrintList.clear();
    }
}

QString CTarnwellApp::LibraryFolder() const
{
    if (!LibraryDir.isEmpty() && QFileInfo(LibraryDir).isDir())
        return LibraryDir;
    return ReportSaveName::DefaultFolder();
}

void CTarnwellApp::RememberLibraryFolder(const QString &folder)
{
    LibraryDir = QDir::toNativeSeparators(folder);
    SettingsStore::Write(QStringLiteral("LibraryDir"), LibraryDir);
}

void CTarnwellApp::OnReportLibrary()
{
    const QString folder = Ask().FolderName(MainFrame.get(), QStringLiteral("Report Library"), LibraryFolder());
    if (folder.isEmpty())
        return;
    RememberLibraryFolder(folder);
    ShowReportLibrary(folder);
}

ReportLibraryWindow *CTarnwellApp::ShowReportLibrary(const QString &folder)
{
    // One library window: a second command shows the new folder in it.
    if (!Library) {
        Library = new ReportLibraryWindow(*this, MainFrame.get());
        if (!WindowPlace::Restore(*Library, ReportLibraryWindow::PlaceKey))
            KeepOnScreen(*Library);
    }
    Library->ShowFolder(folder);
    Library->show();
    Library->raise();
    Library->activateWindow();
    return Library;
}

void CTarnwellApp::OnPrintSetup()
{
    if (!OfferedInPlaceOfPrinter())
        return;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    SetUpPrinter(*printer);
    if (Ask().PrintSetup(MainFrame.get(), *printer))
        ChosenPrinter = std::move(printer);
}

void CTarnwellApp::OnExport(int id)
{
    CChildFrame *frame = MainFrame->ActiveChildFrame();
    if (!frame)
        return;
    CQelwinView &view = frame->View();
    const bool pdf = id == ID_FILE_EXPORT_PDF;
    const QString title = view.GetDocumentTitle();
    const QString extension = pdf ? QStringLiteral(".pdf") : QStringLiteral(".csv");
    const QString path = Ask().SaveFileName(MainFrame.get(), pdf ? QStringLiteral("Export PDF") : QStringLiteral("Export CSV"),
                                            pdf ? QStringLiteral("PDF Files (*.pdf)") : QStringLiteral("CSV Files (*.csv)"),
                                            ExportProposal(frame->Document(), extension));
    if (path.isEmpty())
        return;
    // A folder gone since it was chosen is made again.
    QString error;
    const bool written = MakeFolder(QFileInfo(path).absolutePath(), error)
                         && (pdf ? PdfExport::Write(frame->Document(), title, path, error)
                                 : CsvExport::Write(frame->Document(), path, error));
    if (!written) {
        Ask().Message(MainFrame.get(), error, QMessageBox::Critical);
        return;
    }
    LastExportFolder = QFileInfo(path).absolutePath();
    MainFrame->Feedback().Say(StatusFeedback::Exported(pdf ? QStringLiteral("PDF") : QStringLiteral("CSV"), path));
}

QString CTarnwellApp::ExportProposal(const CQelwinDoc &doc, const QString &extension) const
{
    // A saved report: its file's name, beside it. A report not saved yet:
    // its title made into a file name, where the last export went.
    if (!doc.PathName().isEmpty()) {
        const QFileInfo report(doc.PathName());
        return report.dir().filePath(report.completeBaseName() + extension);
    }
    const QString name = ReportSaveName::BaseName(doc);
    const QDir folder = LastExportFolder.isEmpty() ? QDir::current() : QDir(LastExportFolder);
    return folder.filePath(name + extension);
}

bool CTarnwellApp::SetUpPrinter(QPrinter &printer)
{
    if (ChosenPrinter) {
        printer.setPrinterName(ChosenPrinter->printerName());
        printer.setPageLayout(ChosenPrinter->pageLayout());
        return !printer.printerName().isEmpty() && printer.outputFormat() == QPrinter::NativeFormat;
    }
    const QPrinterInfo standard = QPrinterInfo::defaultPrinter();
    if (standard.isNull())
        return false;
    printer.setPrinterName(standard.printerName());
    return printer.outputFormat() == QPrinter::NativeFormat;
}

bool CTarnwellApp::OfferedInPlaceOfPrinter()
{
    // Without a printer the print dialogs would show nothing to choose.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        return true;
    switch (Ask().NoPrinter(MainFrame.get())) {
    case Prompts::NoPrinterChoice::ExportPdf:
        OnExport(ID_FILE_EXPORT_PDF);
        return false;
    case Prompts::NoPrinterChoice::PrintToFile:
        return true;
    case Prompts::NoPrinterChoice::Cancel:
        return false;
    }
    return false;
}

bool CTarnwellApp::AskPrinter(CQelwinView &view, QPrinter &printer)
{
    // A command-line print has no one to ask: it needs the default printer.
    if (ExitAfterPrint) {
        CommandLinePrintFailure::End(view.GetDocumentTitle(), Strings::NoPrinter);
        return false;
    }
    if (!OfferedInPlaceOfPrinter())
        return false;
    // A print to a file is named as Export PDF would name it.
    return Ask().PrintDialog(&view, printer, ExportProposal(view.GetDocument(), QStringLiteral(".pdf")));
}

void CTarnwellApp::JobPrinted(const QString &document, int reports, const QString &destination, bool toFile, int pages)
{
    if (MainFrame)
        MainFrame->Feedback().Say(StatusFeedback::Printed(document, reports, destination, toFile, pages));
}

void CTarnwellApp::ShowPrintMessage(const QString &text)
{
    if (ExitAfterPrint && MainFrame) {
        if (CChildFrame *frame = MainFrame->ActiveChildFrame())
            return CommandLinePrintFailure::End(frame->View().GetDocumentTitle(), text);
    }
    Ask().Message(MainFrame.get(), text, QMessageBox::Warning);
}

QWidget *CTarnwellApp::PrintOwner()
{
    return MainFrame.get();
}

void CTarnwellApp::EndUnattendedPrint(CQelwinView &view)
{
    // The report closes and the application exits once the job's command
    // has returned, as posted commands do.
    CChildFrame *frame = nullptr;
    for (QWidget *widget = &view; widget && !frame; widget = widget->parentWidget())
        frame = qobject_cast<CChildFrame *>(widget);
    if (frame)
        QMetaObject::invokeMethod(frame, [frame] { frame->OnCommand(ID_FILE_CLOSE); }, Qt::QueuedConnection);
    UnattendedPrint = false;
    if (ExitAfterPrint && MainFrame)
        QMetaObject::invokeMethod(MainFrame.get(), [this] { MainFrame->SendCommand(ID_APP_EXIT); }, Qt::QueuedConnection);
}

void CTarnwellApp::AbandonUnattendedPrint()
{
    UnattendedPrint = false;
    ExitAfterPrint = false;
    PrintList.clear();
}

ReportLibraryWindow *CTarnwellApp::ReportLibrary() const
{
    return Library;
}
