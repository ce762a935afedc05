// The loss budget calculator on worked examples, and its dialog driven
// through the real widgets.
#include "res/LossBudgetDefaults.h"
#include "res/SettingsStore.h"
#include "view/LossBudgetDialog.h"

#include <QAccessible>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

namespace {

// Builds the calculator's input as typed text, so that a row can pass what a user might leave or
// mistype, such as an empty length or "-1". The two attenuations belong, in order, to 850 nm and
// 1300 nm. The losses per connector pair and per splice are the defaults, 0.75 dB and 0.3 dB in
// the working checked below, so changing a default changes the expected budgets here.
LinkMakeUp Link(const QByteArray &length, int pairs, int splices, std::array<QByteArray, 2> attenuation,
                const QByteArray &allowance = "0")
{
    return {{QStringLiteral("850 nm"), QStringLiteral("1300 nm")}, attenuation, length, pairs,
            LossBudgetDefaults::ConnectorPairDb, splices, LossBudgetDefaults::SpliceDb, allowance};
}

} // namespace

// Lets QTest keep a LinkMakeUp in a data table, whose cells are stored by meta-type. The macro
// specialises a Qt template, so it must stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(LinkMakeUp)

class TestLossBudget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void calculation_data()
    {
        // QFETCH and QTEST in calculation() look the columns up by these names, so the two
        // functions must be renamed together.
        QTest::addColumn<LinkMakeUp>("link");
        QTest::addColumn<QByteArray>("budget"); // empty: refused
        QTest::addColumn<QString>("error");
        // At 850 nm: 2 km x 3.5 = 7.0, plus 2 x 0.75 = 1.5 and 1 x 0.3, gives 8.8. At 1300 nm the
        // fibre takes 2 x 1.5 = 3.0, which gives 4.8. The budget text joins the wavelengths with a
        // slash.
        QTest::newRow("2,000 m of OM3, two pairs, one splice") << Link("2000", 2, 1, {"3.5", "1.5"}) << QByteArray("8.8/4.8") << QString();
        QTest::newRow("10 km of OS2, two pairs") << Link("10000", 2, 0, {"0.4", "0.4"}) << QByteArray("5.5/5.5") << QString();
        // 1.235 km x 1.0 dB/km is exactly 1.235, which must become 1.24. That number has no exact
        // binary form, so a careless floating-point rounding could land on either side.
        QTest::newRow("a half at the rounding goes up") << Link("1235", 0, 0, {"1.0", "1.0"}) << QByteArray("1.24/1.24") << QString();
        // The sum is rounded, to two decimals: 1.234 + 0.75 = 1.984 gives 1.98, and 1.234 x 0.4 +
        // 0.75 = 1.2436 gives 1.24.
        QTest::newRow("below a half goes down") << Link("1234", 1, 0, {"1", "0.4"}) << QByteArray("1.98/1.24") << QString();
        // A length of zero is a valid input, unlike an empty one: the fibre, connector and splice
        // terms vanish and the allowance alone is left.
        QTest::newRow("allowance") << Link("0", 0, 0, {"3.5", "1.5"}, "0.5") << QByteArray("0.5/0.5") << QString();
        QTest::newRow("no length") << Link("", 2, 1, {"3.5", "1.5"}) << QByteArray()
                                   << QStringLiteral("Type the length of the link in metres.");
        // Only the second attenuation is wrong, so the message has to name 1300 nm and not simply
        // the first wavelength.
        QTest::newRow("negative attenuation") << Link("100", 0, 0, {"3.5", "-1"}) << QByteArray()
                                              << QStringLiteral("Type the attenuation at 1300 nm in dB/km.");
    }
    void calculation()
    {
        QFETCH(LinkMakeUp, link);
        QFETCH(QByteArray, budget);
        const LossBudgetWorking working = CalculateLossBudget(link);
        // Compared for every row: a link with a budget must also report no error. For a refused
        // link the message is all that is checked, since its budget text is not read.
        QTEST(working.Error, "error");
        if (!budget.isEmpty())
            QCOMPARE(working.BudgetText(), budget);
    }

    void workingShowsEveryTerm()
    {
        const LossBudgetWorking working = CalculateLossBudget(Link("2000", 2, 1, {"3.5", "1.5"}));
        // The first six lines are the whole block for 850 nm: a heading, four terms and the sum.
        // The allowance of zero keeps its line and its place in the sum, so the reader can see
        // that nothing was left out.
        const QStringList first = working.Lines.mid(0, 6);
        QCOMPARE(first, (QStringList{"At 850 nm:", "  Fiber: 2000 m x 3.5 dB/km = 7.0 dB",
                                     "  Connector pairs: 2 x 0.75 dB = 1.5 dB", "  Splices: 1 x 0.3 dB = 0.3 dB",
                                     "  Allowance: 0.0 dB", "  Budget: 7.0 + 1.5 + 0.3 + 0.0 = 8.8 dB"}));
    }

    // Through the widgets: pick OM3, type the make-up, see the working, OK
    // fills the budget edit; a missing length keeps OK disabled and says why.
    void dialogFillsTheBudgetEdit()
    {
        // Starts with a value other than the expected one, so that the last check proves the
        // dialog replaced it.
        QLineEdit budgetEdit(QStringLiteral("2.0"));
        QString seen;
        bool okWhileEmpty = true;
        QString problemWhileEmpty;
        // Run is modal and returns only when the dialog closes, so the steps are queued first and
        // run inside its event loop. They record what they see in locals that outlive the call;
        // the comparisons wait until Run has returned, because a failing QVERIFY in here leaves
        // only the lambda.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<LossBudgetDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto *ok = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
            okWhileEmpty = ok->isEnabled();
            problemWhileEmpty = dialog->findChild<QLabel *>(QStringLiteral("problem"))->text();

            auto *type = dialog->findChild<QComboBox *>(QStringLiteral("fibreType"));
            type->setCurrentIndex(type->findText(QStringLiteral("Multimode OM3")));
            // Setting the index from code does not emit activated, which Qt keeps for a choice
            // made by the user, so the test emits it to stand for a pick from the list.
            Q_EMIT type->activated(type->currentIndex());
            QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("length")), QStringLiteral("2000"));
            dialog->findChild<QSpinBox *>(QStringLiteral("connectorPairs"))->setValue(2);
            dialog->findChild<QSpinBox *>(QStringLiteral("splices"))->setValue(1);
            // Read before OK is clicked, while the dialog is still open.
            seen = dialog->findChild<QPlainTextEdit *>(QStringLiteral("working"))->toPlainText();
            QVERIFY(ok->isEnabled());
            ok->click();
        });
        LossBudgetDialog::Run(budgetEdit);
        QVERIFY(!okWhileEmpty);
        QCOMPARE(problemWhileEmpty, QStringLiteral("Type the length of the link in metres."));
        QVERIFY2(seen.contains(QStringLiteral("Budget: 7.0 + 1.5 + 0.3 + 0.0 = 8.8 dB")), qPrintable(seen));
        QVERIFY2(seen.contains(QStringLiteral("Budget: 3.0 + 1.5 + 0.3 + 0.0 = 4.8 dB")), qPrintable(seen));
        QCOMPARE(budgetEdit.text(), QStringLiteral("8.8/4.8"));
    }

    // Each dialog starts from what an earlier one of the test left.
    void init() { SettingsStore::Open()->remove(QStringLiteral("Settings/LossBudgetCalculator")); }

    // The report's wavelengths and fibre type choose what is offered and
    // where the dialog starts; the budget follows the report's wavelengths.
    void fitsTheReport_data()
    {
        QTest::addColumn<QStringList>("wavelengths");
        QTest::addColumn<QString>("fibreType");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QString>("budget"); // 1000 m, 2 pairs, 1 splice
        QTest::addColumn<bool>("mismatch");
        const QStringList single = {"Singlemode OS1a", "Singlemode OS2", "Typed values"};
        const QStringList multi = {"Multimode OM1", "Multimode OM2", "Multimode OM3", "Multimode OM4", "Typed values"};
        // Connectors and splice take 2 x 0.75 + 0.3 = 1.8 dB in every row. The remaining 1.0 dB
        // over 1 km is OS1a, the first type offered; in the next row the named OS2 brings 0.4 dB
        // and so 2.2.
        QTest::newRow("singlemode report") << QStringList{"1310nm", "1550nm"} << "" << single << "2.8/2.8" << false;
        QTest::newRow("singlemode report, its grade named") << QStringList{"1310nm", "1550nm"} << "OS2" << single << "2.2/2.2" << false;
        QTest::newRow("one wavelength: one number") << QStringList{"1550nm"} << "Single-mode" << single << "2.8" << false;
        // With OM1 the budget is 5.3 at 850 nm and 3.3 at 1300 nm. The numbers follow the order of
        // the report, so here the smaller comes first; the next row, without wavelengths, gets 850
        // nm first.
        QTest::newRow("multimode report in its own order") << QStringList{"1300nm", "850nm"} << "" << multi << "3.3/5.3" << false;
        QTest::newRow("wizard: multimode, no wavelengths yet") << QStringList{} << "Multimode" << multi << "5.3/3.3" << false;
        // The empty list is a marker for fitsTheReport(), which then expects every preset to be
        // offered, and the empty budget skips the budget checks.
        QTest::newRow("no preset fits") << QStringList{"1625nm"} << "" << QStringList{single.mid(0, 0)} << "" << true;
    }
    void fitsTheReport()
    {
        QFETCH(QStringList, wavelengths);
        QFETCH(QString, fibreType);
        QFETCH(QStringList, offered);
        QFETCH(QString, budget);
        // The dialog is never shown: QTest sends the keys straight to the widget it is given, so
        // neither a visible window nor focus is needed.
        LossBudgetDialog dialog({wavelengths, fibreType});
        auto *type = dialog.findChild<QComboBox *>(QStringLiteral("fibreType"));
        QStringList items;
        for (int i = 0; i < type->count(); ++i)
            items << type->itemText(i);
        // Without an expected list only the count is compared: all presets plus the one entry
        // "Typed values".
        if (!offered.isEmpty())
            QCOMPARE(items, offered);
        else
            QCOMPARE(items.size(), LossBudgetDefaults::FibreTypes().size() + 1);
        QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("length")), QStringLiteral("1000"));
        dialog.findChild<QSpinBox *>(QStringLiteral("connectorPairs"))->setValue(2);
        dialog.findChild<QSpinBox *>(QStringLiteral("splices"))->setValue(1);
        if (!budget.isEmpty()) {
            QCOMPARE(dialog.BudgetText(), budget.toLatin1());
            // The working shows the budget OK will write.
            const QString working = dialog.findChild<QPlainTextEdit *>(QStringLiteral("working"))->toPlainText();
            QVERIFY2(working.endsWith(QStringLiteral("Budget text: %1 dB").arg(budget)), qPrintable(working));
        }
        // The label's text is the signal: empty when a preset fits the report, filled when none
        // does.
        QTEST(!dialog.findChild<QLabel *>(QStringLiteral("mismatch"))->text().isEmpty(), "mismatch");
    }

    void remembersItsInputs()
    {
        {
            // The inner scope destroys this dialog before the next one is built, so what the
            // second shows can only have come from the stored settings.
            LossBudgetDialog dialog;
            auto *type = dialog.findChild<QComboBox *>(QStringLiteral("fibreType"));
            type->setCurrentIndex(type->findText(QStringLiteral("Singlemode OS2")));
            Q_EMIT type->activated(type->currentIndex());
            QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("length")), QStringLiteral("750"));
            dialog.findChild<QSpinBox *>(QStringLiteral("connectorPairs"))->setValue(4);
            // setText replaces the default already in the field, where typed keys would be added
            // to it.
            dialog.findChild<QLineEdit *>(QStringLiteral("spliceDb"))->setText(QStringLiteral("0.1"));
            dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        }
        LossBudgetDialog again;
        QCOMPARE(again.findChild<QComboBox *>(QStringLiteral("fibreType"))->currentText(), QStringLiteral("Singlemode OS2"));
        QCOMPARE(again.findChild<QLineEdit *>(QStringLiteral("length"))->text(), QStringLiteral("750"));
        QCOMPARE(again.findChild<QSpinBox *>(QStringLiteral("connectorPairs"))->value(), 4);
        QCOMPARE(again.findChild<QLineEdit *>(QStringLiteral("spliceDb"))->text(), QStringLiteral("0.1"));
        // 0.75 km x 0.4 = 0.3 plus 4 x 0.75 = 3.0 gives 3.3, with no splices. The remembered 0.1
        // dB per splice therefore does not show in the budget and needs its own check above.
        QCOMPARE(again.BudgetText(), QByteArray("3.3/3.3"));
        // A remembered multimode type does not override a singlemode report.
        LossBudgetDialog report({{"1310nm", "1550nm"}, {}});
        // The remembered OS2 fits these wavelengths and is kept, although a dialog without a
        // memory would start at OS1a.
        QCOMPARE(report.findChild<QComboBox *>(QStringLiteral("fibreType"))->currentText(), QStringLiteral("Singlemode OS2"));
        // OS2 is not among the types offered for 850 and 1300 nm, so the memory gives way to the
        // first multimode type.
        LossBudgetDialog multimode({{"850nm", "1300nm"}, {}});
        QCOMPARE(multimode.findChild<QComboBox *>(QStringLiteral("fibreType"))->currentText(), QStringLiteral("Multimode OM1"));
    }

    // From the keyboard alone: Tab goes down the form as it is laid out, and
    // left to right along a row.
    void tabFollowsTheScreen()
    {
        // Must come before the dialog is built, which reads its starting values then. With OK
        // disabled, the chain below would be one widget short.
        SettingsStore::Write(QStringLiteral("LossBudgetCalculator/Length"), QStringLiteral("1000")); // OK enabled
        LossBudgetDialog dialog;
        dialog.show();
        // Keyboard focus needs an active window; without one QApplication::focusWidget() may be
        // null when Tab is sent.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QList<QWidget *> chain;
        // The focus chain is a ring that includes the dialog itself, so the walk ends on coming
        // back to it.
        for (QWidget *w = dialog.nextInFocusChain(); w != &dialog; w = w->nextInFocusChain()) {
            // Keeps only the widgets where Tab really stops. A widget with a focus proxy hands its
            // focus on, as the line edit inside a spin box does, and would otherwise be listed
            // beside its owner.
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&dialog) && w->isEnabled() && !w->focusProxy())
                chain << w;
        }
        QStringList names;
        for (const QWidget *w : chain)
            names << w->objectName();
        QCOMPARE(names.mid(0, 10), (QStringList{"fibreType", "attenuation1", "attenuation2", "length", "connectorPairs",
                                                "connectorPairDb", "splices", "spliceDb", "allowanceDb", "working"}));
        QCOMPARE(chain.size(), 12); // and OK and Cancel
        for (qsizetype i = 1; i < chain.size(); ++i) {
            // Positions are mapped to the dialog because widgets may have different parents, whose
            // own coordinates cannot be compared.
            const QRect before(chain[i - 1]->mapTo(&dialog, QPoint()), chain[i - 1]->size());
            const QRect here(chain[i]->mapTo(&dialog, QPoint()), chain[i]->size());
            // Centres are used so that fields of unequal height still count as one row. With a
            // previous field from y 10 to 30 ending at x 100, a field centred at y 22 and starting
            // at x 110 is right on the row; one centred at y 45 is below, wherever it starts.
            const bool below = here.center().y() > before.bottom();
            const bool rightOnTheRow = here.center().y() >= before.top() && here.left() > before.right();
            QVERIFY2(below || rightOnTheRow, qPrintable(names[i - 1] + " then " + names[i]));
        }
        // Tab and Backtab walk that chain.
        chain.first()->setFocus(Qt::TabFocusReason);
        // Each Tab goes to whichever widget has the focus, so a stop that keeps Tab for itself, as
        // a text edit can, fails here.
        for (qsizetype i = 1; i < chain.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), chain[i]);
        }
    }

    // OK and Cancel on the screen, whatever its size and scale (run again on
    // a 1366x768 screen at 144 dpi): the working scrolls instead.
    void fitsTheScreen()
    {
        SettingsStore::Write(QStringLiteral("LossBudgetCalculator/Length"), QStringLiteral("1000"));
        LossBudgetDialog dialog;
        dialog.show();
        // Exposure is enough here, as only geometry is measured and no key is sent.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QRect available = dialog.screen()->availableGeometry();
        // The frame geometry includes the title bar and borders, and the available area leaves out
        // what the desktop reserves, such as a task bar.
        QVERIFY(available.contains(dialog.frameGeometry()));
        auto *buttons = dialog.findChild<QDialogButtonBox *>();
        const QRect shown(buttons->mapToGlobal(QPoint()), buttons->size());
        QVERIFY(available.contains(shown));
        const auto *working = dialog.findChild<QPlainTextEdit *>(QStringLiteral("working"));
        // The working may shrink to make room for the buttons, but not below four lines of text.
        QVERIFY(working->height() >= working->fontMetrics().lineSpacing() * 4);
        qInfo("screen %dx%d at %d dpi, calculator %dx%d", available.width(), available.height(), dialog.logicalDpiY(),
              dialog.frameGeometry().width(), dialog.frameGeometry().height());
    }

    // The working is a read-only text whose caret the arrow keys move, so a
    // screen reader reads it line by line; Tab still leaves it.
    void workingIsReadWithTheCaret()
    {
        SettingsStore::Write(QStringLiteral("LossBudgetCalculator/Length"), QStringLiteral("1000"));
        LossBudgetDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto *working = dialog.findChild<QPlainTextEdit *>(QStringLiteral("working"));
        const QString text = working->toPlainText();
        // The steps below need a second line to move to and an end to that line.
        QVERIFY2(text.count(QLatin1Char('\n')) > 3, qPrintable(text));
        working->setFocus(Qt::TabFocusReason);
        working->moveCursor(QTextCursor::Start);
        QTest::keyClick(working, Qt::Key_Down);
        // A line break counts as one position, so the second line starts one past the first break:
        // after a first line of 10 characters, at 11. Down and End move by lines as displayed, so
        // this also requires that the first two lines are not wrapped.
        QCOMPARE(working->textCursor().position(), text.indexOf(QLatin1Char('\n')) + 1);
        QTest::keyClick(working, Qt::Key_End);
        QCOMPARE(working->textCursor().position(), text.indexOf(QLatin1Char('\n'), text.indexOf(QLatin1Char('\n')) + 1));
        // The caret is at the end of a line, so the one character selected is the line break
        // itself.
        QTest::keyClick(working, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(working->textCursor().selectedText().size(), 1);
        // In an editable text this key would replace the selection; here nothing may change.
        QTest::keyClick(working, Qt::Key_A);
        QCOMPARE(working->toPlainText(), text);
        // What a screen reader asks of it: the caret, and that it cannot be typed in.
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(working);
        QVERIFY(read && read->textInterface());
        QCOMPARE(read->textInterface()->cursorPosition(), working->textCursor().position());
        QVERIFY(read->state().readOnly);
        // Tab must move the focus and not put a tab character into the text.
        QTest::keyClick(working, Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != working);
        QCOMPARE(working->toPlainText(), text);
    }

    // The fibre type is read by its caption and says its value, which
    // follows a change made from the keyboard.
    void fibreTypeSaysItsValue()
    {
        SettingsStore::Write(QStringLiteral("LossBudgetCalculator/Length"), QStringLiteral("1000"));
        LossBudgetDialog dialog({{"1310nm", "1550nm"}, {}});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto *type = dialog.findChild<QComboBox *>(QStringLiteral("fibreType"));
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(type);
        QVERIFY(read);
        // The relation is what ties the caption to the combo box for a screen reader; exactly one
        // label is expected, so the name is not ambiguous.
        const QList<QPair<QAccessibleInterface *, QAccessible::Relation>> labels = read->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->text(QAccessible::Name), QStringLiteral("Fiber type:"));
        QCOMPARE(read->text(QAccessible::Value), type->currentText());
        const QString first = type->currentText();
        // Kept for the last check: OS1a and OS2 differ in attenuation, so the working must differ
        // after the change.
        const QString working = dialog.findChild<QPlainTextEdit *>(QStringLiteral("working"))->toPlainText();
        type->setFocus(Qt::TabFocusReason);
        // A real key press counts as a user's choice and emits activated by itself, so unlike the
        // tests that set the index nothing is emitted by hand.
        QTest::keyClick(type, Qt::Key_Down);
        QCOMPARE(first, QStringLiteral("Singlemode OS1a"));
        QCOMPARE(type->currentText(), QStringLiteral("Singlemode OS2"));
        // Asked through the interface obtained before the change, which must report the present
        // value and not the one it first saw.
        QCOMPARE(read->text(QAccessible::Value), type->currentText());
        // Where a screen reader looks for a closed combo box's value: the
        // item selected in its list.
        QAccessibleInterface *list = read->child(0);
        QVERIFY(list && list->tableInterface());
        const QList<QAccessibleInterface *> selected = list->tableInterface()->selectedCells();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first()->text(QAccessible::Name), type->currentText());
        // The change took effect, as a click would have.
        QVERIFY(dialog.findChild<QPlainTextEdit *>(QStringLiteral("working"))->toPlainText() != working);
    }

    void typedAttenuationLeavesThePreset()
    {
        LossBudgetDialog dialog;
        auto *type = dialog.findChild<QComboBox *>(QStringLiteral("fibreType"));
        // A single digit is enough to leave the preset, and the length is still empty, so the
        // switch does not wait for a complete form.
        QTest::keyClick(dialog.findChild<QLineEdit *>(QStringLiteral("attenuation1")), Qt::Key_9);
        QCOMPARE(type->currentText(), QStringLiteral("Typed values"));
    }
};

// Creates the application object the widgets need and runs the slots. The moc file is included
// below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestLossBudget)
#include "tst_lossbudget.moc"
