#pragma once

#include <initializer_list>
#include <utility>

#include "wizard/WizardButtons.h"

#include "res/DialogUnits.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class WizardHost;
class WizardSheet;
struct WizardAnswers;

// What every page is given: its container, the run's answers and the host.
struct PageContext
{
    WizardSheet &Sheet;
    WizardAnswers &Answers;
    WizardHost &Host;
};

// One wizard page: its controls on a 340 x 162 dialog-unit surface with the
// page picture at the left, and its handlers for the container's events.
class WizardPage : public QWidget
{
    Q_OBJECT

public:
    WizardPage(const PageContext &context, int id, const QString &subtitle, int pictureId);

    int Id() const { return PageId; }
    const QString &Subtitle() const { return SubtitleText; }
    bool IsCreated() const { return Created; }

    // The first display of the page in a run.
    void Create();
    // The page becomes the current page.
    virtual void OnActivated() = 0;
    // Next pressed: validate, push this page's id when accepted, and say where to go.
    virtual NextResult OnNext();
    // Back pressed: the page to return to, taken from the history; 0 for none.
    virtual int OnBack();
    // Finish pressed: 0 when the wizard may close, else the page to show
    // instead (a report that could not be made sends the user back).
    virtual int OnFinish() { return 0; }
    virtual void OnCancel();

    // Where the keyboard focus goes when the page is shown.
    virtual QWidget *InitialFocus();

    // What a screen reader makes of the page, which it cannot see: the
    // question asked, with the location on the file pages so that those of
    // A and B differ; the question and the subtitle; and what is said as
    // the page shows.
    QString SpokenName() const;
    QString SpokenDescription() const;
    QString SpokenArrival() const;

    // The control with the given id, for the page itself and for tests.
    template <class T> T *Control(int id) const { return findChild<T *>(ControlName(id)); }
    static QString ControlName(int id) { return QStringLiteral("idc%1").arg(id); }

protected:
    virtual void OnCreated() {}
    // The question the page asks: the title of its first group box.
    virtual QString Question() const;

    void SetButtons(WizardButtons buttons);
    NextResult PushAndGo(int pageId);
    NextResult PushAndAdvance();

    // Downloads the names queued in FileList into TempA or TempB. True only
    // when each of `names` is there afterwards: a transfer that gives up on
    // a file after three bad sums deletes it and still ends well. A transfer
    // that ended well is announced with the count of files that arrived.
    bool Download(int folder, const QStringList &names);
    // Where the download stores `name`: under its name in capitals, as it
    // asks the unit for it, so the path names the file on any file system.
    QString DownloadedPath(int folder, const QString &name) const;

    // Controls placed in dialog units.
    // Whether `event` on an edit that stands for a choice (the text of
    // "Other...", the budget of "YES") chooses it: a click into it, or the
    // focus entering it (and, with `leaving`, going) other than by Tab,
    // which passes through the page and changes no answer.
    static bool ChoosesByTouch(const QEvent *event, bool leaving);
    QGroupBox *AddGroup(const QString &text, int x, int y, int w, int h);
    QLabel *AddStatic(const QString &text, int x, int y, int w, int h, int id = 0,
                      Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop);
    QRadioButton *AddRadio(int id, const QString &text, int x, int y, int w, int h, QButtonGroup *group);
    QLineEdit *AddEdit(int id, int x, int y, int w, int h);
    // False, after a warning that says why, when the text of an edit (with
    // its caption) cannot be stored in a report as typed.
    bool Storable(std::initializer_list<std::pair<QLineEdit *, QString>> edits);
    QListWidget *AddList(int id, int x, int y, int w, int h);
    QPushButton *AddButton(int id, const QString &text, int x, int y, int w, int h);
    void Place(QWidget *widget, int id, int x, int y, int w, int h);
    // Grows a static text to show all of its text in the page's font: a
    // one-line box gets wider, a box of several lines taller.
    static void FitStatic(QLabel *label);
    // Moves `widget` right until it clears `left`, which may have grown to
    // its text.
    void KeepRightOf(QWidget *widget, const QWidget *left) const;
    // Widens a list to show its longest name, up to `rightEdge` (dialog units).
    void WidenToFit(QListWidget *list, int rightEdge) const;
    // On a location B page: frames the file downloaded for location A as
    // `pathOfA` in `list`, unchosen, so the arrow keys move on from it
    // rather than take the same file for the other end.
    static void FrameFileOfA(QListWidget *list, const QString &pathOfA);

    WizardSheet &Sheet;
    WizardAnswers &Answers;
    WizardHost &Host;
    DialogUnits Units;

private:
    int PageId;
    QString SubtitleText;
    bool Created = false;
};
