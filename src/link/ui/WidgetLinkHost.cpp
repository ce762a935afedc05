#include "link/ui/WidgetLinkHost.h"

#include "link/ui/LinkStatusDialog.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>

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
    CloseStatus();
    Status = new LinkStatusDialog(Owner, topmost);
}

void WidgetLinkHost::ShowStatus(const QString &text)
{
    if (Status)
        Status->ShowStatus(text);
}

void WidgetLinkHost::CloseStatus()
{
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
    const QMessageBox::Icon icon = kind == MessageKind::Warning ? QMessageBox::Warning : QMessageBox::Critical;
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), text, QMessageBox::Ok, Owner);
    box.exec();
}

void WidgetLinkHost::PumpMessages()
{
    QCoreApplication::processEvents();
}
