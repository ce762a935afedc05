/*
 * Serves the link's requests with widgets. The status calls act on a single LinkStatusDialog held
 * through a QPointer, so they do nothing when no window is open or it has already been destroyed.
 * The questions run modal dialogs on the stack, and a refused one leaves the caller's arguments
 * untouched. HoldStatus blocks until the status window's button raises LinkStopFlag, pumping
 * events so that the click can arrive.
 */
#include "link/ui/WidgetLinkHost.h"

#include "link/ui/ConfigFileDialog.h"
#include "link/ui/EraseFilesDialog.h"
#include "link/ui/FileExistsDialog.h"
#include "link/ui/LinkStatusDialog.h"
#include "link/ui/LoadSaveFilesDialog.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>

#include <chrono>
#include <thread>

WidgetLinkHost::WidgetLinkHost(QWidget *owner)
    : Owner(owner)
{
}

WidgetLinkHost::~WidgetLinkHost()
{
    CloseStatus();
}

void WidgetLinkHost::OpenStatus(bool topmost)
{
    // Destroys an earlier window first; otherwise its pointer would be overwritten and it would
    // stay on screen.
    CloseStatus();
    Status = new LinkStatusDialog(Owner, topmost);
}

void WidgetLinkHost::ShowStatus(const QString &text)
{
    if (Status)
        Status->ShowStatus(text);
}

void WidgetLinkHost::ShowStatusDetail(const QString &text)
{
    if (Status)
        Status->ShowDetail(text);
}

void WidgetLinkHost::CloseStatus()
{
    // Deleting null does nothing, and the QPointer clears itself when the dialog goes, so repeated
    // calls do no harm.
    delete Status.data();
}

void WidgetLinkHost::SetStatusVisible(bool visible)
{
    if (Status)
        Status->setVisible(visible);
}

void WidgetLinkHost::ShowMessage(MessageKind kind, const QString &text)
{
    if (kind == MessageKind::PortError) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Error"), text, QMessageBox::Ok);
        box.exec();
        return;
    }
    // Kinds other than PortError and Warning get the critical icon.
    const QMessageBox::Icon icon = kind == MessageKind::Warning ? QMessageBox::Warning : QMessageBox::Critical;
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok, Owner);
    box.exec();
}

void WidgetLinkHost::PumpMessages()
{
    // A click on Cancel is handled in here, so LinkStopFlag may be set on return.
    QCoreApplication::processEvents();
}

void WidgetLinkHost::HoldStatus()
{
    if (!Status)
        return;
    Status->SetHeld(true);
    // Status is tested on each round because event handling may destroy the window. A flag already
    // set on entry ends the wait at once, and the flag is left set afterwards. The sleep keeps the
    // loop from using a whole core.
    while (LinkStopFlag == 0 && Status) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (Status)
        Status->SetHeld(false);
}

LinkHost::ExistsChoice WidgetLinkHost::AskFileExists(QByteArray &name)
{
    FileExistsDialog dialog(QString::fromLatin1(name), Owner);
    if (dialog.exec() != QDialog::Accepted)
        return ExistsChoice::Skip;
    const QByteArray chosen = dialog.Name().toLatin1();
    // An exact byte comparison: changing "a.dat" to "A.DAT" counts as a rename.
    if (chosen == name)
        return ExistsChoice::Overwrite;
    name = chosen;
    return ExistsChoice::Rename;
}

bool WidgetLinkHost::Confirm(const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Yes | QMessageBox::No, Owner);
    // Enter answers No unless the user moves to Yes first.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool WidgetLinkHost::ChooseFilesToSave(QList<QByteArray> &names, QString &folder, bool &includeModel)
{
    LoadSaveFilesDialog dialog(names, folder, Owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The list came in as the names on offer and goes back as the chosen ones.
    names = dialog.ChosenNames();
    folder = dialog.Folder();
    includeModel = dialog.IncludeModel();
    return true;
}

bool WidgetLinkHost::ChooseFilesToErase(QList<QByteArray> &names)
{
    EraseFilesDialog dialog(names, Owner);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    names = dialog.ChosenNames();
    return true;
}

bool WidgetLinkHost::ChooseConfigFile(QString &path, QByteArray &configId)
{
    ConfigFileDialog dialog(path, configId, Owner);
    // Checked before first(), which needs a list that is not empty.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().first();
    configId = dialog.ConfigId();
    return true;
}
