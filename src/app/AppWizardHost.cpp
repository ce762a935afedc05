/*
 * Hands each wizard request on to the application object or the main frame, holding only
 * references, so both must outlive this object. The report request and the handheld state are
 * given out live, so the wizard's changes to them reach the rest of the program at once. Both link
 * operations take the same path: renew the port name in the frame's state, build a link host for
 * this one call, then run the free function on the two.
 */
#include "app/AppWizardHost.h"
#include "app/AppLinkHost.h"
#include "app/CMainFrame.h"
#include "app/CTarnwellApp.h"
#include "app/PortDevicesDialog.h"
#include "res/SettingsStore.h"
#include "link/LinkOperations.h"
#include "link/PortNames.h"
#include "link/ui/LinkStatusDialog.h"
#include "res/Strings.h"
#include "wizard/DataFilePrompt.h"


AppWizardHost::AppWizardHost(CTarnwellApp &app, CMainFrame &frame)
    : App(app), Frame(frame)
{
}

ReportRequest &AppWizardHost::Request()
{
    return App.CurrentRequest;
}

HandheldState &AppWizardHost::Handheld()
{
    return Frame.Handheld();
}

WizardSettings AppWizardHost::Settings() const
{
    // Filled afresh on each call; a setting changed later shows only in the next call's result.
    WizardSettings settings;
    settings.Title = App.Title;
    settings.Precision = App.Precision;
    settings.LossBudget = App.LossBudget;
    settings.LossBudgetFlag = App.LossBudgetFlag;
    settings.Summary = App.Summary;
    settings.Customer = App.Customer;
    settings.Operator = App.Operator;
    settings.ComPort = App.ComPort;
    return settings;
}

QString AppWizardHost::PortPrompt(int comPort) const
{
    // The same words as the COM items' status-bar prompts.
    const QString name = ComPortName(comPort);
    const QString device = PortDevice(name);
    // The serial ports are listed anew for each prompt, so an adapter plugged in meanwhile can be
    // described.
    return Strings::ComPortPrompt(name, device, DescribeDevice(device, AvailableSerialPorts()));
}

void AppWizardHost::IssueCommand(int id)
{
    Frame.SendCommand(id);
}

bool AppWizardHost::CreateReport()
{
    return App.OpenDataFile();
}

bool AppWizardHost::ListHandheldFiles(QWidget *owner, int kind)
{
    HandheldState &state = Frame.Handheld();
    // The port setting may have changed since the state was last used, so the name is derived
    // again before the link runs.
    state.PortName = ComPortName(App.ComPort);
    // Without an owner, the main frame becomes the parent of the link's windows.
    AppLinkHost host(App, owner ? owner : &Frame);
    // The leading :: is needed: this method has the same name and would hide the free function.
    return ::ListHandheldFiles(state, host, kind);
}

bool AppWizardHost::DownloadToTempFolder(QWidget *owner, int folder)
{
    HandheldState &state = Frame.Handheld();
    state.PortName = ComPortName(App.ComPort);
    AppLinkHost host(App, owner ? owner : &Frame);
    // The folder number becomes a path here; the link operation sees only the path.
    return ::DownloadToTempFolder(state, host, TempFolderPath(folder));
}

QString AppWizardHost::TempFolderPath(int folder) const
{
    // Every value other than TempFolderA selects the second folder.
    return folder == TempFolderA ? App.TempA : App.TempB;
}

void AppWizardHost::ShowWarning(QWidget *owner, const QString &text)
{
    App.Ask().Message(owner, text, QMessageBox::Warning);
}

void AppWizardHost::ShowMessage(QWidget *owner, const QString &caption, const QString &text)
{
    App.Ask().CaptionedMessage(owner, caption, text);
}

bool AppWizardHost::AskYesNo(QWidget *owner, const QString &text)
{
    // The wizard asks before it discards answers or builds on doubtful
    // files: Enter keeps to the safe side.
    return App.Ask().Confirm(owner, text, QMessageBox::Question);
}

bool AppWizardHost::PromptDataFile(QWidget *owner, QString &path)
{
    // The prompt edits a copy, so cancelling leaves the application's folder and the stored
    // setting as they were.
    QString dataDir = App.DataDir;
    if (!ShowDataFilePrompt(owner, dataDir, path))
        return false;
    App.DataDir = dataDir;
    SettingsStore::Write(QStringLiteral("DataDir"), dataDir);
    return true;
}
