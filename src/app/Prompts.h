#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

// Every modal question of the application: message boxes and file prompts.
// The real dialogs are used by default; tests derive from this to answer.
class Prompts
{
public:
    virtual ~Prompts() = default;

    // A message box with the application title as caption.
    virtual QMessageBox::StandardButton Message(QWidget *parent, const QString &text, QMessageBox::Icon icon,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    // A box with its own caption, an OK button and no icon.
    virtual void CaptionedMessage(QWidget *parent, const QString &caption, const QString &text);
    // A Yes/No box with the application title, No as the default; true for Yes.
    virtual bool Confirm(QWidget *parent, const QString &text, QMessageBox::Icon icon);
    // The open prompt in `folder`: one or more existing files; none when
    // cancelled.
    virtual QStringList OpenFileNames(QWidget *parent, const QString &title, const QString &filter,
                                      const QString &folder);
    // The save prompt: a name typed without an extension gets the first
    // filter's; "" when cancelled.
    virtual QString SaveFileName(QWidget *parent, const QString &title, const QString &filter, const QString &proposed);
    // The print dialog on `printer` (the whole report is printed whatever
    // range is entered), proposing `proposedFile` for a print to a file;
    // false when cancelled.
    virtual bool PrintDialog(QWidget *parent, QPrinter &printer, const QString &proposedFile);
    // Print Setup: paper and orientation of `printer`; false when cancelled.
    virtual bool PrintSetup(QWidget *parent, QPrinter &printer);
    // With no printer installed, Print and Print Setup say so and offer an
    // export instead, or the print dialog for a print to a file.
    enum class NoPrinterChoice { ExportPdf, PrintToFile, Cancel };
    virtual NoPrinterChoice NoPrinter(QWidget *parent);
    // The folder picker; "" when cancelled.
    virtual QString FolderName(QWidget *parent, const QString &title, const QString &start);
};
