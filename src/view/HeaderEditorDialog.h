#pragma once

#include "doc/HeaderItem.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <optional>

class QLineEdit;
class QListWidget;

// "Edit Title and Header Data": edits the report title and the visible header
// items on a working copy of all header items; the caller writes it back on OK.
class HeaderEditorDialog : public QDialog
{
    Q_OBJECT

public:
    // Lengths the boxes keep: the title box takes no more; the others are cut
    // when read.
    static constexpr int TitleLimit = 64;
    static constexpr int NameLimit = 29;
    static constexpr int AddedValueLimit = 29;
    static constexpr int ChangedValueLimit = 49;

    HeaderEditorDialog(const QByteArray &title, const QList<HeaderItem> &items, QWidget *parent = nullptr);

    // After OK: the title typed and the working list, hidden items included.
    QByteArray TitleText() const { return Title; }
    const QList<HeaderItem> &Items() const { return Working; }

    QWidget *Control(int id) const { return Controls.value(id); }

    // Adds the boxes as a new item after the last visible one.
    void AddHeader();
    void DeleteHeader();
    // Change: stores the boxes into the selected line's item.
    void ChangeHeader();
    // A line selected (by click, key or double-click): the item being changed
    // so far takes what the boxes hold, then the line fills the boxes.
    void SelectLine(int line);
    void accept() override;
    // False, after saying why, when a typed text cannot be stored as typed.
    bool Storable();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    static QString LineText(const HeaderItem &item);
    void StoreChangingLine();
    void ShowError(const QString &text);

    QByteArray Title;
    QList<HeaderItem> Working;
    // The working-list index of each list line. The builders keep every
    // visible item ahead of the hidden ones, but a report file may mix them,
    // so lines are mapped rather than taken as equal to item numbers.
    QList<qsizetype> Lines;
    std::optional<int> ChangingLine; // the list line being changed
    QHash<int, QWidget *> Controls;
    QLineEdit *TitleBox;
    QLineEdit *NameBox;
    QLineEdit *ContentsBox;
    QListWidget *List;
};
