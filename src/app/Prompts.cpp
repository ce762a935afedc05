/*
 * Runs the questions as modal Qt dialogs: each call blocks until the user has answered and hands
 * back a plain result. Except for the folder picker, the dialog is built on the stack, so it is
 * gone when the function returns. Cancelling comes back as an empty value, false or a Cancel
 * choice, which callers test before they act. The print functions take the caller's printer and
 * let the dialog work on it directly, so the accepted settings are found there afterwards.
 */
#include "app/Prompts.h"
#include "res/Strings.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

QMessageBox::StandardButton Prompts::Message(QWidget *parent, const QString &text, QMessageBox::Icon icon,
                                             QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, Strings::AppTitle, text, buttons, parent);
    return QMessageBox::StandardButton(box.exec());
}

void Prompts::CaptionedMessage(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

bool Prompts::Confirm(QWidget *parent, const QString &text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, Strings::AppTitle, text, QMessageBox::Yes | QMessageBox::No, parent);
    // Enter pressed without reading answers No, so a confirmation takes a deliberate choice.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QStringList Prompts::OpenFileNames(QWidget *parent, const QString &title, const QString &filter,
                                   const QString &folder)
{
    // The chosen files must exist; the dialog offers no read-only choice.
    QFileDialog dialog(parent, title, folder, filter);
    // ExistingFiles also lets several files be picked; ExistingFile would limit the answer to one.
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

QString Prompts::SaveFileName(QWidget *parent, const QString &title, const QString &filter, const QString &proposed)
{
    QFileDialog dialog(parent, title, proposed, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets the first filter's, before the
    // dialog asks about replacing a file of that name.
    static const QRegularExpression firstPattern(QStringLiteral("^[^(]*\\(\\*\\.(\\w+)"));
    // Captures the extension of the first pattern: "PDF Files (*.pdf);;CSV Files (*.csv)" gives
    // "pdf". A filter that begins with "All Files (*)" does not match, and a typed name then stays
    // as it is.
    if (const QRegularExpressionMatch match = firstPattern.match(filter); match.hasMatch())
        dialog.setDefaultSuffix(match.captured(1));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

bool Prompts::PrintDialog(QWidget *parent, QPrinter &printer, const QString &proposedFile)
{
    // The dialog keeps a pointer to the printer, which must therefore live until exec() has
    // returned.
    QPrintDialog dialog(&printer, parent);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    dialog.setMinMax(1, 0xffff);
    // Qt's own dialog would propose print.pdf in the home or working
    // folder; a native dialog has no such field and names the file itself.
    if (QLineEdit *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename")); file && !proposedFile.isEmpty())
        file->setText(QDir::toNativeSeparators(proposedFile));
    return dialog.exec() == QDialog::Accepted;
}

bool Prompts::PrintSetup(QWidget *parent, QPrinter &printer)
{
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

Prompts::NoPrinterChoice Prompts::NoPrinter(QWidget *parent)
{
    // Starts without buttons because two of the three have captions of their own, added below.
    QMessageBox box(QMessageBox::Information, Strings::AppTitle, Strings::NoPrinter,
                    QMessageBox::NoButton, parent);
    QPushButton *exportPdf = box.addButton(QStringLiteral("Export PDF..."), QMessageBox::AcceptRole);
    QPushButton *toFile = box.addButton(QStringLiteral("Print to File..."), QMessageBox::ActionRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(exportPdf);
    box.exec();
    // Buttons with their own captions have no standard value to compare with exec()'s result, so
    // the clicked button is compared by pointer. Whatever is neither of the two counts as Cancel.
    if (box.clickedButton() == exportPdf)
        return NoPrinterChoice::ExportPdf;
    return box.clickedButton() == toFile ? NoPrinterChoice::PrintToFile : NoPrinterChoice::Cancel;
}

QString Prompts::FolderName(QWidget *parent, const QString &title, const QString &start)
{
    return QFileDialog::getExistingDirectory(parent, title, start);
}
