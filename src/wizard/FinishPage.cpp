#include "wizard/FinishPage.h"

#include "wizard/WizardAnswers.h"
#include "wizard/WizardHost.h"
#include "wizard/WizardIds.h"

#include "doc/DataFilePairing.h"
#include "link/HandheldState.h"

#include <QLabel>

FinishPage::FinishPage(const PageContext &context)
    : WizardPage(context, PageFinish, tr("Click FINISH to Create the Report"), 188)
{
    Done = AddStatic(tr("All the data has been collected successfully"), 140, 20, 185, 20)->text();
    AddStatic(tr("The Tarnwell report will be generated when FINISH button is clicked"), 140, 40, 185, 25);
}

void FinishPage::OnActivated()
{
    SetButtons(WizardButtons::BackFinish);
}

int FinishPage::OnFinish()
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
    // Files that cannot be the two ends of one link send the user back to
    // choose again, with every answer kept and no file deleted.
    request.AllowIdenticalMeasurements = false;
    if (request.Bidirectional || request.OddEvenFiles) {
        const DataFilePairing::Outcome pairing = DataFilePairing::Check(request);
        if (!pairing.Refusal.isEmpty()) {
            Host.ShowWarning(this, pairing.Refusal);
            return BackToFilePage();
        }
        if (pairing.SameMeasurements) {
            if (!Host.AskYesNo(this, DataFilePairing::SameMeasurementsQuestion))
                return BackToFilePage();
            request.AllowIdenticalMeasurements = true;
        }
    }
    // A refused build (files not comparable, not data files) also returns
    // to the file page: its message has been shown over the wizard.
    if (!Host.CreateReport())
        return BackToFilePage();
    Host.Handheld().WizardActive = false;
    return 0;
}

int FinishPage::BackToFilePage()
{
    static const QList<int> filePages{PageUnitFileA, PageUnitFileB, PageDiskFileA, PageDiskFileB,
                                      PageUnitOddEvenA, PageUnitOddEvenB, PageDiskOddEvenA, PageDiskOddEvenB};
    PageHistory &history = Answers.PageHistory;
    while (!history.IsEmpty()) {
        if (const int id = history.Take(); filePages.contains(id))
            return id;
    }
    return Id();
}
