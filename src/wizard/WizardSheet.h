#pragma once

#include "wizard/WizardButtons.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class AccessibleAnnouncer;
class QLabel;
class QPushButton;
class QStackedWidget;
class WizardHost;
class WizardPage;

// The wizard container: a header band (title, the page's subtitle, the
// header picture), the pages in a fixed order, and Back, Next, Finish and
// Cancel. Every step is decided by the current page; while a page's Next
// runs (a listing or download pumping events), a Back or Cancel is held
// back and carried out once that Next has returned, so the history, the
// file lists and the current page always agree.
class WizardSheet : public QDialog
{
    Q_OBJECT

public:
    explicit WizardSheet(WizardHost &host, QWidget *parent = nullptr);

    // Takes the page into the page order (the container owns it).
    void AddPage(WizardPage *page);
    void SetButtons(WizardButtons buttons);

    WizardPage *CurrentPage() const { return Current; }
    int CurrentId() const;
    WizardPage *Page(int id) const;
    // True while a page's Next or Finish handling runs.
    bool IsBusy() const { return Busy; }
    // Makes the page with `id` the current one, as a step of Next or Back does.
    void ShowPage(int id);
    // Said at the end of the running step, before the page it leads to: what
    // the step did that only a closed window showed (a download).
    void AddToAnnouncement(const QString &text);
    const AccessibleAnnouncer &Announcements() const { return *Speaker; }

    QPushButton *BackButton() const { return Back; }
    QPushButton *NextButton() const { return Next; }
    QPushButton *FinishButton() const { return Finish; }
    QPushButton *CancelButton() const { return Cancel; }

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void OnNextClicked();
    void OnBackClicked();
    void OnFinishClicked();
    void CarryOutPending();
    // True once the user has answered a page: leaving then loses work.
    bool HoldsAnswers() const;
    void AnnounceStep(const QString &arrival);

    WizardHost &Host;
    QList<WizardPage *> Pages;
    WizardPage *Current = nullptr;
    QStackedWidget *Stack;
    QLabel *SubtitleLabel;
    QPushButton *Back;
    QPushButton *Next;
    QPushButton *Finish;
    QPushButton *Cancel;
    AccessibleAnnouncer *Speaker;
    QStringList PendingSpeech;
    bool Busy = false;
    bool PendingBack = false;
    bool PendingCancel = false;
};
