#include "wizard/FinishPage.h"

#include "wizard/WizardAnswers.h"
#include "wizard/WizardHost.h"
#include "wizard/WizardIds.h"

#include "link/HandheldState.h"
#include "res/CommandIds.h"

FinishPage::FinishPage(const PageContext &context)
    : WizardPage(context, PageFinish, tr("Click FINISH to Create the Report"), 188)
{
    AddStatic(tr("All the data has been collected successfully"), 140, 20, 185, 20);
    AddStatic(tr("The Tarnwell report will be generated when FINISH button is clicked"), 140, 40, 185, 25);
}

void FinishPage::OnActivated()
{
    SetButtons(WizardButtons::BackFinish);
}

void FinishPage::OnFinish()
{
    // The data file slots and KeepDataFiles were set by the earlier pages.
    ReportRequest &request = Host.Request();
    request.FibersPerConnector = Answers.FibersPerConnector;
    request.FiberType = Answers.FiberType;
    request.Bidirectional = Answers.TestMethod == 1;
    request.OddEvenFiles = Answers.ConnectorType == 2;
    request.LocationA = Answers.LocationA;
    request.LocationB = Answers.LocationB;
    request.Title = Answers.Title;
    request.LossBudgetFlag = Answers.LossBudgetFlag;
    request.LossBudget = Answers.LossBudget;
    request.Summary = Host.Settings().Summary != 0;
    request.Precision = Answers.Precision;
    request.Customer = Answers.Customer;
    request.Operator = Answers.Operator;
    Host.IssueCommand(ID_OPEN_DATA_FILE);
    Host.Handheld().WizardActive = false;
}
