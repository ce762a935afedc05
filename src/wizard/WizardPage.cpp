/*
 * Gives the wizard's pages their common base: construction in layout units, navigation, downloads
 * and spoken texts. A page builds its controls with the Add functions, which scale positions
 * through Units and name controls by id so that they can be found again. Create runs OnCreated
 * once. On Next, a page either stays or records itself in the shared history through PushAndGo or
 * PushAndAdvance, and OnBack takes the page to return to from that same history.
 */
#include "wizard/WizardPage.h"

#include "doc/StorableText.h"
#include "res/ArrowKeySelection.h"
#include "res/SingleLineValidator.h"

#include "wizard/WizardAnswers.h"
#include "wizard/WizardHost.h"
#include "wizard/WizardIds.h"
#include "wizard/WizardPictures.h"
#include "wizard/WizardSheet.h"

#include "doc/Text8.h"
#include "link/HandheldNames.h"
#include "link/HandheldState.h"
#include "res/TextFit.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include <algorithm>

namespace {

// Parts read one after the other, each a sentence unless it ends in its own
// punctuation ("Where is the Test Data Stored?").
QString Sentences(std::initializer_list<QString> parts)
{
    QString said;
    for (const QString &part : parts) {
        const QString text = part.simplified();
        if (text.isEmpty())
            continue;
        // Looks at the end of what is already said: "Select a File" is followed by ". ", a
        // question ending in "?" by a space alone.
        if (!said.isEmpty())
            said += said.back().isPunct() ? QStringLiteral(" ") : QStringLiteral(". ");
        said += text;
    }
    return said;
}

} // namespace

WizardPage::WizardPage(const PageContext &context, int id, const QString &subtitle, int pictureId)
    : Sheet(context.Sheet), Answers(context.Answers), Host(context.Host), Units(font()),
      PageId(id), SubtitleText(subtitle)
{
    setObjectName(QStringLiteral("page%1").arg(id));
    setFixedSize(Units.X(340), Units.Y(162));

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picture"));
    const QRect area = Units.Rect(7, 7, 107, 148);
    picture->setGeometry(area);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The picture is scaled to fit the area with its proportions kept, so it may leave part of the
    // label empty at the right or bottom.
    picture->setPixmap(WizardPicture(pictureId, PagePictureSize.scaled(area.size(), Qt::KeepAspectRatio)));
}

void WizardPage::Create()
{
    if (Created)
        return;
    // Set before the call, so a nested Create() from within OnCreated would not run it twice.
    Created = true;
    OnCreated();
}

NextResult WizardPage::OnNext()
{
    return PushAndAdvance();
}

int WizardPage::OnBack()
{
    return Answers.PageHistory.Take();
}

void WizardPage::OnCancel()
{
    Host.Handheld().WizardActive = false;
}

QWidget *WizardPage::InitialFocus()
{
    // The checked radio button of a group takes the focus, as in a dialog;
    // an edit that reacts to gaining focus must not get it by accident.
    for (QWidget *child : findChildren<QWidget *>()) {
        auto *radio = qobject_cast<QRadioButton *>(child);
        if (radio && radio->isChecked() && radio->isEnabled())
            return radio;
    }
    return nullptr;
}

QString WizardPage::Question() const
{
    // The first group box placed directly on the page supplies the question; "&" is stripped
    // because it marks a shortcut key and is not part of the wording.
    const QGroupBox *group = findChild<QGroupBox *>(QString(), Qt::FindDirectChildrenOnly);
    return group ? group->title().remove(QLatin1Char('&')) : QString();
}

QString WizardPage::SpokenName() const
{
    // With a location label the name tells pages A and B apart, for example "Select a File,
    // Location: A". Without one it is the question, or the subtitle if there is no group box.
    const QString question = Question().simplified();
    const QLabel *location = Control<QLabel>(IdcLocationA);
    if (!location)
        location = Control<QLabel>(IdcLocationB);
    if (!location || location->text().trimmed().isEmpty())
        return question.isEmpty() ? SubtitleText.simplified() : question;
    const QString where = tr("Location: %1").arg(location->text().simplified());
    return question.isEmpty() ? where : tr("%1, %2").arg(question, where);
}

QString WizardPage::SpokenDescription() const
{
    return Sentences({Question(), SubtitleText});
}

QString WizardPage::SpokenArrival() const
{
    return Sentences({SpokenName(), SubtitleText});
}

void WizardPage::SetButtons(WizardButtons buttons)
{
    Sheet.SetButtons(buttons);
}

NextResult WizardPage::PushAndGo(int pageId)
{
    // Records the page being left, not the target, so call this only once the step is accepted;
    // otherwise Back would lead to a page that was never left.
    Answers.PageHistory.Push(PageId);
    return NextResult::GoneTo(pageId);
}

NextResult WizardPage::PushAndAdvance()
{
    Answers.PageHistory.Push(PageId);
    return NextResult::Advanced();
}

bool WizardPage::Download(int folder, const QStringList &names)
{
    // A failed transfer returns at once, with no announcement and no look at the folder.
    if (!Host.DownloadToTempFolder(window(), folder))
        return false;
    // A completed link operation does not prove that each file arrived, so the files are looked up
    // on disk. If one of two names is there, "1 file received" is announced and the result is
    // false.
    const auto received = std::count_if(names.begin(), names.end(),
                                        [&](const QString &name) { return QFileInfo::exists(DownloadedPath(folder, name)); });
    // Only the status window showed the transfer, and it has closed.
    Sheet.AddToAnnouncement(received == 1 ? tr("1 file received") : tr("%1 files received").arg(received));
    return received == names.size();
}

QString WizardPage::DownloadedPath(int folder, const QString &name) const
{
    // The transfer saves a file under this very name.
    return Host.TempFolderPath(folder) + From8Bit(DownloadName(To8Bit(name)));
}

void WizardPage::Place(QWidget *widget, int id, int x, int y, int w, int h)
{
    // Id 0 leaves the control unnamed, which suits labels that nobody looks up.
    if (id)
        widget->setObjectName(ControlName(id));
    widget->setGeometry(Units.Rect(x, y, w, h));
}

bool WizardPage::ChoosesByTouch(const QEvent *event, bool leaving)
{
    if (event->type() == QEvent::MouseButtonPress)
        return true;
    // Gaining focus counts as a choice unless it came by Tab or Backtab; losing it counts only
    // when the caller asks with `leaving`.
    if (event->type() != QEvent::FocusIn && !(leaving && event->type() == QEvent::FocusOut))
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
    return reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason;
}

QGroupBox *WizardPage::AddGroup(const QString &text, int x, int y, int w, int h)
{
    auto *group = new QGroupBox(text, this);
    // Group boxes take no id; Question() finds them by type instead.
    PlaceGroupBox(*group, Units.Rect(x, y, w, h));
    return group;
}

QLabel *WizardPage::AddStatic(const QString &text, int x, int y, int w, int h, int id, Qt::Alignment align)
{
    auto *label = new QLabel(text, this);
    label->setWordWrap(true);
    label->setAlignment(align);
    Place(label, id, x, y, w, h);
    // Comes after Place, whose setGeometry would undo the fitted size.
    FitStatic(label);
    return label;
}

void WizardPage::FitStatic(QLabel *label)
{
    // The layouts were measured for a narrower font than most desktops use.
    FitControlToText(*label);
}

void WizardPage::KeepRightOf(QWidget *widget, const QWidget *left) const
{
    // QRect::right() is the last pixel inside, hence the + 1: a label at x 10 and 40 wide has
    // right() 49, so the widget starts no further left than 50 plus two layout units.
    const int clear = left->geometry().right() + 1 + Units.X(2);
    if (widget->x() < clear)
        widget->move(clear, widget->y());
}

void WizardPage::FrameFileOfA(QListWidget *list, const QString &pathOfA)
{
    // There is no path while location A has supplied no file; then nothing is framed.
    if (pathOfA.isEmpty())
        return;
    // Downloads are stored under the unit's name in capitals.
    const QString name = QFileInfo(pathOfA).fileName();
    for (int row = 0; row < list->count(); ++row) {
        // Ignoring case lets the stored name in capitals match the unit's spelling. The list is
        // sorted, so the row has to be found by text.
        if (list->item(row)->text().compare(name, Qt::CaseInsensitive) == 0) {
            ArrowKeySelection::FrameUnchosen(*list, row);
            return;
        }
    }
}

void WizardPage::WidenToFit(QListWidget *list, int rightEdge) const
{
    // Besides the widest name this counts the frame on both sides and a vertical scroll bar, which
    // would otherwise cover the ends of the names.
    const int wanted = list->sizeHintForColumn(0) + 2 * list->frameWidth()
        + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + Units.X(2);
    // rightEdge is a position in layout units, not a width: a list at 140 with edge 318 can grow
    // to about 178 units. A list that is already wide enough is never narrowed.
    const int width = qMin(wanted, Units.X(rightEdge) - list->x());
    if (width > list->width())
        list->resize(width, list->height());
}

QRadioButton *WizardPage::AddRadio(int id, const QString &text, int x, int y, int w, int h, QButtonGroup *group)
{
    auto *radio = new QRadioButton(text, this);
    Place(radio, id, x, y, w, h);
    // As a static text: the whole caption shows in the page's font.
    FitControlToText(*radio);
    // The control id doubles as the group's button id, so idClicked and button() work with the Idc
    // constants.
    group->addButton(radio, id);
    return radio;
}

QLineEdit *WizardPage::AddEdit(int id, int x, int y, int w, int h)
{
    auto *edit = new QLineEdit(this);
    // The edit is the validator's parent and deletes it.
    edit->setValidator(new SingleLineValidator(edit));
    Place(edit, id, x, y, w, h);
    return edit;
}

bool WizardPage::Storable(std::initializer_list<std::pair<QLineEdit *, QString>> edits)
{
    for (const auto &[edit, caption] : edits) {
        // Stops at the first problem, so the user sees one warning at a time, with the focus in
        // the edit it concerns.
        if (const QString problem = StorableTextProblem(caption, edit->text()); !problem.isEmpty()) {
            Host.ShowWarning(this, problem);
            edit->setFocus();
            return false;
        }
    }
    return true;
}

QListWidget *WizardPage::AddList(int id, int x, int y, int w, int h)
{
    auto *list = new QListWidget(this);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Names appear in sorted order however the unit lists them, so a row number says nothing about
    // the position in the listing.
    list->setSortingEnabled(true);
    ArrowKeySelection::Install(*list);
    Place(list, id, x, y, w, h);
    return list;
}

QPushButton *WizardPage::AddButton(int id, const QString &text, int x, int y, int w, int h)
{
    auto *button = new QPushButton(text, this);
    // Qt makes push buttons in a dialog auto-default; without this, Enter could press this button
    // instead of the dialog's default one.
    button->setAutoDefault(false);
    Place(button, id, x, y, w, h);
    return button;
}
