#include "view/HeaderEditorDialog.h"

#include "doc/HeaderBlock.h"
#include "doc/StorableText.h"
#include "doc/Text8.h"
#include "view/ReportDialogLayouts.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <tuple>

HeaderEditorDialog::HeaderEditorDialog(const QByteArray &title, const QList<HeaderItem> &items, QWidget *parent)
    : QDialog(parent), Title(title), Working(items)
{
    Controls = BuildDialogLayout(*this, ReportDialogLayouts::HeaderEditor());
    TitleBox = static_cast<QLineEdit *>(Controls.value(1075));
    NameBox = static_cast<QLineEdit *>(Controls.value(1019));
    ContentsBox = static_cast<QLineEdit *>(Controls.value(1020));
    List = static_cast<QListWidget *>(Controls.value(1037));

    for (const HeaderItem &item : std::as_const(Working)) {
        if (item.Name == HiddenItem::Title)
            Title = item.Value;
    }
    TitleBox->setMaxLength(TitleLimit);
    TitleBox->setText(From8Bit(Title));
    for (qsizetype i = 0; i < Working.size(); ++i) {
        if (!IsHiddenItem(Working[i].Name)) {
            Lines.append(i);
            List->addItem(LineText(Working[i]));
        }
    }
    connect(static_cast<QPushButton *>(Controls.value(1021)), &QPushButton::clicked, this, &HeaderEditorDialog::AddHeader);
    connect(static_cast<QPushButton *>(Controls.value(1022)), &QPushButton::clicked, this, &HeaderEditorDialog::ChangeHeader);
    connect(static_cast<QPushButton *>(Controls.value(1024)), &QPushButton::clicked, this, &HeaderEditorDialog::DeleteHeader);
    // No line is highlighted until one is picked, by a click or the arrow
    // keys (Down picks the first), and then the boxes show it: a highlight
    // beside empty boxes would promise a Change that has nothing to change.
    connect(List, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && List->currentItem() && List->currentItem()->isSelected())
            SelectLine(row);
    });
    connect(List, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { SelectLine(List->row(item)); });
    connect(static_cast<QPushButton *>(Controls.value(1)), &QPushButton::clicked, this, &HeaderEditorDialog::accept);
    connect(static_cast<QPushButton *>(Controls.value(2)), &QPushButton::clicked, this, &HeaderEditorDialog::reject);
    // Double-clicks anywhere in the list, also below its last line.
    List->viewport()->installEventFilter(this);
}

QString HeaderEditorDialog::LineText(const HeaderItem &item)
{
    return From8Bit(item.Name + " : " + item.Value);
}

void HeaderEditorDialog::ShowError(const QString &text)
{
    QMessageBox::critical(this, QGuiApplication::applicationDisplayName(), text);
}

bool HeaderEditorDialog::Storable()
{
    // A name is stored before the line's first TAB, so it cannot hold one.
    const std::tuple<QLineEdit *, QString, TabInText> boxes[] = {
        {NameBox, QStringLiteral("The header name"), TabInText::Refused},
        {ContentsBox, QStringLiteral("The header contents"), TabInText::Allowed},
        {TitleBox, QStringLiteral("The title"), TabInText::Allowed}};
    for (const auto &[box, caption, tab] : boxes) {
        if (const QString problem = StorableTextProblem(caption, box->text(), tab); !problem.isEmpty()) {
            ShowError(problem);
            box->setFocus();
            return false;
        }
    }
    return true;
}

void HeaderEditorDialog::AddHeader()
{
    if (!Storable())
        return;
    const QByteArray name = To8Bit(NameBox->text().left(NameLimit));
    if (name.isEmpty())
        return;
    NameBox->clear();
    const QByteArray value = To8Bit(ContentsBox->text().left(AddedValueLimit));
    ContentsBox->clear();

    const HeaderItem item{name, value};
    // A new line whatever is selected: Change replaces one.
    ChangingLine.reset();
    List->clearSelection();
    // After the item of the last line, or at the head when there is none.
    const qsizetype at = Lines.isEmpty() ? 0 : Lines.last() + 1;
    for (qsizetype &index : Lines) {
        if (index >= at)
            ++index;
    }
    Working.insert(at, item);
    Lines.append(at);
    List->addItem(LineText(item));
}

void HeaderEditorDialog::DeleteHeader()
{
    const QList<QListWidgetItem *> selected = List->selectedItems();
    if (selected.isEmpty()) {
        ShowError(QStringLiteral("Select a header item to delete."));
        return;
    }
    const int line = List->row(selected.first());
    const qsizetype removed = Lines.takeAt(line);
    Working.removeAt(removed);
    for (qsizetype &index : Lines) {
        if (index > removed)
            --index;
    }
    {
        // Qt would select the next line, which would fill the boxes: a
        // second Delete must ask, not remove it.
        const QSignalBlocker quiet(List);
        delete List->takeItem(line);
        List->clearSelection();
        List->setCurrentItem(nullptr);
    }
    if (ChangingLine == line) {
        NameBox->clear();
        ContentsBox->clear();
        ChangingLine.reset();
    } else if (ChangingLine && *ChangingLine > line) {
        --*ChangingLine;
    }
}

void HeaderEditorDialog::StoreChangingLine()
{
    if (!ChangingLine)
        return;
    HeaderItem &item = Working[Lines[*ChangingLine]];
    // Untouched boxes leave the item as it was, however long its value.
    if (NameBox->text() == From8Bit(item.Name) && ContentsBox->text() == From8Bit(item.Value))
        return;
    item.Name = To8Bit(NameBox->text().left(NameLimit));
    item.Value = To8Bit(ContentsBox->text().left(ChangedValueLimit));
    List->item(*ChangingLine)->setText(LineText(item));
}

void HeaderEditorDialog::ChangeHeader()
{
    if (!ChangingLine || List->selectedItems().isEmpty()) {
        ShowError(QStringLiteral("Select an item to modify."));
        return;
    }
    if (!Storable())
        return;
    // An emptied name would leave a line without a name: Delete removes one.
    if (NameBox->text().isEmpty()) {
        ShowError(QStringLiteral("Type the header name, or use Delete Header."));
        NameBox->setFocus();
        return;
    }
    StoreChangingLine();
}

void HeaderEditorDialog::SelectLine(int line)
{
    if (line < 0 || line >= List->count())
        return;
    if (ChangingLine && !NameBox->text().isEmpty() && Storable())
        StoreChangingLine();
    // Loaded from the item itself, so a name holding " : " comes back whole.
    const HeaderItem &item = Working[Lines[line]];
    NameBox->setText(From8Bit(item.Name));
    ContentsBox->setText(From8Bit(item.Value));
    ChangingLine = line;
}

void HeaderEditorDialog::accept()
{
    if (!Storable())
        return;
    // What the boxes hold goes into the line being changed, else a new one.
    if (ChangingLine && !NameBox->text().isEmpty())
        StoreChangingLine();
    else if (!ChangingLine)
        AddHeader();
    ChangingLine.reset();
    Title = To8Bit(TitleBox->text());
    QDialog::accept();
}

bool HeaderEditorDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == List->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        // Let the list select the line first, then act on the selection.
        List->viewport()->removeEventFilter(this);
        QCoreApplication::sendEvent(List->viewport(), event);
        List->viewport()->installEventFilter(this);
        const QList<QListWidgetItem *> selected = List->selectedItems();
        if (selected.isEmpty())
            ShowError(QStringLiteral("Select an item to modify."));
        else
            SelectLine(List->row(selected.first()));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void HeaderEditorDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
}
