#pragma once

#include "wizard/WizardHost.h"

class CMainFrame;
class CTarnwellApp;

// The wizard's view of the running application: the request and settings of
// the application object, the main frame's handheld link state and commands,
// and the application's prompts.
class AppWizardHost : public WizardHost
{
public:
    AppWizardHost(CTarnwellApp &app, CMainFrame &frame);

    ReportRequest &Request() override;
    HandheldState &Handheld() override;
    WizardSettings Settings() const override;
    QString PortPrompt(int comPort) const override;
    void IssueCommand(int id) override;
    bool CreateReport() override;
    bool ListHandheldFiles(QWidget *owner, int kind) override;
    bool DownloadToTempFolder(QWidget *owner, int folder) override;
    QString TempFolderPath(int folder) const override;
    void ShowWarning(QWidget *owner, const QString &text) override;
    bool AskYesNo(QWidget *owner, const QString &text) override;
    void ShowMessage(QWidget *owner, const QString &caption, const QString &text) override;
    bool PromptDataFile(QWidget *owner, QString &path) override;

private:
    CTarnwellApp &App;
    CMainFrame &Frame;
};
