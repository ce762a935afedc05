#pragma once

// Printing through the real application: report files written for the test,
// the print questions answered by a script, and the printed PDFs read back
// with poppler's pdfinfo and pdftotext.
#include "../app/AppFixture.h"
#include "TestFiles.h"
#include "doc/ReportFile.h"
#include "res/AccessibleAnnouncer.h"
#include "view/PdfExport.h"
#include "view/PrintPreview.h"
#include "view/PrintStatusDialog.h"

#include <QPageLayout>

#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QRegularExpression>

namespace PrintFixture {

// A uni-directional report of `fibres` rows, four fibres per connector, a
// budget of 2.0 dB; fibre 2 is "LOW" and fibre 3 over budget.
inline QByteArray Report(int fibres, const QByteArray &title = "Link 7")
{
    ReportRows lines{{"\tLoss A => B"}, {"Wavelength\t1310nm\t1550nm"}, {"dBr\t-10.00dBm\t-10.50dBm"}};
    for (int n = 1; n <= fibres; ++n) {
        const QByteArray losses = n == 2 ? "-99.00\t-0.60" : n == 3 ? "-2.50\t-0.60" : "-0.50\t-0.60";
        lines.append({QByteArray::number(n) + '\t' + losses});
    }
    const QList<HeaderItem> items{{"Operator", "Kim"}, {"Customer", "Acme"}, {"Title", title},
                                  {"Connector", "4"}, {"LossBudget", "2.0"}, {"LossBudgetFlag", "1"},
                                  {"Precision", "102"}};
    return WriteReportFile(lines, items);
}

// Fibre counts that fill one, two and three printed pages of A4.
constexpr int ThreePages = 120;

// Output of a poppler tool, bounded in time.
inline QString Run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished(2000);
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline int PageCount(const QString &pdf)
{
    const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    const QRegularExpressionMatch match = pages.match(Run(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

inline QString PdfTitle(const QString &pdf)
{
    const QRegularExpression title(QStringLiteral("Title:\\s+([^\\n]*)"));
    return title.match(Run(QStringLiteral("pdfinfo"), {pdf})).captured(1).trimmed();
}

// The text of one page, laid out as printed. The PDF's font draws "fi", "ff"
// and the like as ligatures, which pdftotext gives as one character each
// (in a random temporary folder name too): they are spelt out again.
inline QString PageText(const QString &pdf, int page)
{
    return Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                             QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")})
        .normalized(QString::NormalizationForm_KC);
}

// The page label and "File:" line of each page.
inline QStringList Footers(const QString &pdf)
{
    QStringList footers;
    const QRegularExpression footer(QStringLiteral("File:(\\S+)\\s+(\\d+/\\d+)"));
    for (int page = 1; page <= PageCount(pdf); ++page) {
        const QRegularExpressionMatch match = footer.match(PageText(pdf, page));
        footers << (match.hasMatch() ? match.captured(1) + QLatin1Char(' ') + match.captured(2) : QStringLiteral("?"));
    }
    return footers;
}

// The connector numbers of a page, top to bottom: a number on a line of its
// own (a cell spanning rows), or before a fibre number and its losses.
inline QList<int> ConnectorNumbers(const QString &pageText)
{
    QList<int> numbers;
    const QRegularExpression cell(QStringLiteral("^\\s*(\\d+)\\s*$|^\\s*(\\d+)\\s+\\d+\\s+-?\\d+\\.\\d+"));
    for (const QString &line : pageText.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = cell.match(line);
        if (match.hasMatch())
            numbers << (match.captured(1) + match.captured(2)).toInt();
    }
    return numbers;
}

// Answers the print questions: the print dialog prints to `PrintTo` as a
// PDF (or, with PrintToQueue, on the printer already chosen); "" cancels.
class PrintPrompts : public ScriptedPrompts
{
public:
    QString PrintTo;
    bool PrintToQueue = false;
    int PrintDialogs = 0;
    QStringList ProposedPrintFiles; // what each print dialog proposed for a file
    QList<QPageLayout::Orientation> Orientations; // each print dialog's starting orientation
    QQueue<QString> Folders;
    // With no printer here, the jobs above go on to the print dialog for a
    // print to a file unless a test answers otherwise.
    NoPrinterChoice NoPrinterAnswer = NoPrinterChoice::PrintToFile;
    int NoPrinterOffers = 0;

    NoPrinterChoice NoPrinter(QWidget *) override
    {
        ++NoPrinterOffers;
        return NoPrinterAnswer;
    }

    bool PrintDialog(QWidget *, QPrinter &printer, const QString &proposedFile) override
    {
        ++PrintDialogs;
        ProposedPrintFiles << proposedFile;
        Orientations << printer.pageLayout().orientation();
        if (PrintToQueue)
            return true;
        if (PrintTo.isEmpty())
            return false;
        // Printing to a file on the paper an export uses.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(PrintTo);
        printer.setPageLayout(PdfExport::PageLayout());
        return true;
    }
    QString FolderName(QWidget *, const QString &title, const QString &) override
    {
        Asked << title;
        return Folders.isEmpty() ? QString() : Folders.dequeue();
    }
};

// The application started without splash or welcome, answering through PrintPrompts.
struct PrintApp
{
    PrintApp()
    {
        auto prompts = std::make_unique<PrintPrompts>();
        Ask = prompts.get();
        App.SetPrompts(std::move(prompts));
        App.SplashMilliseconds = 0;
    }
    CMainFrame &Frame() { return *App.MainWindow(); }
    int WindowCount() { return int(Frame().MdiArea()->subWindowList().size()); }
    CChildFrame *Active() { return Frame().ActiveChildFrame(); }

    // Lets posted commands run until `done` holds; false after `ms`.
    static bool Until(const std::function<bool()> &done, int ms = 20000)
    {
        return QTest::qWaitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return done();
        }, ms);
    }

    CTarnwellApp App;
    PrintPrompts *Ask = nullptr;
};

// Watches the print status window while a job runs: its page lines in
// order, its document line, and whether the main window was disabled.
class StatusWatch : public QObject
{
public:
    explicit StatusWatch(QWidget *mainWindow) : Main(mainWindow)
    {
        connect(&Timer, &QTimer::timeout, this, [this] {
            PrintStatusDialog *status = PrintStatusDialog::Current();
            if (!status)
                return;
            Document = status->DocumentLine();
            if (Pages.isEmpty() || Pages.last() != status->PageLine())
                Pages << status->PageLine();
            MainDisabled = MainDisabled || !Main->isEnabled();
            if (!CancelAt.isEmpty() && status->PageLine() == CancelAt)
                status->CancelButton()->click();
        });
        Timer.start(0);
    }

    QStringList Pages;
    QString Document;
    bool MainDisabled = false;
    QString CancelAt; // clicks Cancel when the page line shows this

private:
    QWidget *Main;
    QTimer Timer;
};

// Watches for the print preview: the number of pages it shows, then presses
// its Print button or closes it.
class PreviewWatch : public QObject
{
public:
    explicit PreviewWatch(bool print, bool landscape = false) : Print(print), Landscape(landscape)
    {
        connect(&Timer, &QTimer::timeout, this, [this] {
            QPrintPreviewDialog *dialog = PrintPreview::Current();
            if (!dialog || !dialog->isVisible())
                return;
            Timer.stop();
            Title = dialog->windowTitle();
            if (Landscape)
                Trigger(*dialog, "Landscape");
            if (auto *pages = dialog->findChild<QPrintPreviewWidget *>())
                Pages = pages->pageCount();
            if (!Print) {
                dialog->reject();
                return;
            }
            if (!Trigger(*dialog, "Print"))
                dialog->reject(); // no Print button: nothing is asked
        });
        Timer.start(0);
    }

    int Pages = -1;
    QString Title;

private:
    // Presses the dialog's button named `text` as Qt names it.
    static bool Trigger(QPrintPreviewDialog &dialog, const char *text)
    {
        const QString name = QCoreApplication::translate("QPrintPreviewDialog", text);
        for (QAction *action : dialog.findChildren<QAction *>()) {
            if (action->text() == name) {
                action->trigger();
                return true;
            }
        }
        return false;
    }

    bool Print;
    bool Landscape;
    QTimer Timer;
};

// The file name Qt's own print dialog shows for a print to a file, when
// asked to propose `proposed`; the dialog is then cancelled.
inline QString FileShownInPrintDialog(const QString &proposed)
{
    QString shown = QStringLiteral("<no file field>");
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        timer.stop();
        if (auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename")))
            shown = file->text();
        dialog->reject();
    });
    timer.start(0);
    QPrinter printer(QPrinter::HighResolution);
    Prompts prompts;
    if (prompts.PrintDialog(nullptr, printer, proposed))
        return QStringLiteral("<dialog accepted>");
    return shown;
}

} // namespace PrintFixture
