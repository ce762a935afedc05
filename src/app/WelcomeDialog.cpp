#include "app/WelcomeDialog.h"
#include "app/Artwork.h"
#include "res/AppDialogLayouts.h"
#include "res/CellHeightFont.h"
#include "res/CommandIds.h"
#include "res/TextFit.h"

#include <QAbstractButton>
#include <QLabel>
#include <QScreen>

WelcomeDialog::WelcomeDialog(std::function<void(int)> issueCommand, QWidget *parent)
    : QDialog(parent), IssueCommand(std::move(issueCommand))
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    const auto controls = BuildDialogLayout(*this, AppDialogLayouts::Welcome());
    for (QLabel *picture : findChildren<QLabel *>()) {
        if (!controls.values().contains(picture))
            picture->setPixmap(Artwork::Picture(Artwork::Welcome, QSize(160, 240)).scaled(
                picture->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }

    // The prompt line stands out: bold, the sans-serif family, 14 pixels of
    // cell height (ascent and descent together, so "g" keeps its tail).
    QFont bold;
    bold.setStyleHint(QFont::SansSerif);
    bold.setWeight(QFont::Bold);
    QWidget *prompt = controls.value(1046);
    prompt->setFont(CellHeightFont(bold, 14, prompt));
    FitControlToText(*prompt);

    connect(static_cast<QAbstractButton *>(controls.value(1047)), &QAbstractButton::clicked, this,
            [this] { RunAndFinish(ID_START_WIZARD); });
    connect(static_cast<QAbstractButton *>(controls.value(1048)), &QAbstractButton::clicked, this, &QDialog::accept);
    connect(static_cast<QAbstractButton *>(controls.value(1049)), &QAbstractButton::clicked, this,
            [this] { RunAndFinish(ID_FILE_OPEN); });
}

void WelcomeDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The main window is still hidden at start-up: the middle of the screen.
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void WelcomeDialog::RunAndFinish(int command)
{
    // The wizard or the open prompt runs over the still hidden main window;
    // whatever it produced is open when the main window appears.
    hide();
    IssueCommand(command);
    accept();
}
