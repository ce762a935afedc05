// The two report editors, driven through their real widgets: typing, clicks,
// double-clicks, OK and Cancel, and the two error messages.
#include "ViewFixtures.h"
#include "view/HeaderEditorDialog.h"
#include "view/PreferencesDialog.h"
#include "view/TableSettingsDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

namespace {

// The dialogs name their widgets "control" plus a number, so id 1075 finds the child
// "control1075". findChild also matches the widget class, and a wrong id or class gives null. The
// tests use the result unchecked, so an id passed here or to the two helpers below must name a
// widget of that very kind.
QLineEdit *Edit(const QDialog &dialog, int id) { return dialog.findChild<QLineEdit *>(QStringLiteral("control%1").arg(id)); }
QPushButton *Button(const QDialog &dialog, int id) { return dialog.findChild<QPushButton *>(QStringLiteral("control%1").arg(id)); }
QRadioButton *Radio(const QDialog &dialog, int id) { return dialog.findChild<QRadioButton *>(QStringLiteral("control%1").arg(id)); }
QListWidget *List(const QDialog &dialog) { return dialog.findChild<QListWidget *>(QStringLiteral("control1037")); }

// Replaces the box's text by key events, so the text passes through whatever the box does with
// typing, its length limit included. An empty `text` leaves the box empty.
void Type(QLineEdit *edit, const QString &text)
{
    // Without the selection, Delete would remove at most one character and the new text would mix
    // with the old.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Double-clicks the given line, or the empty space under the lines when `line` is negative.
void DoubleClickLine(QListWidget *list, int line)
{
    // The empty spot is 5 pixels above the viewport's lower edge, so a negative line works only
    // while the lines leave that part of the list free. visualItemRect is in viewport coordinates,
    // which is why the events go to the viewport and not to the list.
    const QPoint at = line < 0 ? QPoint(5, list->viewport()->height() - 5)
                               : list->visualItemRect(list->item(line)).center();
    // A user's double-click begins with a plain click, so whatever the dialog does on a click or a
    // selection change runs before the double-click arrives.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Runs `action`, which opens a message box, and returns the box's text after
// closing it with OK.
QString MessageFrom(const std::function<void()> &action)
{
    QString text;
    // The timer is set before the action because a modal box holds up the action until it is
    // closed. The box's own event loop then fires the timer, which finds the box as the active
    // modal widget.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // The text is read before the click on OK, while the box is still open. If some other
        // widget is modal, the text stays empty and the caller's comparison fails.
        text = box->text();
        QCOMPARE(box->icon(), QMessageBox::Critical);
        // Closing the box ends its event loop, which lets the action return below.
        box->button(QMessageBox::Ok)->click();
    });
    action();
    return text;
}

// The tests count on this order: the visible items Operator and Customer at 0 and 1, then the
// hidden ones, with Title first at 2. A new visible item therefore lands at 2 and moves Title to
// 3.
const QList<HeaderItem> Report = ViewFixtures::Items({{"Operator", "Kim"}, {"Customer", "Acme"}}, "Link 7", "1",
                                                     "2.0", "1", "102");

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the one it is named after. Each test builds and shows its own dialog, so no state passes
// from one to the next. Buttons 1 and 2 are OK and Cancel in these dialogs.
class TestReportDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void headerEditorOpens()
    {
        // The cached title differs from the Title item's "Link 7", so the check below can tell
        // which of the two was shown.
        HeaderEditorDialog dialog("cached", Report);
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Title and Header Data"));
        // The "Title" item wins over the cached title; only visible items are listed.
        QCOMPARE(Edit(dialog, 1075)->text(), QStringLiteral("Link 7"));
        QCOMPARE(List(dialog)->count(), 2);
        QCOMPARE(List(dialog)->item(0)->text(), QStringLiteral("Operator : Kim"));
        // Nothing highlighted that the boxes do not show.
        QVERIFY(List(dialog)->selectedItems().isEmpty());
        QVERIFY(Edit(dialog, 1019)->text().isEmpty());
        QCOMPARE(Edit(dialog, 1075)->maxLength(), 64);
    }

    // Neither Add nor Change is clicked here: OK itself has to take the name and contents still
    // standing in the boxes.
    void okStoresTypedItemAfterTheVisibleOnes()
    {
        HeaderEditorDialog dialog("", Report);
        dialog.show();
        Type(Edit(dialog, 1019), QStringLiteral("Route"));
        Type(Edit(dialog, 1020), QStringLiteral("North duct"));
        Type(Edit(dialog, 1075), QStringLiteral("Link 8"));
        QTest::mouseClick(Button(dialog, 1), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.TitleText(), QByteArray("Link 8"));
        // Only Route adds an item. The new title goes into the Title item already there, otherwise
        // the list would grow by two.
        QCOMPARE(dialog.Items().size(), Report.size() + 1);
        // The new item goes behind the last visible one, Customer at 1, and ahead of the hidden
        // items, so Title moves from 2 to 3.
        QCOMPARE(dialog.Items()[2], (HeaderItem{"Route", "North duct"}));
        QCOMPARE(dialog.Items()[3].Name, QByteArray("Title"));
    }

    // A name is cut to 29 characters either way, but contents keep 29 when added as a new line and
    // 49 when changed in an existing one.
    void limits_data()
    {
        QTest::addColumn<bool>("viaChange");
        QTest::addColumn<int>("nameLength");
        QTest::addColumn<int>("valueLength");
        QTest::newRow("added: 29 and 29") << false << 29 << 29;
        QTest::newRow("changed: 29 and 49") << true << 29 << 49;
    }
    void limits()
    {
        QFETCH(bool, viaChange);
        QFETCH(int, nameLength);
        QFETCH(int, valueLength);
        HeaderEditorDialog dialog("", Report);
        dialog.show();
        if (viaChange)
            DoubleClickLine(List(dialog), 0);
        // The 40 and 60 characters typed are more than either row lets through, so a missing cut
        // shows up as a longer stored text.
        Type(Edit(dialog, 1019), QString(40, QLatin1Char('n')));
        Type(Edit(dialog, 1020), QString(60, QLatin1Char('v')));
        if (viaChange)
            DoubleClickLine(List(dialog), 1); // stores line 0, loads line 1
        else
            QTest::mouseClick(Button(dialog, 1021), Qt::LeftButton);
        // A changed item keeps its index 0, while an added one follows the two visible items at 2.
        // The list row has the same number in both cases, because no hidden item stands ahead of
        // these.
        const HeaderItem &stored = dialog.Items()[viaChange ? 0 : 2];
        QCOMPARE(stored.Name, QByteArray(nameLength, 'n'));
        QCOMPARE(stored.Value, QByteArray(valueLength, 'v'));
        // The line must show the cut texts, not what was typed, so that the list and the stored
        // item agree.
        QCOMPARE(List(dialog)->item(viaChange ? 0 : 2)->text(),
                 QString(nameLength, QLatin1Char('n')) + " : " + QString(valueLength, QLatin1Char('v')));
        // The title box takes no more than 64 characters.
        Type(Edit(dialog, 1075), QString(70, QLatin1Char('t')));
        // Of the 70 characters typed, the last 6 are dropped by the box itself, without a message.
        QCOMPARE(Edit(dialog, 1075)->text().size(), 64);
    }

    // OK alone finishes a change begun by a double-click: it writes the boxes back into the line
    // that was loaded and adds no item.
    void changeKeepsThePlace()
    {
        HeaderEditorDialog dialog("", Report);
        dialog.show();
        DoubleClickLine(List(dialog), 0);
        QCOMPARE(Edit(dialog, 1019)->text(), QStringLiteral("Operator"));
        QCOMPARE(Edit(dialog, 1020)->text(), QStringLiteral("Kim"));
        Type(Edit(dialog, 1020), QStringLiteral("Lee"));
        QTest::mouseClick(Button(dialog, 1), Qt::LeftButton);
        QCOMPARE(dialog.Items().size(), Report.size());
        QCOMPARE(dialog.Items()[0], (HeaderItem{"Operator", "Lee"}));
        QCOMPARE(dialog.Items()[1], (HeaderItem{"Customer", "Acme"}));
    }

    // A click on a line fills the boxes; Change writes them back into that
    // line, Add New Header makes a new line and leaves the selected one be.
    void selectionChangeAndAdd_data()
    {
        QTest::addColumn<QString>("button");   // "change", "add" or "none" (OK only)
        QTest::addColumn<QString>("contents"); // typed over the clicked line's contents
        // The expected lines hold both for the list after a button and for the stored items after
        // OK.
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("Change replaces the line") << "change" << "Acme North" << QStringList{"Operator : Kim", "Customer : Acme North"};
        QTest::newRow("Add keeps the line, adds one")
            << "add" << "Acme North" << QStringList{"Operator : Kim", "Customer : Acme", "Customer : Acme North"};
        QTest::newRow("OK stores into the clicked line") << "none" << "Acme North" << QStringList{"Operator : Kim", "Customer : Acme North"};
        // Empty contents mean that nothing is typed, so OK writes Customer and Acme back over the
        // same values.
        QTest::newRow("a click alone changes nothing") << "none" << "" << QStringList{"Operator : Kim", "Customer : Acme"};
    }
    void selectionChangeAndAdd()
    {
        QFETCH(QString, button);
        QFETCH(QString, contents);
        QFETCH(QStringList, lines);
        HeaderEditorDialog dialog("", Report);
        dialog.show();
        QVERIFY(Edit(dialog, 1019)->text().isEmpty()); // nothing picked yet
        // The ampersand marks the keyboard shortcut letter, and text() returns it along with the
        // label.
        QCOMPARE(Button(dialog, 1022)->text(), QStringLiteral("C&hange"));
        const QListWidget *list = List(dialog);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QCOMPARE(Edit(dialog, 1019)->text(), QStringLiteral("Customer"));
        QCOMPARE(Edit(dialog, 1020)->text(), QStringLiteral("Acme"));
        if (!contents.isEmpty())
            Type(Edit(dialog, 1020), contents);
        if (button == QStringLiteral("change"))
            QTest::mouseClick(Button(dialog, 1022), Qt::LeftButton);
        else if (button == QStringLiteral("add"))
            QTest::mouseClick(Button(dialog, 1021), Qt::LeftButton);
        // Without a button, nothing is compared before OK; the stored items below are the only
        // check for those rows.
        if (button != QStringLiteral("none")) {
            QStringList shown;
            for (int i = 0; i < list->count(); ++i)
                shown << list->item(i)->text();
            QCOMPARE(shown, lines);
        }
        // OK must not store the boxes a second time. In the "add" row, a repeated store would give
        // a fourth line or overwrite the old "Customer : Acme".
        QTest::mouseClick(Button(dialog, 1), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QStringList stored;
        for (const HeaderItem &item : dialog.Items()) {
            // Items() also returns hidden items such as Title, so only the two names that make up
            // the expected lines are kept.
            if (item.Name == "Operator" || item.Name == "Customer")
                stored << QString::fromLatin1(item.Name + " : " + item.Value);
        }
        QCOMPARE(stored, lines);
    }

    void changeAsksForALine()
    {
        HeaderEditorDialog dialog("", Report);
        dialog.show();
        // No line is picked yet, so none is highlighted.
        QCOMPARE(MessageFrom([&] { QTest::mouseClick(Button(dialog, 1022), Qt::LeftButton); }),
                 QStringLiteral("Select an item to modify."));
        QCOMPARE(MessageFrom([&] { QTest::mouseClick(Button(dialog, 1024), Qt::LeftButton); }),
                 QStringLiteral("Select a header item to delete."));
        // Keys pick a line as a click does, the first Down the first line.
        List(dialog)->setFocus();
        // With no current line, Down goes to the first line and not the second, and the boxes must
        // follow the keyboard just as they follow the mouse.
        QTest::keyClick(List(dialog), Qt::Key_Down);
        QCOMPARE(List(dialog)->selectedItems(), QList<QListWidgetItem *>{List(dialog)->item(0)});
        QCOMPARE(Edit(dialog, 1019)->text(), QStringLiteral("Operator"));
        QCOMPARE(Edit(dialog, 1020)->text(), QStringLiteral("Kim"));
        QTest::keyClick(List(dialog), Qt::Key_Down);
        QCOMPARE(Edit(dialog, 1019)->text(), QStringLiteral("Customer"));
        // Two refused buttons and a walk from line to line have typed nothing, so each item must
        // still be as it was opened.
        QCOMPARE(dialog.Items(), Report);
    }

    // Deletes the very line whose contents are loaded for a change, the case where an unfinished
    // edit could outlive its item.
    void deleteRemovesTheSelectedItem()
    {
        HeaderEditorDialog dialog("", Report);
        dialog.show();
        DoubleClickLine(List(dialog), 0); // being changed, then deleted
        QTest::mouseClick(Button(dialog, 1024), Qt::LeftButton);
        QCOMPARE(List(dialog)->count(), 1);
        // The boxes have to be emptied with the line. If they kept "Operator" and "Kim", the OK
        // below would store the deleted item again.
        QVERIFY(Edit(dialog, 1019)->text().isEmpty());
        QVERIFY(Edit(dialog, 1020)->text().isEmpty());
        QTest::mouseClick(Button(dialog, 1), Qt::LeftButton);
        // Counted after OK, so an item brought back by OK would be noticed: one fewer than at the
        // start, with Customer moved up to 0.
        QCOMPARE(dialog.Items().size(), Report.size() - 1);
        QCOMPARE(dialog.Items()[0], (HeaderItem{"Customer", "Acme"}));
    }

    // After a Delete nothing is selected: a second Delete asks for a line
    // instead of removing the next one.
    void secondDeleteAsks()
    {
        HeaderEditorDialog dialog("", Report);
        dialog.show();
        // Picks the line without a mouse event, so Delete has to go by the list's selection and
        // not by an earlier click.
        List(dialog)->setCurrentRow(0);
        QTest::mouseClick(Button(dialog, 1024), Qt::LeftButton);
        QCOMPARE(List(dialog)->count(), 1);
        // Qt may make a neighbouring line current when one is removed, so the selection has to be
        // checked apart from the number of lines.
        QVERIFY(List(dialog)->selectedItems().isEmpty());
        QCOMPARE(MessageFrom([&] { QTest::mouseClick(Button(dialog, 1024), Qt::LeftButton); }),
                 QStringLiteral("Select a header item to delete."));
        QCOMPARE(List(dialog)->count(), 1);
        QCOMPARE(dialog.Items()[0], (HeaderItem{"Customer", "Acme"}));
    }

    // With hidden items only, the list is empty: Delete and a double-click on empty space each
    // give their own message, and the dialog stays open.
    void errorsWithoutASelection()
    {
        HeaderEditorDialog dialog("", ViewFixtures::Items({}, "T", "1", "0.0", "0", "102"));
        dialog.show();
        QCOMPARE(MessageFrom([&] { QTest::mouseClick(Button(dialog, 1024), Qt::LeftButton); }),
                 QStringLiteral("Select a header item to delete."));
        QCOMPARE(MessageFrom([&] { DoubleClickLine(List(dialog), -1); }), QStringLiteral("Select an item to modify."));
        QVERIFY(dialog.isVisible());
        // The five hidden items are still there, although none of them is listed.
        QCOMPARE(dialog.Items().size(), 5);
    }

    // There is no visible item to follow, so the new one goes to index 0, ahead of the hidden
    // ones. Its contents box was left empty, which is allowed and stored as an empty value.
    void onlyHiddenItems_addedItemGoesFirst()
    {
        HeaderEditorDialog dialog("", ViewFixtures::Items({}, "T", "1", "0.0", "0", "102"));
        dialog.show();
        Type(Edit(dialog, 1019), QStringLiteral("Route"));
        QTest::mouseClick(Button(dialog, 1021), Qt::LeftButton);
        QCOMPARE(List(dialog)->count(), 1);
        QCOMPARE(dialog.Items().first(), (HeaderItem{"Route", ""}));
    }

    void mixedOrderEditsTheRightItem()
    {
        // A report file may hold a hidden item ahead of visible ones.
        const QList<HeaderItem> items{{"Title", "T"}, {"Operator", "Kim"}, {"Precision", "102"}, {"Customer", "Acme"}};
        HeaderEditorDialog dialog("", items);
        dialog.show();
        // Row and item index differ here: row 0 is item 1 and row 1 is item 3. Using the row as an
        // index would delete Operator instead of Customer.
        List(dialog)->setCurrentRow(1);
        QTest::mouseClick(Button(dialog, 1024), Qt::LeftButton);
        DoubleClickLine(List(dialog), 0);
        Type(Edit(dialog, 1020), QStringLiteral("Lee"));
        Type(Edit(dialog, 1019), QStringLiteral("Operator"));
        QTest::mouseClick(Button(dialog, 1), Qt::LeftButton);
        // Customer is gone, Lee went into item 1, and the hidden Title and Precision kept their
        // places and values.
        QCOMPARE(dialog.Items(), (QList<HeaderItem>{{"Title", "T"}, {"Operator", "Lee"}, {"Precision", "102"}}));
    }

    void cancelKeepsTheWorkingListAway()
    {
        HeaderEditorDialog dialog("", Report);
        dialog.show();
        Type(Edit(dialog, 1019), QStringLiteral("Route"));
        QTest::mouseClick(Button(dialog, 2), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // Each row gives the stored texts, the radio buttons they must check, and the texts after OK.
    // Precision "101" goes with button 1076 and "102" with 1077; flag "1" goes with 1079 and "0"
    // with 1080.
    void tableSettings_data()
    {
        QTest::addColumn<QByteArray>("precision");
        QTest::addColumn<QByteArray>("flag");
        QTest::addColumn<int>("precisionButton");
        QTest::addColumn<int>("flagButton");
        QTest::addColumn<QByteArray>("precisionAfterOk");
        QTest::addColumn<QByteArray>("flagAfterOk");
        QTest::newRow("0.01 dB, budget on") << QByteArray("102") << QByteArray("1") << 1077 << 1079
                                            << QByteArray("102") << QByteArray("1");
        QTest::newRow("0.1 dB, budget off") << QByteArray("101") << QByteArray("0") << 1076 << 1080
                                           << QByteArray("101") << QByteArray("0");
        // OK writes what the buttons show, not what was passed in, so "103" becomes "101" and "x"
        // becomes "1" though nobody touched the dialog.
        QTest::newRow("unknown texts open as 0.1 dB and Yes") << QByteArray("103") << QByteArray("x") << 1076 << 1079
                                                               << QByteArray("101") << QByteArray("1");
    }
    void tableSettings()
    {
        QFETCH(QByteArray, precision);
        QFETCH(QByteArray, flag);
        QFETCH(int, precisionButton);
        QFETCH(int, flagButton);
        QFETCH(QByteArray, precisionAfterOk);
        QFETCH(QByteArray, flagAfterOk);
        TableSettingsDialog dialog(precision, flag, "2,5");
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Report Table"));
        QVERIFY(Radio(dialog, precisionButton)->isChecked());
        QVERIFY(Radio(dialog, flagButton)->isChecked());
        QCOMPARE(Edit(dialog, 1051)->text(), QStringLiteral("2,5"));
        QTest::mouseClick(Button(dialog, 1), Qt::LeftButton);
        QCOMPARE(dialog.PrecisionText(), precisionAfterOk);
        QCOMPARE(dialog.BudgetFlagText(), flagAfterOk);
        // A decimal comma passes as a number and comes back unchanged; it is not rewritten with a
        // point.
        QCOMPARE(dialog.BudgetText(), QByteArray("2,5"));
    }

    // OK keeps the dialog open and says why while a typed text would not
    // be stored as typed; a line break cannot be typed at all.
    void refusedTexts_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        const QString polish = QString::fromUtf8("\u0141ukasz \u017b\u00f3\u0142\u0107 \u20ac");
        const QString refused = QString::fromUtf8(" cannot hold the characters (\u0141 \u017b \u0142 \u0107 \u20ac): "
                                                  "a report stores Western European letters only.");
        QTest::newRow("table: budget not a number") << "table" << 1051 << "0x1" << "Loss budget \"0x1\" is not a number of dB.";
        QTest::newRow("table: three budgets") << "table" << 1051 << "1/2/3" << "Loss budget \"1/2/3\" is not a number of dB.";
        QTest::newRow("header: contents") << "header" << 1020 << polish << "The header contents" + refused;
        QTest::newRow("header: title") << "header" << 1075 << polish << "The title" + refused;
        QTest::newRow("preferences: customer") << "preferences" << 1078 << polish << "The customer" + refused;
        QTest::newRow("preferences: budget") << "preferences" << 1051 << "2.5 max" << "Loss budget \"2.5 max\" is not a number of dB.";
    }
    // First tries characters the box must not take at all, then a text that it takes but OK
    // refuses.
    void refusedTexts()
    {
        QFETCH(QString, dialog);
        QFETCH(int, edit);
        QFETCH(QString, text);
        std::unique_ptr<QDialog> shown;
        if (dialog == QLatin1String("table"))
            shown = std::make_unique<TableSettingsDialog>("102", "1", "2.0");
        else if (dialog == QLatin1String("header"))
            shown = std::make_unique<HeaderEditorDialog>("", Report);
        else
            shown = std::make_unique<PreferencesDialog>(PreferencesDialog::Values{"T", 102, 1, "2.0", "Kim", "Acme", 1});
        shown->show();
        QLineEdit *box = Edit(*shown, edit);
        // insert() puts text at the cursor as a paste would. The box has to drop these control
        // characters and keep its old text, which is read afresh before each try.
        for (const QString &typed : {QStringLiteral("\r\n"), QStringLiteral("\x1b"), QStringLiteral("\x01"), QStringLiteral("\x7f")}) {
            const QString before = box->text();
            box->insert(typed);
            QCOMPARE(box->text(), before);
        }
        box->selectAll();
        box->insert(text);
        // QTEST compares with the "message" column of the current row, which is why that column is
        // not fetched above.
        QTEST(MessageFrom([&] { QTest::mouseClick(Button(*shown, 1), Qt::LeftButton); }), "message");
        // An open dialog also has the result Rejected, so this only shows that OK did not accept.
        // The next check shows that the dialog is still open.
        QCOMPARE(shown->result(), int(QDialog::Rejected));
        QVERIFY(shown->isVisible());
        // The refused text stays in the box, so the user can correct it instead of typing it
        // again.
        QCOMPARE(box->text(), text);
    }

    // Texts that reach a dialog without being typed (settings written by
    // hand, a pasted TAB) are refused when taken, as typed ones would be.
    void refusedControlCharacters_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("text");
        // The button that takes the text: OK for most rows, Add New Header (1021) for the header
        // name.
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("message");
        const QString lines = QStringLiteral(": a report stores lines of text only.");
        QTest::newRow("preferences: operator with an escape") << "preferences" << 1065 << "Kim\x1b[0m" << 1
            << "The operator cannot hold the control character (0x1B)" + lines;
        // Two characters give the plural wording, with the codes listed in the order they stand in
        // the text.
        QTest::newRow("preferences: title with DEL and 0x01") << "preferences" << 1046 << "A\x7f\x01" << 1
            << "The title cannot hold the control characters (0x7F 0x01)" + lines;
        QTest::newRow("header: title with a backspace") << "header" << 1075 << "Link\b7" << 1
            << "The title cannot hold the control character (0x08)" + lines;
        // A TAB in a name has a message of its own, without the common ending about lines of text.
        QTest::newRow("header: name with a TAB") << "header" << 1019 << "Site\tB" << 1021
            << "The header name cannot hold a TAB.";
    }
    void refusedControlCharacters()
    {
        QFETCH(QString, dialog);
        QFETCH(int, edit);
        QFETCH(QString, text);
        QFETCH(int, button);
        std::unique_ptr<QDialog> shown;
        if (dialog == QLatin1String("header"))
            shown = std::make_unique<HeaderEditorDialog>("", Report);
        else
            shown = std::make_unique<PreferencesDialog>(PreferencesDialog::Values{"T", 102, 1, "2.0", "Kim", "Acme", 1});
        shown->show();
        // setText gets these characters into the box, where the insert() in refusedTexts must
        // leave the text as it was. That makes the check on the button the one under test.
        Edit(*shown, edit)->setText(text);
        QTEST(MessageFrom([&] { QTest::mouseClick(Button(*shown, button), Qt::LeftButton); }), "message");
        QVERIFY(shown->isVisible());
        // Only the header editor has an item list to compare; for the preferences the cast gives
        // null. A refused name or title must leave the list exactly as opened.
        if (auto *editor = qobject_cast<HeaderEditorDialog *>(shown.get()))
            QCOMPARE(editor->Items(), Report);
    }

    // Starts from "102" and "1" and clicks the opposite button in each group, so both stored texts
    // must change.
    void tableSettingsClicks()
    {
        TableSettingsDialog dialog("102", "1", "2.0");
        dialog.show();
        QTest::mouseClick(Radio(dialog, 1076), Qt::LeftButton);
        QTest::mouseClick(Radio(dialog, 1080), Qt::LeftButton);
        // Each group stays exclusive on its own.
        QVERIFY(!Radio(dialog, 1077)->isChecked());
        // If all four buttons shared one group, the second click would also have cleared 1076, and
        // the precision read after OK would not be "101".
        QVERIFY(!Radio(dialog, 1079)->isChecked());
        Type(Edit(dialog, 1051), QStringLiteral("3.5"));
        QTest::mouseClick(Button(dialog, 1), Qt::LeftButton);
        QCOMPARE(dialog.PrecisionText(), QByteArray("101"));
        QCOMPARE(dialog.BudgetFlagText(), QByteArray("0"));
        QCOMPARE(dialog.BudgetText(), QByteArray("3.5"));
    }
};

// Supplies main() with the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestReportDialogs)
#include "tst_reportdialogs.moc"
