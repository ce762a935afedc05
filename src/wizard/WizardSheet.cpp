/*
 * Drives the wizard dialog: the buttons ask the current page what comes next, and ShowPage then
 * creates, activates, names and focuses the page chosen. Pages advance in the order AddPage
 * received them, and the first show of the dialog opens the first one if no page is current yet.
 * Busy is up while a page's OnNext or OnFinish runs. A Back or Cancel arriving then only leaves a
 * pending flag and sets LinkStopFlag, and OnNextClicked carries it out at its end. Speech gathered
 * during a step is spoken together with the arrival text of the page it leads to.
 */
#include "wizard/WizardSheet.h"

#include "wizard/WizardHost.h"
#include "wizard/WizardPage.h"
#include "wizard/WizardPictures.h"

#include "link/HandheldState.h"
#include "link/LinkStopFlag.h"
#include "res/CaptionNames.h"
#include "res/TextFit.h"
#include "res/AccessibleAnnouncer.h"

#include <QKeyEvent>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

QFrame *Rule(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

WizardSheet::WizardSheet(WizardHost &host, QWidget *parent)
    : QDialog(parent), Host(host), Speaker(new AccessibleAnnouncer(this))
{
    setObjectName(QStringLiteral("ReportWizard"));
    setWindowTitle(QString());
    // The window has no title bar text; a screen reader still names it.
    setAccessibleName(tr("Tarnwell Wizard"));
    setModal(true);

    // Header band: the title, the page's subtitle and the header picture.
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("header"));
    header->setAutoFillBackground(true);
    QPalette palette = header->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Base));
    header->setPalette(palette);
    auto *title = new QLabel(tr("Tarnwell Wizard"), header);
    title->setObjectName(QStringLiteral("headerTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    SubtitleLabel = new QLabel(header);
    SubtitleLabel->setObjectName(QStringLiteral("headerSubtitle"));
    // Three average characters set the subtitle in under the title, in step with the dialog's
    // font.
    SubtitleLabel->setIndent(fontMetrics().averageCharWidth() * 3);
    auto *logo = new QLabel(header);
    logo->setObjectName(QStringLiteral("headerPicture"));
    logo->setPixmap(WizardPicture(HeaderPictureId, HeaderPictureSize));
    auto *texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(SubtitleLabel);
    texts->addStretch();
    auto *band = new QHBoxLayout(header);
    band->addLayout(texts, 1);
    band->addWidget(logo, 0, Qt::AlignRight | Qt::AlignVCenter);

    Stack = new QStackedWidget(this);

    Back = new QPushButton(tr("< &Back"), this);
    Next = new QPushButton(tr("&Next >"), this);
    Finish = new QPushButton(tr("&Finish"), this);
    Cancel = new QPushButton(tr("Cancel"), this);
    // A QDialog makes its push buttons auto-default, so the focused one would take Enter for
    // itself. With that off, Enter goes to the button SetButtons makes the default.
    for (QPushButton *button : {Back, Next, Finish, Cancel})
        button->setAutoDefault(false);
    // Read as words, without the arrows drawn beside them.
    Back->setAccessibleName(tr("Back"));
    Next->setAccessibleName(tr("Next"));
    connect(Back, &QPushButton::clicked, this, &WizardSheet::OnBackClicked);
    connect(Next, &QPushButton::clicked, this, &WizardSheet::OnNextClicked);
    connect(Finish, &QPushButton::clicked, this, &WizardSheet::OnFinishClicked);
    connect(Cancel, &QPushButton::clicked, this, &WizardSheet::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Back);
    buttons->addWidget(Next);
    buttons->addSpacing(fontMetrics().averageCharWidth() * 2);
    buttons->addWidget(Finish);
    buttons->addWidget(Cancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, layout->contentsMargins().bottom());
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(Rule(this));
    layout->addWidget(Stack);
    layout->addWidget(Rule(this));
    layout->addSpacing(fontMetrics().height() / 2);
    auto *buttonRow = new QWidget(this);
    buttons->setContentsMargins(0, 0, fontMetrics().averageCharWidth() * 2, 0);
    buttonRow->setLayout(buttons);
    layout->addWidget(buttonRow);
    // Holds the window at its layout's size hint: it grows with a page fitted to its texts, and
    // the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetButtons(WizardButtons::NextOnly);
}

// The order of the calls is the order of the pages: Advance goes to the next index, and
// HoldsAnswers takes index 0 for the first page.
void WizardSheet::AddPage(WizardPage *page)
{
    Pages.append(page);
    Stack->addWidget(page);
}

int WizardSheet::CurrentId() const
{
    return Current ? Current->Id() : 0;
}

WizardPage *WizardSheet::Page(int id) const
{
    for (WizardPage *page : Pages) {
        if (page->Id() == id)
            return page;
    }
    return nullptr;
}

// With BackNext, Back and Next are on and Next is the default; with BackFinish, Back and Finish
// are on and Finish is the default. A value that enables neither Next nor Finish leaves Next as
// the default.
void WizardSheet::SetButtons(WizardButtons buttons)
{
    Back->setEnabled(buttons != WizardButtons::NextOnly);
    Next->setEnabled(buttons == WizardButtons::NextOnly || buttons == WizardButtons::BackNext);
    Finish->setEnabled(buttons == WizardButtons::BackFinish);
    QPushButton *main = Finish->isEnabled() ? Finish : Next;
    main->setDefault(true);
    (main == Finish ? Next : Finish)->setDefault(false);
}

void WizardSheet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show without a current page opens the first one, so a page chosen earlier through
    // ShowPage stays.
    if (!Current && !Pages.isEmpty())
        ShowPage(Pages.first()->Id());
}

void WizardSheet::ShowPage(int id)
{
    WizardPage *page = Page(id);
    if (!page)
        return;
    // Set before Create and OnActivated, so that code they call which asks the sheet for its
    // current page gets this one.
    Current = page;
    page->Create();
    Stack->setCurrentWidget(page);
    SubtitleLabel->setText(page->Subtitle());
    page->OnActivated();
    // Activation may have put in texts of the user's (location names).
    FitChildrenToText(*page);
    NameControlsFromCaptions(*page);
    page->setAccessibleName(page->SpokenName());
    page->setAccessibleDescription(page->SpokenDescription());
    // The page's first control that takes the focus, else the button that
    // goes on: never Back, which would undo the step just made.
    QWidget *focus = page->InitialFocus();
    for (QWidget *child = page->nextInFocusChain(); !focus && child != page && page->isAncestorOf(child);
         child = child->nextInFocusChain()) {
        if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled() && child->isVisibleTo(page))
            focus = child;
    }
    // A page without a control to focus gets the first enabled of Next and Finish, and Cancel when
    // both are off.
    if (!focus)
        focus = Next->isEnabled() ? Next : Finish->isEnabled() ? Finish : Cancel;
    focus->setFocus();
    // The focus speaks only for its control: the page's question is said
    // on top of it.
    AnnounceStep(page->SpokenArrival());
}

void WizardSheet::AddToAnnouncement(const QString &text)
{
    PendingSpeech << text;
}

void WizardSheet::AnnounceStep(const QString &arrival)
{
    // Emptying the list as it is read means each text is said once. After a ShowPage the second
    // call from OnNextClicked finds nothing left and stays silent.
    QStringList said = std::exchange(PendingSpeech, {});
    if (!arrival.isEmpty())
        said << arrival;
    if (!said.isEmpty())
        Speaker->Announce(said.join(QStringLiteral(". ")));
}

void WizardSheet::OnNextClicked()
{
    if (Busy || !Current || !Next->isEnabled())
        return;
    Busy = true;
    const NextResult result = Current->OnNext();
    // Lowered before the step is carried out: reject and OnBackClicked would otherwise see Busy
    // and only put themselves off again.
    Busy = false;
    if (result.Step == NextResult::Advance) {
        const qsizetype index = Pages.indexOf(Current);
        if (index + 1 < Pages.size())
            ShowPage(Pages[index + 1]->Id());
    } else if (result.Step == NextResult::GoTo) {
        ShowPage(result.PageId);
    }
    // A step that stayed still says what it did.
    AnnounceStep({});
    // Runs after the page has changed, so a Back held during a Next that advanced is answered by
    // the new page.
    CarryOutPending();
}

void WizardSheet::OnBackClicked()
{
    if (Busy) {
        // Carried out when the running Next has returned; the link
        // operation it waits for is stopped.
        PendingBack = true;
        LinkStopFlag = 1;
        return;
    }
    if (!Current || !Back->isEnabled())
        return;
    if (const int target = Current->OnBack())
        ShowPage(target);
}

void WizardSheet::OnFinishClicked()
{
    if (Busy || !Current || !Finish->isEnabled())
        return;
    Busy = true;
    const int instead = Current->OnFinish();
    Busy = false;
    if (instead != 0) {
        ShowPage(instead);
        return;
    }
    accept();
}

void WizardSheet::reject()
{
    if (Busy) {
        PendingCancel = true;
        LinkStopFlag = 1;
        return;
    }
    // The page does its own clean-up in OnCancel. Before any page has been shown there is none to
    // ask, so the active mark is cleared here.
    if (Current)
        Current->OnCancel();
    else
        Host.Handheld().WizardActive = false;
    QDialog::reject();
}

bool WizardSheet::HoldsAnswers() const
{
    // value(0) gives null for an empty list, where indexing would be out of range.
    return Current && Current != Pages.value(0);
}

void WizardSheet::keyPressEvent(QKeyEvent *event)
{
    // Escape past the first page asks first: a stray key would lose every
    // answer given. Cancel stays a plain Cancel.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && !Busy && HoldsAnswers()
        && !Host.AskYesNo(this, tr("Leave the wizard? The answers given so far are lost."))) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void WizardSheet::CarryOutPending()
{
    // Both flags are cleared before either is acted on, so nothing is left for a later step.
    // Cancel wins over Back when both were pressed.
    const bool back = std::exchange(PendingBack, false);
    if (std::exchange(PendingCancel, false))
        reject();
    else if (back)
        OnBackClicked();
}
