#include "app/CTarnwellApp.h"
#include "app/AboutDialog.h"
#include "app/Artwork.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/DocumentManager.h"
#include "app/SettingsStore.h"
#include "app/UserGuideWindow.h"
#include "app/WelcomeDialog.h"
#include "doc/CQelwinDoc.h"
#include "res/CommandIds.h"
#include "res/Strings.h"
#include "view/PreferencesDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSplashScreen>
#include <QStandardPaths>
#include <QThread>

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

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        MainFrame->move(screen->availableGeometry().center() - MainFrame->rect().center());
    MainFrame->show();
    MainFrame->UpdateFrameState();
    // The configuration upload's first file name, "*.cfo", is set here once
    // the handheld link is wired into the main frame.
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
        OpenDocumentFile(file);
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
    splash.show();
    splash.repaint();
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
    DataDir = SettingsStore::ReadText(*store, QStringLiteral("DataDir"), {});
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
    QDir().mkpath(QDir(root).filePath(QStringLiteral("Tarnwell Report Files")));
    QDir().mkpath(dataFolder);

    DataDir = QDir::toNativeSeparators(dataFolder);
    Title = QStringLiteral("Tarnwell 2.0 Report");
    Precision = 101;
    LossBudget = QStringLiteral("2.0");
    LossBudgetFlag = 0;
    Operator = QStringLiteral("Operator");
    Customer = QStringLiteral("Customer");
    ComPort = 0;
    SetUpFlag = 1;
    SettingsStore::Write(QStringLiteral("DataDir"), DataDir);
    SettingsStore::Write(QStringLiteral("Title"), Title);
    SettingsStore::Write(QStringLiteral("Precision"), Precision);
    SettingsStore::Write(QStringLiteral("LossBudget"), LossBudget);
    SettingsStore::Write(QStringLiteral("LossBudgetFlag"), LossBudgetFlag);
    SettingsStore::Write(QStringLiteral("Operator"), Operator);
    SettingsStore::Write(QStringLiteral("Customer"), Customer);
    SettingsStore::Write(QStringLiteral("ComPort"), ComPort);
    SettingsStore::Write(QStringLiteral("SetUpFlag"), SetUpFlag);
}

void CTarnwellApp::CreateTempFolders()
{
    QString root = qEnvironmentVariable("TMP");
    if (root.isEmpty())
        root = qEnvironmentVariable("TEMP");
    if (root.isEmpty())
        root = QDir::tempPath();
    const QDir base(root);
    TempA = QDir::toNativeSeparators(base.filePath(QStringLiteral("TempA"))) + QDir::separator();
    TempB = QDir::toNativeSeparators(base.filePath(QStringLiteral("TempB"))) + QDir::separator();
    QDir().mkpath(TempA);
    QDir().mkpath(TempB);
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
    Ask().Message(MainFrame.get(), text, QMessageBox::Warning);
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
        OnOpenDataFile();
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
        state.Enabled = true;
        return true;
    default:
        // Printing (57606, 57607, 32772) arrives with the print commands.
        return false;
    }
}

void CTarnwellApp::OnFileOpen()
{
    const QString path = Ask().OpenFileName(MainFrame.get(), QStringLiteral("Open"), Strings::AllFilesFilter);
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

void CTarnwellApp::OnOpenDataFile()
{
    CQelwinDoc *doc = Docs->NewDocument();
    MainFrame->LoadToolbarSet(Toolbars::ReportSet);
    // A rejected build closes the document and its window itself.
    doc->BuildReport(CurrentRequest.OddEvenFiles, CurrentRequest.Bidirectional);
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
    PreferencesDialog dialog({Title, Precision, LossBudgetFlag, LossBudget, Operator, Customer}, MainFrame.get());
    if (dialog.exec() != QDialog::Accepted)
        return;
    const PreferencesDialog::Values values = dialog.Result();
    Title = values.Title;
    Precision = values.Precision;
    LossBudgetFlag = values.LossBudgetFlag;
    LossBudget = values.LossBudget;
    Operator = values.Operator;
    Customer = values.Customer;
    SettingsStore::Write(QStringLiteral("Title"), Title);
    SettingsStore::Write(QStringLiteral("Precision"), Precision);
    SettingsStore::Write(QStringLiteral("LossBudget"), LossBudget);
    SettingsStore::Write(QStringLiteral("LossBudgetFlag"), LossBudgetFlag);
    SettingsStore::Write(QStringLiteral("Operator"), Operator);
    SettingsStore::Write(QStringLiteral("Customer"), Customer);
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
