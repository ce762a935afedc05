#pragma once

#include "doc/ReportRequest.h"

#include <QString>

class HandheldState;
class QWidget;

// The kinds of listing the wizard asks for (ListHandheldFiles).
enum ListingKind : int { ListAll = 1, ListOdd = 2, ListEven = 3 };

// The two temporary download folders (DownloadToTempFolder).
enum TempFolder : int { TempFolderA = 4, TempFolderB = 5 };

// The application's settings the wizard pages start from.
struct WizardSettings
{
    QString Title;
    int Precision = 102;
    QString LossBudget = QStringLiteral("0.0");
    int LossBudgetFlag = 0;
    int Summary = 1;
    QString Customer;
    QString Operator;
    int ComPort = 0;
};

// The rest of the program as the wizard sees it. The main frame implements
// it over the application object, its handheld link state and the prompts;
// tests implement it over real documents, files and simulated units.
class WizardHost
{
public:
    virtual ~WizardHost() = default;

    // The application's report request: the file pages write the data file
    // slots, the data location page KeepDataFiles, the finish page the rest.
    virtual ReportRequest &Request() = 0;
    // The handheld link's state: the four file lists and WizardActive.
    virtual HandheldState &Handheld() = 0;
    virtual WizardSettings Settings() const = 0;
    // What COM1..COM4 (`comPort` 0..3) stands for: its device and, where the
    // system knows them, the adapter's maker and product; "" when unknown.
    virtual QString PortPrompt(int comPort) const
    {
        (void)comPort;
        return {};
    }

    // Sends the main window a command id (the COM port commands) and returns
    // once it has been handled.
    virtual void IssueCommand(int id) = 0;
    // Builds the report of the request in a window of its own (Open Data
    // File); false when the build was refused, its reason already shown.
    virtual bool CreateReport() = 0;

    // The handheld link's operations for the wizard. Each runs a whole link
    // operation before it returns, with its status window and messages owned
    // by `owner` (the wizard): the wizard is modal, so a status window owned
    // by the main window would take no clicks and its Cancel would not work.
    virtual bool ListHandheldFiles(QWidget *owner, int kind) = 0;
    virtual bool DownloadToTempFolder(QWidget *owner, int folder) = 0;
    // TempA or TempB, ending in a path separator.
    virtual QString TempFolderPath(int folder) const = 0;

    // The application's standard warning box (its title as caption, an
    // exclamation icon, OK).
    virtual void ShowWarning(QWidget *owner, const QString &text) = 0;
    // A box with its own caption, an OK button and no icon.
    virtual void ShowMessage(QWidget *owner, const QString &caption, const QString &text) = 0;
    // A Yes/No question, No the default; true for Yes.
    virtual bool AskYesNo(QWidget *owner, const QString &text) = 0;
    // The open prompt for a data file on disk (ShowDataFilePrompt, with the
    // DataDir setting); false when the user cancelled.
    virtual bool PromptDataFile(QWidget *owner, QString &path) = 0;
};
