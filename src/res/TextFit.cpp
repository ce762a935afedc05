/*
 * Measures the text of a control in its current font and enlarges the control's geometry where the
 * text does not fit. FitControlToText picks a measuring function by control type, then passes the
 * needed size and the text's alignment to Grown, which decides which edges move. FitChildrenToText
 * applies this down the widget tree. The controls need their final font, text and starting
 * geometry beforehand, because nothing here runs again when those change.
 */
#include "res/TextFit.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace {

// Grows `box` to at least `need`, keeping the edge or the centre the text is
// aligned to in place.
QRect Grown(QRect box, QSize need, Qt::Alignment align)
{
    // Width and height are treated apart, and a need no larger than the box changes nothing. When
    // centred, an odd extra puts the spare pixel on the right: 5 more pixels move the left edge by
    // 2 and the right by 3.
    if (const int extra = need.width() - box.width(); extra > 0) {
        if (align & Qt::AlignHCenter)
            box.adjust(-extra / 2, 0, extra - extra / 2, 0);
        else if (align & Qt::AlignRight)
            box.adjust(-extra, 0, 0, 0);
        else
            box.setWidth(need.width());
    }
    if (const int extra = need.height() - box.height(); extra > 0) {
        if (align & Qt::AlignVCenter)
            box.adjust(0, -extra / 2, 0, extra - extra / 2);
        else if (align & Qt::AlignBottom)
            box.adjust(0, -extra, 0, 0);
        else
            box.setHeight(need.height());
    }
    return box;
}

QSize LabelNeed(QLabel &label)
{
    const int lineHeight = label.fontMetrics().height();
    if (label.wordWrap() && label.height() < 2 * lineHeight)
        label.setWordWrap(false);
    if (!label.wordWrap())
        return label.sizeHint();
    return {label.width(), label.heightForWidth(label.width())};
}

QSize ButtonNeed(const QPushButton &button)
{
    // The style's own size hint also applies a minimum width that has
    // nothing to do with the text; only the text and its margins count here.
    const QStyle *style = button.style();
    const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button)
        + style->pixelMetric(QStyle::PM_ButtonDefaultIndicator, nullptr, &button);
    const QSize text = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    // With text 60 x 16, margin 6 and frame 2, the need is 76 x 22. TextShowMnemonic keeps the "&"
    // of a mnemonic out of the measured width.
    return text + QSize(2 * (margin + frame), 2 * frame + 2);
}

QSize FieldNeed(const QLineEdit &field)
{
    // A read-only field shows its text whole; one the user types into scrolls.
    const int frame = field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &field) : 0;
    const QMargins margins = field.textMargins();
    const int width = field.fontMetrics().horizontalAdvance(field.text()) + 2 * frame + margins.left()
        + margins.right() + 4; // the field's own inner margin and the cursor
    // Height 0 is below that of any visible field, so Grown leaves the height alone.
    return {width, 0};
}

bool PlacedByLayout(const QWidget &widget)
{
    const QWidget *parent = widget.parentWidget();
    // A layout on the parent is enough: the widget itself is not looked up in it.
    return parent && parent->layout();
}

} // namespace

void FitControlToText(QWidget &control)
{
    if (PlacedByLayout(control))
        return;
    QSize need;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    if (auto *label = qobject_cast<QLabel *>(&control)) {
        if (label->text().isEmpty())
            return;
        need = LabelNeed(*label);
        align = label->alignment();
    } else if (qobject_cast<QRadioButton *>(&control) || qobject_cast<QCheckBox *>(&control)) {
        need = control.sizeHint();
    } else if (auto *button = qobject_cast<QPushButton *>(&control)) {
        if (button->text().isEmpty())
            return;
        need = ButtonNeed(*button);
        align = Qt::AlignCenter;
    } else if (auto *field = qobject_cast<QLineEdit *>(&control); field && field->isReadOnly()) {
        need = FieldNeed(*field);
        align = field->alignment();
    } else {
        return;
    }
    // Geometry is in the parent's coordinates, so growing to the left or upwards also moves the
    // control.
    const QRect box = Grown(control.geometry(), need, align);
    if (box != control.geometry())
        control.setGeometry(box);
}

void FitChildrenToText(QWidget &container)
{
    for (QObject *child : container.children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // Layouts and other non-widget children fail the cast; child windows are left out because
        // they are not placed inside the container.
        if (!widget || widget->isWindow())
            continue;
        FitControlToText(*widget);
        // Lists, fields and drop-downs place their own insides.
        if (!qobject_cast<QAbstractScrollArea *>(widget) && !qobject_cast<QComboBox *>(widget)
            && !qobject_cast<QLineEdit *>(widget))
            FitChildrenToText(*widget);
    }
}

void PlaceGroupBox(QGroupBox &group, const QRect &layout)
{
    // A title font 17 high lifts the top edge by 8. The bottom edge stays, so the box becomes 8
    // taller.
    const int lift = group.title().isEmpty() ? 0 : group.fontMetrics().height() / 2;
    group.setGeometry(layout.adjusted(0, -lift, 0, 0));
}
