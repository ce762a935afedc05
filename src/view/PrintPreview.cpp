#include "view/PrintPreview.h"

#include "view/CQelwinView.h"
#include "view/PrintHost.h"
#include "view/PrintJob.h"

#include <QAction>
#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

QPointer<QPrintPreviewDialog> Showing;

// The dialog's own Print button, found by its text as Qt names it.
QAction *PrintAction(QPrintPreviewDialog &dialog)
{
    const QString text = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    const QList<QAction *> actions = dialog.findChildren<QAction *>();
    for (QAction *action : actions) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

PrintPreview::PrintPreview(CQelwinView &view, PrintHost &host)
    : View(view), Host(host)
{
}

QPrintPreviewDialog *PrintPreview::Current()
{
    return Showing.data();
}

bool PrintPreview::Run()
{
    // The printer a print job would start with: Print Setup's or the default one.
    QPrinter printer(QPrinter::HighResolution);
    Host.SetUpPrinter(printer);
    const QString title = View.GetDocumentTitle();
    printer.setDocName(title.left(PrintJob::JobNameLength));

    QPrintPreviewDialog dialog(&printer, &View);
    dialog.setWindowTitle(QStringLiteral("Print Preview - %1").arg(title));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [this](QPrinter *target) {
        QPainter painter;
        if (!painter.begin(target))
            return;
        PrintJob::PaintPages(View, painter, *target);
        painter.end();
        Shown = target->pageLayout();
    });
    // Qt's own printing from here would bypass the job: its status window,
    // its spooling and its word in the status bar.
    bool print = false;
    if (QAction *action = PrintAction(dialog)) {
        QObject::disconnect(action, nullptr, &dialog, nullptr);
        QObject::connect(action, &QAction::triggered, &dialog, [&print, &dialog] {
            print = true;
            dialog.accept();
        });
    }
    Showing = &dialog;
    dialog.exec();
    Showing = nullptr;
    return print;
}
