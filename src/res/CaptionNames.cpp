/*
 * Gives input controls a name by trying sources in a fixed order: an accessible name already set,
 * a label already tied to the control, the nearest free caption label, then the title of an
 * enclosing group box. Nearness is measured on widget geometry, so the controls must be placed and
 * sized before the call. A label is tied through setBuddy as the loop runs, which makes it
 * unavailable to controls later in the child list.
 */
#include "res/CaptionNames.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <limits>

namespace {

bool TakesInput(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractItemView *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget)
        || qobject_cast<const QPlainTextEdit *>(widget);
}

// A label that has a buddy already names another control, and one showing a pixmap is no caption.
bool IsCaption(const QLabel *label)
{
    return !label->text().trimmed().isEmpty() && !label->buddy() && label->pixmap().isNull();
}

// How far `label` is from being `control`'s caption: left of it on its row,
// or above it and overlapping it across; max() when it is neither.
int CaptionDistance(const QRect &label, const QRect &control, int lineHeight)
{
    constexpr int Far = std::numeric_limits<int>::max();
    // The label's centre may lie up to half a line above or below the control and still count as
    // on its row, since labels and fields differ in height.
    const bool sameRow = label.center().y() >= control.top() - lineHeight / 2
        && label.center().y() <= control.bottom() + lineHeight / 2;
    if (sameRow && label.right() <= control.left() + 2) {
        const int gap = control.left() - label.right();
        // With a line height of 16 the limit is 64 pixels: for a control starting at 110, a label
        // ending at 100 gives 10, and one ending at 40 gives 70 and so Far.
        return gap <= 4 * lineHeight ? gap : Far;
    }
    const bool across = label.left() < control.right() && label.right() > control.left();
    if (across && label.bottom() <= control.top() + 2) {
        const int gap = control.top() - label.bottom();
        return gap <= 2 * lineHeight ? gap : Far;
    }
    return Far;
}

QString WithoutMnemonic(QString text)
{
    // Removes an & that is not followed by another, so "&Calculate..." becomes "Calculate..." and
    // "Save && Go" becomes "Save & Go".
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text.trimmed();
}

} // namespace

void NameControlsFromCaptions(QWidget &container)
{
    // An editable combo box's text field is read on its own: by the box's name.
    const auto nameEditField = [](QComboBox *box, const QString &name) {
        if (box && box->lineEdit() && box->lineEdit()->accessibleName().isEmpty())
            box->lineEdit()->setAccessibleName(name);
    };
    const QList<QWidget *> children = container.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    const QList<QLabel *> labels = container.findChildren<QLabel *>(Qt::FindDirectChildrenOnly);
    const int line = container.fontMetrics().height();
    for (QWidget *control : children) {
        if (!TakesInput(control))
            continue;
        if (!control->accessibleName().isEmpty()) {
            nameEditField(qobject_cast<QComboBox *>(control), control->accessibleName());
            continue;
        }
        const QLabel *buddy = nullptr;
        for (const QLabel *label : labels)
            buddy = label->buddy() == control ? label : buddy;
        if (buddy) {
            nameEditField(qobject_cast<QComboBox *>(control), WithoutMnemonic(buddy->text()));
            continue;
        }

        QLabel *caption = nullptr;
        int best = std::numeric_limits<int>::max();
        for (QLabel *label : labels) {
            if (!IsCaption(label))
                continue;
            // The comparison is strict, so the earlier label in child order wins a tie.
            if (const int distance = CaptionDistance(label->geometry(), control->geometry(), line); distance < best) {
                best = distance;
                caption = label;
            }
        }
        if (caption) {
            caption->setBuddy(control);
            // Lists and tables take their name only from accessibleName.
            if (qobject_cast<QAbstractItemView *>(control))
                control->setAccessibleName(WithoutMnemonic(caption->text()));
            nameEditField(qobject_cast<QComboBox *>(control), WithoutMnemonic(caption->text()));
            continue;
        }
        for (const QWidget *sibling : children) {
            const auto *group = qobject_cast<const QGroupBox *>(sibling);
            // Both rectangles are in the container's coordinates because the two are siblings; a
            // control that sticks out of the box is not named by it.
            if (group && !group->title().isEmpty() && group->geometry().contains(control->geometry())) {
                control->setAccessibleName(WithoutMnemonic(group->title()));
                nameEditField(qobject_cast<QComboBox *>(control), control->accessibleName());
                break;
            }
        }
    }
}
