#include "view/PrintJob.h"

#include "doc/CQelwinDoc.h"
#include "doc/FileContent.h"
#include "doc/ReportFile.h"
#include "view/CQelwinView.h"
#include "view/PainterSurface.h"
#include "view/PrintHost.h"
#include "view/PrintQueue.h"
#include "view/PrintStatusDialog.h"

#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>
#include <memory>

namespace {

const QString CouldNotStart = QStringLiteral("Could not start print job.");

// Keeps the main window disabled for its lifetime, whatever way the job ends.
class OwnerDisabled
{
public:
    explicit OwnerDisabled(QWidget *owner) : Owner(owner) { Set(false); }
    ~OwnerDisabled() { Set(true); }
    OwnerDisabled(const OwnerDisabled &) = delete;
    OwnerDisabled &operator=(const OwnerDisabled &) = delete;
    void Set(bool enabled)
    {
        if (Owner)
            Owner->setEnabled(enabled);
    }

private:
    QPointer<QWidget> Owner;
};

} // namespace

PrintJob::PrintJob(CQelwinView &view, PrintHost &host)
    : View(view), Host(host)
{
}

QSize PrintJob::PrintableSize(const QPrinter &printer)
{
    return printer.pageLayout().paintRectPixels(printer.resolution()).size();
}

bool PrintJob::Run()
{
    // The print request: unattended jobs take the default printer without a
    // dialog, unless there is none; the whole report is always printed.
    QPrinter printer(QPrinter::HighResolution);
    const bool unattended = Host.PrintsUnattended();
    const bool ready = Host.SetUpPrinter(printer);
    if (Layout && Layout->isValid())
        printer.setPageLayout(*Layout);
    if (!(unattended && ready) && !Host.AskPrinter(View, printer)) {
        if (unattended)
            Host.AbandonUnattendedPrint();
        return false;
    }

    const QString title = View.GetDocumentTitle();
    const QString jobName = title.left(JobNameLength);
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
    const QString port = toFile ? printer.outputFileName() : PrintQueue::PortName(printer.printerName());
    auto status = std::make_unique<PrintStatusDialog>(title, toFile ? QStringLiteral("PDF") : printer.printerName(),
                                                      port, &View);
    status->show();

    // A job for a printer is spooled to a PDF of the printer's page layout
    // and handed over only when complete.
    QTemporaryDir spoolDir;
    std::unique_ptr<QPrinter> spool;
    QPrinter *target = &printer;
    if (!toFile && PrintQueue::SpoolsJobs()) {
        spool = std::make_unique<QPrinter>(QPrinter::HighResolution);
        spool->setOutputFormat(QPrinter::PdfFormat);
        spool->setOutputFileName(spoolDir.isValid() ? spoolDir.filePath(QStringLiteral("job.pdf")) : QString());
        spool->setResolution(printer.resolution());
        spool->setPageLayout(printer.pageLayout());
        target = spool.get();
    }
    target->setDocName(jobName);
    target->setCreator(QCoreApplication::applicationName());

    QPainter painter;
    if ((spool && !spoolDir.isValid()) || !painter.begin(target)) {
        status.reset();
        Host.ShowPrintMessage(CouldNotStart);
        if (unattended)
            Host.AbandonUnattendedPrint();
        return false;
    }

    bool completed = true;
    int pages = 0;
    int reports = 0;
    {
        OwnerDisabled disabled(Host.PrintOwner());
        QStringList &queue = Host.PendingPrintFiles();
        if (unattended && !queue.isEmpty())
            queue.removeFirst(); // the report already open
        for (;;) {
            status->SetPage(1);
            if (!status->Pump()) {
                completed = false;
                break;
            }
            const ReportPassResult pass = PaintPages(View, painter, *target, status.get());
            pages += pass.Pages;
            ++reports;
            if (!pass.Completed || !status->Pump()) {
                completed = false;
                break;
            }
            // The next queued report that can be read starts on a new page.
            bool loaded = false;
            while (unattended && !queue.isEmpty() && !loaded) {
                const QString path = queue.takeFirst();
                loaded = LoadNext(path);
                if (loaded) {
                    status->SetDocument(path);
                    // The window shows the report about to be printed.
                    disabled.Set(true);
                    View.viewport()->repaint();
                    disabled.Set(false);
                }
            }
            if (!loaded)
                break;
            if (!target->newPage() || !status->Pump()) {
                completed = false;
                break;
            }
        }
        painter.end();
    }

    if (!completed) {
        // Abandoned: a partial file must not pass for the job.
        if (toFile)
            QFile::remove(printer.outputFileName());
    } else if (spool) {
        QString error;
        if (!PrintQueue::Submit(printer, spool->outputFileName(), jobName, error)) {
            Host.ShowPrintMessage(CouldNotStart + QLatin1Char('\n') + error);
            completed = false;
        }
    }
    status.reset();
    if (completed)
        Host.JobPrinted(title, reports, toFile ? printer.outputFileName() : printer.printerName(), toFile, pages);
    if (unattended)
        Host.EndUnattendedPrint(View);
    return completed;
}

ReportPassResult PrintJob::PaintPages(CQelwinView &view, QPainter &painter, QPrinter &printer, PrintStatusDialog *status)
{
    PainterSurface surface(painter, PrintableSize(printer), &printer);
    if (status) {
        surface.PageStatus = [status](int page) { status->SetPage(page); };
        surface.PageEnded = [status] { return status->Pump(); };
    }
    view.Printing = true;
    const ReportPassResult pass = view.DrawReport(surface);
    view.Printing = false;
    return pass;
}

bool PrintJob::LoadNext(const QString &path)
{
    // The next report goes into this same document; its title becomes the
    // full path, shown in the status window and the footer. A file that
    // cannot be read is named and skipped.
    QByteArray bytes;
    QString error;
    if (!ReadFileContent(path, bytes, error, MaxReportFileSize)) {
        Host.ShowPrintMessage(error);
        return false;
    }
    CQelwinDoc &doc = View.GetDocument();
    doc.ReportLines.clear();
    doc.HeaderItems.clear();
    ReadReportFile(bytes, doc.ReportLines, doc.HeaderItems);
    View.SetDocumentTitle(path);
    doc.UpdateAllViews();
    return true;
}
