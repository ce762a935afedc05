#include "wizard/UnitOddEvenPage.h"

#include "link/ui/NameListItem.h"
#include "wizard/WizardAnswers.h"
#include "wizard/WizardHost.h"
#include "wizard/WizardIds.h"

#include "doc/Text8.h"
#include "link/HandheldState.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

namespace {

QString SelectedName(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

bool HasSelection(const QListWidget *list)
{
    return !list->selectedItems().isEmpty();
}

// Clears a list's selection as the page's own doing: only the user's clicks
// notify the page, so clearing one list never runs the rules of the other
// (which would clear the name the user has just picked).
void Deselect(QListWidget *list)
{
    const QSignalBlocker quiet(list);
    list->clearSelection();
}

// Shows a fresh listing and takes its names out of the link's list.
void Fill(QListWidget *list, QList<QByteArray> &names)
{
    list->clear();
    for (const QByteArray &name : std::as_const(names))
        new NameListItem(From8Bit(name), list);
    names.clear();
}

} // namespace

UnitOddEvenPage::UnitOddEvenPage(const PageContext &context, bool locationB)
    : WizardPage(context, locationB ? PageUnitOddEvenB : PageUnitOddEvenA,
                 tr("Specify the ODD and EVEN Files to Download From QEL"), 183),
      LocationB(locationB)
{
    Group = AddGroup(tr("Select Files"), 130, 20, 195, 100);
    AddStatic(tr("Odd Fibers"), 155, 45, 65, 10, 2000, Qt::AlignHCenter | Qt::AlignTop);
    Odd = AddList(IdcList, 155, 55, 65, 55);
    Even = AddList(IdcEvenList, 240, 55, 65, 55);
    AddStatic(tr("Even Fibers"), 240, 45, 65, 10, 2001, Qt::AlignHCenter | Qt::AlignTop);
    const QLabel *label = AddStatic(tr("Location:"), 155, 30, 33, 10);
    Location = AddStatic(locationB ? QStringLiteral("B") : QStringLiteral("A"), 195, 30, 110, 10,
                         locationB ? IdcLocationB : IdcLocationA);
    KeepRightOf(Location, label);
    connect(Odd, &QListWidget::itemSelectionChanged, this, [this] { OnListNotified(Odd); });
    connect(Even, &QListWidget::itemSelectionChanged, this, [this] { OnListNotified(Even); });
}

bool UnitOddEvenPage::SingleFileMode() const
{
    return Answers.DataLocation == 3 && Answers.TestMethod == 0;
}

void UnitOddEvenPage::OnActivated()
{
    Location->setText(LocationB ? Answers.LocationB : Answers.LocationA);
    // A fresh listing replaces the names shown (see UnitFilePage).
    HandheldState &state = Host.Handheld();
    if (!state.OddFileList.isEmpty() || !state.EvenFileList.isEmpty()) {
        Fill(Odd, state.OddFileList);
        Fill(Even, state.EvenFileList);
        // Each list up to the next, the even list within the group box.
        WidenToFit(Odd, 236);
        WidenToFit(Even, 318);
    }
    SetButtons(WizardButtons::BackOnly);
    Group->setTitle(SingleFileMode() ? tr("Select One File") : tr("Select Files"));
    Deselect(Odd);
    Deselect(Even);
    if (LocationB && Answers.TestMethod == 1) {
        FrameFileOfA(Odd, Host.Request().DataFile1);
        FrameFileOfA(Even, Host.Request().DataFile2);
    }
}

void UnitOddEvenPage::OnListNotified(QListWidget *notifier)
{
    QListWidget *other = notifier == Odd ? Even : Odd;
    if (!SingleFileMode()) {
        if (HasSelection(Odd) && HasSelection(Even))
            SetButtons(WizardButtons::BackNext);
        return;
    }
    if (!LocationB) {
        // One file from the first unit, of either kind. Only a new selection
        // clears the other list, so a deselection never leaves both empty.
        if (HasSelection(notifier)) {
            SetButtons(WizardButtons::BackNext);
            Deselect(other);
        }
        return;
    }
    // The second unit's file must be of the kind the first did not give.
    if ((HasSelection(Odd) && Answers.FirstUnitFile == 22) || (HasSelection(Even) && Answers.FirstUnitFile == 11)) {
        SetButtons(WizardButtons::BackNext);
        Deselect(other);
    }
}

QStringList UnitOddEvenPage::QueueSelected(int folder, QString &oddSlot, QString &evenSlot)
{
    // Both slots of the page are set, an unchosen one to "": in single-file
    // mode a file chosen on an earlier visit must not be taken instead of
    // the other unit's file.
    const QString odd = SelectedName(Odd);
    const QString even = SelectedName(Even);
    oddSlot = odd.isEmpty() ? QString() : DownloadedPath(folder, odd);
    evenSlot = even.isEmpty() ? QString() : DownloadedPath(folder, even);
    QStringList queued;
    if (!odd.isEmpty()) {
        queued.append(odd);
        if (!LocationB)
            Answers.FirstUnitFile = 11;
    }
    if (!even.isEmpty()) {
        queued.append(even);
        if (!LocationB)
            Answers.FirstUnitFile = 22;
    }
    for (const QString &name : std::as_const(queued))
        Host.Handheld().FileList.append(To8Bit(name));
    Deselect(Odd);
    Deselect(Even);
    SetButtons(WizardButtons::BackOnly);
    return queued;
}

NextResult UnitOddEvenPage::OnNext()
{
    // Nothing to download (a selection taken back after Next was enabled):
    // the page never goes on without its file(s).
    const bool chosen = SingleFileMode() ? HasSelection(Odd) || HasSelection(Even)
                                         : HasSelection(Odd) && HasSelection(Even);
    if (!chosen) {
        Host.ShowWarning(this, tr("Please selct a file to download!"));
        return NextResult::Stayed();
    }
    return LocationB ? NextB() : NextA();
}

NextResult UnitOddEvenPage::NextA()
{
    ReportRequest &request = Host.Request();
    const QStringList queued = QueueSelected(TempFolderA, request.DataFile1, request.DataFile2);
    if (!Download(TempFolderA, queued)) {
        SetButtons(WizardButtons::BackNext);
        return NextResult::Stayed();
    }
    if (Answers.DataLocation == 3)
        return PushAndGo(PagePortSecond);
    if (Answers.TestMethod == 0)
        return PushAndGo(PageBudget);

    // Bi-directional with one unit: location B's files come from it as well.
    HandheldState &state = Host.Handheld();
    state.OddFileList.clear();
    state.EvenFileList.clear();
    Deselect(Odd);
    Deselect(Even);
    SetButtons(WizardButtons::BackOnly);
    if (Host.ListHandheldFiles(window(), ListOdd) && Host.ListHandheldFiles(window(), ListEven)
        && !state.OddFileList.isEmpty() && !state.EvenFileList.isEmpty())
        return PushAndGo(PageUnitOddEvenB);
    SetButtons(WizardButtons::BackNext);
    return NextResult::Stayed();
}

NextResult UnitOddEvenPage::NextB()
{
    if (SingleFileMode()) {
        if (HasSelection(Odd) && Answers.FirstUnitFile == 11) {
            Host.ShowWarning(this, tr("Please selct an EVEN file to download!"));
            SetButtons(WizardButtons::BackOnly);
            return NextResult::Stayed();
        }
        if (HasSelection(Even) && Answers.FirstUnitFile == 22) {
            Host.ShowWarning(this, tr("Please selct an ODD file to download!"));
            SetButtons(WizardButtons::BackOnly);
            return NextResult::Stayed();
        }
    }
    ReportRequest &request = Host.Request();
    const QStringList queued = QueueSelected(TempFolderB, request.DataFile3, request.DataFile4);
    if (!Download(TempFolderB, queued)) {
        SetButtons(WizardButtons::BackNext);
        return NextResult::Stayed();
    }
    return PushAndGo(PageBudget);
}
