#pragma once

#include "wizard/WizardAnswers.h"

#include <memory>

class QWidget;
class WizardHost;
class WizardSheet;

// One run of the report wizard: its answers and its container with the 17
// pages. Run() shows it modally; tests may show and drive it instead.
class ReportWizard
{
public:
    ReportWizard(WizardHost &host, QWidget *mainWindow);
    ~ReportWizard();

    void Run();
    WizardSheet &Sheet() { return *Container; }
    WizardAnswers &Answers() { return RunAnswers; }

private:
    WizardHost &Host;
    WizardAnswers RunAnswers;
    std::unique_ptr<WizardSheet> Container;
};

// Builds the answers and the pages and runs the wizard over the main
// window until Finish or Cancel.
void RunReportWizard(WizardHost &host, QWidget *mainWindow);

// What every run starts from: empty data file slots and empty handheld
// file lists, whatever the last run left.
void PrepareReportWizardRun(WizardHost &host);

// The Start Wizard command: prepares the run, then runs the wizard.
void StartReportWizard(WizardHost &host, QWidget *mainWindow);
