#pragma once

#include "app/Prompts.h"
#include "app/RecentFileList.h"
#include "doc/DocumentHost.h"
#include "doc/ReportRequest.h"
#include "res/CommandTarget.h"
#include "view/PrintHost.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>

class CMainFrame;
class CQelwinDoc;
class DocumentManager;
class QPrinter;
class ReportLibraryWindow;
class UserGuideWindow;

// The application object: the settings and their in-memory copies, the
// report request, the open-report count, the download folders, the state of
// unattended printing, and the start-up sequence.
class CTarnwellApp : public QObject, public DocumentHost, public CommandTarget, public PrintHost
{
    Q_OBJECT

public:
    explicit CTarnwellApp(QObject *parent = nullptr);
    ~CTarnwellApp() override;

    // Settings (section `Settings`), loaded once and written as they change.
    int SetUpFlag = 0;
    QString Title;
    int Precision = 101;
    QString Operator;
    QString Customer;
    QString LossBudget;
    int LossBudgetFlag = 0;
    int Summary = 1; // new reports show the summary block
    QString DataDir;
    QString LibraryDir; // the folder the report library showed last
    int ComPort = 0;

    ReportRequest CurrentRequest;
    int OpenReportCount = 0;
    QString TempA;
    QString TempB;
    bool ShowWelcome = false;
    bool UnattendedPrint = false;
    bool ExitAfterPrint = false;
    QStringList PrintList;

    // How long the splash picture stays; tests shorten it.
    int SplashMilliseconds = 2000;

    // The start-up sequence; false ends the application at once.
    // `arguments` are the command-line arguments without the program name.
    bool InitInstance(const QStringList &arguments);

    void LoadSettings();
    void FirstRunSetUp();
    void CreateTempFolders();
    void SetComPort(int port);

    // The one way a report file is opened; nullptr when the open failed.
    CQelwinDoc *OpenDocumentFile(const QString &path);
    // Builds the current request's report in a new window; false when refused.
    bool OpenDataFile();
    // Prints the files in one unattended job, as the batch print does.
    void PrintReportFiles(const QStringList &paths);

    // The report library's folder: the last one shown, else the report
    // files' folder of the first run.
    QString LibraryFolder() const;
    void RememberLibraryFolder(const QString &folder);
    // The library window, opened on `folder`.
    ReportLibraryWindow *ShowReportLibrary(const QString &folder);
    ReportLibraryWindow *ReportLibrary() const;

    CMainFrame *MainWindow() const { return MainFrame.get(); }
    DocumentManager &Documents() { return *Docs; }
    RecentFileList &RecentFiles() { return Recent; }
    Prompts &Ask() { return *Questions; }
    void SetPrompts(std::unique_ptr<Prompts> prompts) { Questions = std::move(prompts); }

    // DocumentHost
    const ReportRequest &Request() const override { return CurrentRequest; }
    void ShowMessage(const QString &text) override;
    void ReportOpened() override;
    void ReportClosed(bool wasCounted) override;

    // CommandTarget
    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, CommandState &state) override;

    // PrintHost
    bool PrintsUnattended() const override { return UnattendedPrint; }
    QStringList &PendingPrintFiles() override { return PrintList; }
    bool SetUpPrinter(QPrinter &printer) override;
    bool AskPrinter(CQelwinView &view, QPrinter &printer) override;
    void JobPrinted(const QString &document, int reports, const QString &destination, bool toFile, int pages) override;
    void ShowPrintMessage(const QString &text) override;
    QWidget *PrintOwner() override;
    void EndUnattendedPrint(CQelwinView &view) override;
    void AbandonUnattendedPrint() override;

Q_SIGNALS:
    // The recent file list changed (the menus show it).
    void recentFilesChanged();

private:
    // With no printer installed: says so and offers Export PDF; true to go
    // on to the dialog anyway (a print to a file).
    bool OfferedInPlaceOfPrinter();
    bool ProcessCommandLine(const QStringList &arguments);
    void ShowSplash();
    void OnFileOpen();
    void OnOpenRecentFile(int index);
    void OnPreferences();
    // The six values the preferences dialog edits, in the order it writes them.
    void WritePreferences();
    void OnAbout();
    void OnHelp();
    void OnBatchPrint();
    void OnReportLibrary();
    void OnPrintSetup();
    void OnExport(int id);
    // The file an export proposes: the report's own name with `extension`.
    QString ExportProposal(const CQelwinDoc &doc, const QString &extension) const;

    std::unique_ptr<Prompts> Questions;
    RecentFileList Recent;
    std::unique_ptr<DocumentManager> Docs;
    std::unique_ptr<CMainFrame> MainFrame;
    QPointer<UserGuideWindow> Guide;
    QPointer<ReportLibraryWindow> Library;
    // The printer and page chosen in Print Setup, for every later job.
    std::unique_ptr<QPrinter> ChosenPrinter;
    // Where the last export of this run was written.
    QString LastExportFolder;
};
