/*
 * Builds one wizard run and cleans up after it. StartReportWizard empties the request's file slots
 * and the handheld lists, then RunReportWizard constructs a ReportWizard and runs it. The pages
 * share one WizardAnswers through their PageContext, and once the modal sheet closes, the files in
 * both temporary folders are deleted.
 */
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

#include "doc/NativeFileName.h"
#include "link/HandheldState.h"

#include <filesystem>

ReportWizard::ReportWizard(WizardHost &host, QWidget *mainWindow)
    : Host(host), Container(std::make_unique<WizardSheet>(host, mainWindow))
{
    // The pages work on RunAnswers itself, so it must outlive the sheet; it is declared before
    // Container and is therefore destroyed after it.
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
    // WelcomePage reads this font in OnCreated, not in its constructor, so setting it after the
    // pages are built is early enough.
    RunAnswers.TitleFont = MakeTitleFont(Container->logicalDpiY());
}

// Defined here, where WizardSheet is complete: the header only forward-declares it, and unique_ptr
// needs the full type to delete it.
ReportWizard::~ReportWizard() = default;

namespace {

// Downloads the run made no report of (refused, or replaced by another
// choice) are copies of files still on the unit: they go with the run.
void DiscardDownloads(WizardHost &host)
{
    for (const int folder : {TempFolderA, TempFolderB}) {
        std::error_code error;
        // With an error code passed in, a folder that cannot be opened yields no entries instead
        // of throwing, and the loop goes on to the other folder.
        for (const auto &entry : std::filesystem::directory_iterator(NativeFileName(host.TempFolderPath(folder)), error)) {
            std::error_code removeError;
            if (entry.is_regular_file(removeError))
                std::filesystem::remove(entry.path(), removeError);
        }
    }
}

} // namespace

void ReportWizard::Run()
{
    Container->exec();
    DiscardDownloads(Host);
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
    // Must come first: UnitFilePage takes a non-empty AllFileList for a fresh listing and would
    // show names left by the last run.
    PrepareReportWizardRun(host);
    RunReportWizard(host, mainWindow);
}
