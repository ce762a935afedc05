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

    void AddHeader();
    void DeleteHeader();
    void ChangeHeader();
    void accept() override;
    // False, after saying why, when a typed text cannot be stored as typed.
    bool Storable();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    static QString LineText(const HeaderItem &item);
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
