#include "wizard/ReportWizard.h"

#include "wizard/BudgetPage.h"
#include "wizard/ConnectorPage.h"
#include "wizard/DataLocationPage.h"
#include "wizard/DiskFilePage.h"
#include "wizard/DiskOddEvenPage.h"
#include "wizard/FiberTypePage.h"
#include "wizard/FinishPage.h"
#include "wizard/PortPage.h"
#include "wizard/TestMethodPage.h"
#include "wizard/TitleFont.h"
#include "wizard/UnitFilePage.h"
#include "wizard/UnitOddEvenPage.h"
#include "wizard/WelcomePage.h"
#include "wizard/WizardHost.h"
#include "wizard/WizardSheet.h"

#include "link/HandheldState.h"

ReportWizard::ReportWizard(WizardHost &host, QWidget *mainWindow)
    : Container(std::make_unique<WizardSheet>(host, mainWindow))
{
    const PageContext context{*Container, RunAnswers, host};
    // The page order: plain Next follows it on the first four pages.
    Container->AddPage(new WelcomePage(context));
    Container->AddPage(new ConnectorPage(context));
    Container->AddPage(new FiberTypePage(context));
    Container->AddPage(new TestMethodPage(context));
    Container->AddPage(new DataLocationPage(context));
    Container->AddPage(new PortPage(context, false));
    Container->AddPage(new PortPage(context, true));
    Container->AddPage(new UnitFilePage(context, false));
    Container->AddPage(new UnitFilePage(context, true));
    Container->AddPage(new DiskFilePage(context, false));
    Container->AddPage(new DiskFilePage(context, true));
    Container->AddPage(new UnitOddEvenPage(context, false));
    Container->AddPage(new UnitOddEvenPage(context, true));
    Container->AddPage(new DiskOddEvenPage(context, false));
    Container->AddPage(new DiskOddEvenPage(context, true));
    Container->AddPage(new BudgetPage(context));
    Container->AddPage(new FinishPage(context));
    RunAnswers.TitleFont = MakeTitleFont(Container->logicalDpiY());
}

ReportWizard::~ReportWizard() = default;

void ReportWizard::Run()
{
    Container->exec();
}

void RunReportWizard(WizardHost &host, QWidget *mainWindow)
{
    ReportWizard(host, mainWindow).Run();
}

void PrepareReportWizardRun(WizardHost &host)
{
    host.Request().ClearDataFiles();
    host.Handheld().EmptyFileLists();
}

void StartReportWizard(WizardHost &host, QWidget *mainWindow)
{
    PrepareReportWizardRun(host);
    RunReportWizard(host, mainWindow);
}
