/*
 * Builds the window that follows a print job and keeps a pointer to the newest one, so that code
 * without a reference can find it. Cancelling only sets a flag. The job itself has to call Pump
 * regularly: that is where a waiting click gets delivered and where the job learns whether to go
 * on.
 */
#include "view/PrintStatusDialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {
PrintStatusDialog *CurrentDialog = nullptr;
}

PrintStatusDialog::PrintStatusDialog(const QString &document, const QString &printer, const QString &port, QWidget *over)
    : QDialog(nullptr), Document(new QLabel(this)), Page(new QLabel(this)), Cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    // A window of its own rather than a child of the main window: the job
    // disables the main window, and Cancel must keep working.
    setWindowTitle(QCoreApplication::applicationName());
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *layout = new QVBoxLayout(this);
    auto line = [&](QLabel *label, const QString &text) {
        label->setText(text);
        label->setAlignment(Qt::AlignHCenter);
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
    };
    line(new QLabel(this), QStringLiteral("Printing"));
    line(Document, document);
    line(new QLabel(this), QStringLiteral("on the"));
    line(new QLabel(this), printer);
    line(new QLabel(this), QStringLiteral("on %1").arg(port));
    line(Page, QString());
    layout->addWidget(Cancel, 0, Qt::AlignHCenter);
    connect(Cancel, &QPushButton::clicked, this, [this] { Cancelled = true; });
    adjustSize();
    if (over) {
        const QWidget *window = over->window();
        if (window->windowHandle()) {
            // Asking for winId creates the native window; before that windowHandle() may be null.
            winId();
            windowHandle()->setTransientParent(window->windowHandle());
        }
        // Centres the dialog over the window, so its size must be settled first. With the window's
        // centre at (500, 400) and a dialog of 201 by 101, whose own centre is (100, 50), it moves
        // to (400, 350).
        move(window->geometry().center() - rect().center());
    }
    CurrentDialog = this;
}

PrintStatusDialog::~PrintStatusDialog()
{
    // A dialog made later may have taken the pointer over; only the one it still names may clear
    // it.
    if (CurrentDialog == this)
        CurrentDialog = nullptr;
}

PrintStatusDialog *PrintStatusDialog::Current()
{
    return CurrentDialog;
}

void PrintStatusDialog::SetDocument(const QString &document)
{
    Document->setText(document);
}

void PrintStatusDialog::SetPage(int page)
{
    Page->setText(QStringLiteral("Page %1").arg(page));
}

QString PrintStatusDialog::DocumentLine() const
{
    return Document->text();
}

QString PrintStatusDialog::PageLine() const
{
    return Page->text();
}

bool PrintStatusDialog::Pump()
{
    // After a cancel no more events are run. A click handled inside this very call already makes
    // the result below false.
    if (!Cancelled)
        QCoreApplication::processEvents();
    return !Cancelled && !QCoreApplication::closingDown();
}
