// Every window as a screen reader and a keyboard user meet it: names read
// through QAccessible, the Tab chain, Enter and Escape, and the report
// window's content as text and as a table.

#include "AppFixture.h"
#include "TestFiles.h"
#include "app/AboutDialog.h"
#include "app/BatchPrintDialog.h"
#include "app/KeyboardSortHeader.h"
#include "app/LibrarySortMenu.h"
#include "app/PortDevicesDialog.h"
#include "app/ReportLibraryWindow.h"
#include "app/WelcomeDialog.h"
#include "doc/CQelwinDoc.h"
#include "doc/ReportRequest.h"
#include "library/LibraryRow.h"
#include "res/AccessibleAnnouncer.h"
#include "res/CommandIds.h"
#include "view/CQelwinView.h"
#include "view/HeaderEditorDialog.h"
#include "view/LossBudgetDialog.h"
#include "view/PreferencesDialog.h"
#include "view/TableSettingsDialog.h"
#include "wizard/WizardIds.h"
#include "wizard/WizardPage.h"
#include "wizard/WizardSheet.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QButtonGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>

#include <functional>
#include <set>

// Lets a ReportRequest travel through QTest::addColumn and QFETCH, which keep the cells of a data
// table by their metatype.
Q_DECLARE_METATYPE(ReportRequest)

namespace {

using WindowMaker = std::function<std::unique_ptr<QWidget>(RunningApp &)>;

// The name a screen reader would be given. An object without an accessible interface yields an
// empty string, so a check for a non-empty name fails for it as well.
QString NameOf(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// Names a widget in failure messages by class and object name, as in QPushButton "sortBy".
QString Describe(const QWidget *widget)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName());
}

// A widget with a focus proxy is left out because its focus goes to the proxy, which is counted
// for itself. Visibility is asked relative to the window, which rules out the controls of wizard
// pages that are not the current one.
bool TakesTab(const QWidget *widget, const QWidget *window)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisibleTo(window)
        && !widget->focusProxy();
}

// What one Tab stop is: a control, or a group of radio buttons, which Tab
// enters once (at its checked button) and the arrows move within.
const QObject *StopOf(const QWidget *widget)
{
    // A button group is no widget, which is why stops are compared as QObject pointers. Radio
    // buttons without a group exclude each other among the children of one parent, so the parent
    // stands for them.
    if (const auto *radio = qobject_cast<const QRadioButton *>(widget)) {
        if (radio->group() && radio->group()->exclusive())
            return radio->group();
        if (radio->autoExclusive())
            return radio->parentWidget();
    }
    return widget;
}

// The stops Tab is to reach in `window` (within `scope`, if given).
QList<const QObject *> TabStops(QWidget *window, QWidget *scope = nullptr)
{
    QList<const QObject *> stops;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // Three radio buttons of one exclusive group all map to the same StopOf and add a single
        // entry, so the size of the list is the number of Tab presses for one round.
        if (TakesTab(widget, window) && (!scope || scope->isAncestorOf(widget)) && !stops.contains(StopOf(widget)))
            stops << StopOf(widget);
    }
    return stops;
}

// Every control that takes the focus has a name; so has the window.
void CheckNames(QWidget *window)
{
    // A failed check in a helper returns from the helper only: the failure is recorded, but the
    // calling test goes on to its next line.
    QVERIFY2(!NameOf(window).trimmed().isEmpty(), qPrintable(Describe(window) + " has no name"));
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // Unlike TakesTab this does not ask whether the control is enabled, so one that is greyed
        // now must have a name too.
        if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisibleTo(window) || widget->focusProxy())
            continue;
        const QString name = NameOf(widget);
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(Describe(widget) + " in " + NameOf(window) + " has no name"));
        // Catches captions with drawn arrows, such as "< Back", that were not given an accessible
        // name in words.
        QVERIFY2(!name.contains(QLatin1Char('<')) && !name.contains(QLatin1Char('>')),
                 qPrintable(Describe(widget) + " is read as \"" + name + "\""));
        // A screen reader meets an editable box's text field on its own.
        if (auto *box = qobject_cast<QComboBox *>(widget); box && box->lineEdit())
            QVERIFY2(!NameOf(box->lineEdit()).isEmpty(), qPrintable(Describe(widget) + "'s text field has no name"));
    }
}

// Tab from the focused control goes round every stop exactly once.
void CheckTabChain(QWidget *window, const QList<const QObject *> &stops)
{
    // The round starts wherever the window put its focus, so a window that opens with the focus
    // nowhere fails here before a key is sent.
    QWidget *start = QApplication::focusWidget();
    QVERIFY2(start && window->isAncestorOf(start), qPrintable(NameOf(window) + ": no control has the focus"));
    std::set<const QObject *> seen;
    QStringList order;
    QWidget *at = start;
    // One press for each stop: with stops A, B and C and the focus on A, the loop records A, B and
    // C, and the third press must land on A again.
    for (int i = 0; i < stops.size(); ++i) {
        // The insert reports false for a stop already seen, which means that the chain closed
        // before every stop had its turn.
        QVERIFY2(seen.insert(StopOf(at)).second, qPrintable(NameOf(window) + ": Tab came back to " + Describe(at)
                                                               + " early; order " + order.join(", ")));
        order << Describe(at);
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
        QVERIFY(at);
    }
    // Compares the widgets themselves, not their stops, so a radio group has to be entered again
    // at the very button the round began on.
    QVERIFY2(at == start, qPrintable(NameOf(window) + ": Tab goes on past the stops, to " + Describe(at) + "; order "
                                     + order.join(", ")));
    // The round saw as many different stops as the list holds. If one of them was a stranger to
    // the list, some listed stop must be missing, and this loop names it.
    for (const QObject *stop : stops)
        QVERIFY2(seen.count(stop), qPrintable(NameOf(window) + ": Tab never reaches " + stop->objectName()));
}

// Takes the window over, shows it and hands it back. Setting the active window by hand gives the
// focus a home even where no window manager activates it. The result of the wait is not checked
// here; the caller's checks judge the window as it stands.
std::unique_ptr<QWidget> Shown(std::unique_ptr<QWidget> window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(window.get());
    QCoreApplication::processEvents();
    return window;
}

// The first child with the table role, or null when the report has none.
QAccessibleInterface *TableOf(QAccessibleInterface *report)
{
    for (int i = 0; i < report->childCount(); ++i) {
        if (report->child(i)->role() == QAccessible::Table)
            return report->child(i);
    }
    return nullptr;
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // The world comes first: its constructor points the settings, the home and the temporary
        // folder at fresh directories, and the application must find them so when it starts.
        World = std::make_unique<AppWorld>();
        Run = std::make_unique<RunningApp>();
        QVERIFY(Run->Start());
    }
    void cleanup()
    {
        // The application goes before its world, since the temporary directories are removed with
        // the world and the application may still use them while it closes.
        Run.reset();
        World.reset();
    }

    void dialogsAreNamedAndTabbed_data()
    {
        // The data function runs once, before init() has started an application for any row. Each
        // row therefore holds a maker, not a window, and the maker is handed the running
        // application when its own row is tested.
        QTest::addColumn<WindowMaker>("make");
        QTest::addColumn<bool>("enterAccepts"); // Enter in the first control presses the default button
        QTest::newRow("welcome") << WindowMaker([](RunningApp &) {
            return std::make_unique<WelcomeDialog>([](int) {});
        }) << true;
        QTest::newRow("about") << WindowMaker([](RunningApp &) { return std::make_unique<AboutDialog>(); }) << true;
        QTest::newRow("preferences") << WindowMaker([](RunningApp &) {
            return std::make_unique<PreferencesDialog>(PreferencesDialog::Values{});
        }) << true;
        QTest::newRow("title and header") << WindowMaker([](RunningApp &) {
            return std::make_unique<HeaderEditorDialog>("A title", QList<HeaderItem>{{"Customer", "ACME"}});
        }) << true;
        QTest::newRow("report table") << WindowMaker([](RunningApp &) {
            return std::make_unique<TableSettingsDialog>("102", "1", "2.0");
        }) << true;
        QTest::newRow("loss budget") << WindowMaker([](RunningApp &) {
            return std::make_unique<LossBudgetDialog>(
                LossBudgetContext{{QStringLiteral("1310nm"), QStringLiteral("1550nm")}, QStringLiteral("Single-mode")});
        }) << true;
        QTest::newRow("port devices") << WindowMaker([](RunningApp &) { return std::make_unique<PortDevicesDialog>(); })
                                      << true;
        QTest::newRow("batch print") << WindowMaker([](RunningApp &run) {
            // Static, so that the list outlives the maker's call: the dialog is shown and tested
            // after the lambda has returned.
            static QStringList list;
            return std::make_unique<BatchPrintDialog>(list, *run.Ask);
        }) << false;
        QTest::newRow("report library") << WindowMaker([](RunningApp &run) {
            return std::make_unique<ReportLibraryWindow>(run.App);
        }) << false;
    }
    void dialogsAreNamedAndTabbed()
    {
        QFETCH(WindowMaker, make);
        QFETCH(bool, enterAccepts);
        // Stored before the window is made, and for every row alike, so the rows differ only in
        // their maker and in what Enter does.
        World->Store(QStringLiteral("Settings/LossBudgetCalculator/Length"), QStringLiteral("1000"));
        std::unique_ptr<QWidget> window = Shown(make(*Run));
        CheckNames(window.get());
        // After a full round the focus is back on the control it started from, which the Enter
        // check below relies on to find the window's first control.
        CheckTabChain(window.get(), TabStops(window.get()));
        if (enterAccepts) {
            auto *dialog = qobject_cast<QDialog *>(window.get());
            QVERIFY(dialog);
            QWidget *first = QApplication::focusWidget();
            QTest::keyClick(first, Qt::Key_Return);
            // The dialog was shown without exec(), and its result is Rejected until something
            // accepts it, so Accepted can only come from the Enter key.
            QCOMPARE(dialog->result(), int(QDialog::Accepted));
        }
    }

    // Every page of the wizard: named, its controls named, focus on its
    // first control (never Back), Tab round the page and the buttons.
    void wizardPagesAreNamedAndTabbed_data()
    {
        QTest::addColumn<int>("page");
        for (int page : {PageWelcome, PageConnector, PageFiberType, PageTestMethod, PageDataLocation, PagePortFirst,
                         PagePortSecond, PageUnitFileA, PageUnitFileB, PageDiskFileA, PageDiskFileB, PageUnitOddEvenA,
                         PageUnitOddEvenB, PageDiskOddEvenA, PageDiskOddEvenB, PageBudget, PageFinish})
            QTest::addRow("page %d", page) << page;
    }
    void wizardPagesAreNamedAndTabbed()
    {
        QFETCH(int, page);
        // Set as the last act of the checks. If the wizard never opened, or a check left early, it
        // is still false when the command returns and the test fails instead of passing unseen.
        bool checked = false;
        // Put in place before the command is sent, because SendCommand does not return until the
        // wizard has closed. The watch fires inside the wizard's own event loop, while the
        // captured locals are still alive.
        const auto watch = WhenModal<WizardSheet>([&](WizardSheet *sheet) {
            sheet->ShowPage(page);
            QCoreApplication::processEvents();
            // A failing check returns from the innermost function. Wrapped in a lambda of their
            // own, the checks can stop anywhere and the reject() after them still closes the
            // wizard; without that the command would never return.
            [&] {
                QCOMPARE(sheet->CurrentId(), page);
                CheckNames(sheet);
                QVERIFY2(!NameOf(sheet->CurrentPage()).isEmpty(), "the page has no name");
                QVERIFY(QApplication::focusWidget() != sheet->BackButton());
                // The page's own stops come from the tree below it. The buttons belong to the
                // sheet and are added one by one, disabled ones left out because Tab passes them
                // by.
                QList<const QObject *> stops = TabStops(sheet, sheet->CurrentPage());
                for (QPushButton *button : {sheet->BackButton(), sheet->NextButton(), sheet->FinishButton(),
                                            sheet->CancelButton()}) {
                    if (button->isEnabled())
                        stops << button;
                }
                // Tab goes round and leaves every answer as it was.
                const auto answers = [&] {
                    // A snapshot of the page: "1" or "0" for each button, then the text of each
                    // edit. Two radio buttons with the first chosen and an edit holding 0.40 give
                    // 1, 0, 0.40.
                    QStringList shown;
                    for (QAbstractButton *button : sheet->CurrentPage()->findChildren<QAbstractButton *>())
                        shown << QString::number(button->isChecked());
                    for (QLineEdit *edit : sheet->CurrentPage()->findChildren<QLineEdit *>())
                        shown << edit->text();
                    return shown;
                };
                const QStringList before = answers();
                CheckTabChain(sheet, stops);
                // Taken again after the whole round, so an answer that is changed merely because
                // the focus came or went shows up as a difference.
                QCOMPARE(answers(), before);
                checked = true;
            }();
            sheet->reject();
        });
        Run->Frame().SendCommand(ID_START_WIZARD);
        QVERIFY(checked);
    }

    // On the fibre type page Tab passes through the "Other" box without
    // choosing it: Next takes the type chosen before. Clicking into the box
    // still chooses "Other".
    void tabLeavesTheFibreTypeAlone()
    {
        bool checked = false;
        // Counted before the wizard opens; the same count at the end proves that no message box or
        // prompt came up on the way.
        const qsizetype asked = Run->Ask->Asked.size();
        const auto watch = WhenModal<WizardSheet>([&](WizardSheet *sheet) {
            sheet->ShowPage(PageFiberType);
            QCoreApplication::processEvents();
            [&] {
                WizardPage *page = sheet->CurrentPage();
                auto *single = page->Control<QRadioButton>(IdcRadio1);
                auto *other = page->Control<QRadioButton>(IdcRadio3);
                auto *box = page->Control<QLineEdit>(IdcEdit);
                QVERIFY(single && other && box);
                QVERIFY(single->isChecked());
                // The focus reason matters: a page can tell a Tab from a click by it, so the focus
                // is set here as a Tab would set it.
                single->setFocus(Qt::TabFocusReason);
                // One Tab leaves the whole radio group, so the next stop is the box and not the
                // second radio button.
                QTest::keyClick(single, Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), box);
                QTest::keyClick(box, Qt::Key_Tab);
                QVERIFY(QApplication::focusWidget() != box);
                // Shift+Tab enters the box from the other side, which must leave the choice alone
                // just as Tab does.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
                QCOMPARE(QApplication::focusWidget(), box);
                QVERIFY(single->isChecked());
                QVERIFY(!other->isChecked());
                QTest::mouseClick(box, Qt::LeftButton);
                QVERIFY(other->isChecked());
                // The focus is moved first and the button clicked second. Leaving the box other
                // than by Tab can itself count as choosing "Other", so the click must have the
                // last word. A click() from code does not move the focus by itself.
                single->setFocus(Qt::MouseFocusReason);
                single->click();
                sheet->NextButton()->click();
                // Reaching the next page shows that Next took the chosen type and did not hold the
                // user back over the empty box.
                QCOMPARE(sheet->CurrentId(), int(PageTestMethod));
                checked = true;
            }();
            sheet->reject();
        });
        Run->Frame().SendCommand(ID_START_WIZARD);
        QVERIFY(checked);
        QCOMPARE(Run->Ask->Asked.size(), asked); // no "Please Enter a Fiber Type!"
    }

    // Escape past the first page asks before the answers are lost; on the
    // first page it leaves at once.
    void wizardEscapeAsks_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("left");
        // NoButton stands for no scripted answer at all: nothing is queued, as no question is
        // expected.
        QTest::newRow("first page") << int(PageWelcome) << QMessageBox::NoButton << false << true;
        QTest::newRow("later page, No") << int(PageConnector) << QMessageBox::No << true << false;
        QTest::newRow("later page, Yes") << int(PageConnector) << QMessageBox::Yes << true << true;
    }
    void wizardEscapeAsks()
    {
        QFETCH(int, page);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, asked);
        QFETCH(bool, left);
        // The answer has to wait in the queue before Escape is pressed. With an empty queue
        // ScriptedPrompts shows the real box for a Confirm question and waits for someone to
        // answer it.
        if (answer != QMessageBox::NoButton)
            Run->Ask->Answers.enqueue(answer);
        bool stillOpen = false;
        const auto watch = WhenModal<WizardSheet>([&](WizardSheet *sheet) {
            QCoreApplication::processEvents();
            // The later page is reached by a real step from the first one, not by ShowPage, so the
            // test also shows that Next is the default button of the first page.
            if (page != PageWelcome) {
                QTest::keyClick(sheet->focusWidget(), Qt::Key_Return); // Enter is Next
                QCOMPARE(sheet->CurrentId(), page);
            }
            QTest::keyClick(sheet->focusWidget(), Qt::Key_Escape);
            // After a No the wizard is still open and has to be closed here, or SendCommand would
            // not return. Calling reject() directly asks nothing, because the question belongs to
            // the key handler.
            stillOpen = sheet->isVisible();
            if (stillOpen)
                sheet->reject();
        });
        const qsizetype before = Run->Ask->Asked.size();
        Run->Frame().SendCommand(ID_START_WIZARD);
        // Compares the number of prompts before and after the run, so the first page row fails if
        // Escape asks anything at all.
        QCOMPARE(Run->Ask->Asked.size() > before, asked);
        QCOMPARE(!stillOpen, left);
    }

    // Up and Down choose in a list whose current item is framed but not
    // chosen, the first key choosing the framed item itself.
    void arrowsSelectInFileLists()
    {
        bool checked = false;
        const auto watch = WhenModal<WizardSheet>([&](WizardSheet *sheet) {
            sheet->ShowPage(PageUnitFileA);
            auto *list = sheet->CurrentPage()->Control<QListWidget>(IdcList);
            [&] {
                QVERIFY(list);
                // The names are put in by hand, so the keys are tested on two known rows whatever
                // a listing would have brought.
                for (const char *name : {"ONE.DAT", "TWO.DAT"})
                    list->addItem(QString::fromLatin1(name));
                list->setFocus(Qt::TabFocusReason);
                // NoUpdate moves the current item without selecting it. That is the framed but
                // unchosen state, and Next must be off as long as it lasts.
                list->setCurrentRow(0, QItemSelectionModel::NoUpdate);
                QVERIFY(!sheet->NextButton()->isEnabled());
                // The first Down has to choose row 0 and not step to row 1, or the framed file
                // could not be chosen with this key. Only the second Down moves on to TWO.DAT.
                QTest::keyClick(list, Qt::Key_Down);
                QCOMPARE(list->selectedItems().size(), 1);
                QCOMPARE(list->selectedItems().first()->text(), QStringLiteral("ONE.DAT"));
                QVERIFY(sheet->NextButton()->isEnabled());
                QTest::keyClick(list, Qt::Key_Down);
                QCOMPARE(list->selectedItems().first()->text(), QStringLiteral("TWO.DAT"));
                checked = true;
            }();
            sheet->reject();
        });
        Run->Frame().SendCommand(ID_START_WIZARD);
        QVERIFY(checked);
    }

    // The library opens with the focus in its table, where the keys act on
    // the reports (not in the read-only folder line), and closes with Escape.
    void escapeClosesTheLibrary()
    {
        // A QPointer turns null when the window is deleted, so the check at the end accepts both a
        // window that is gone and one that is merely hidden.
        QPointer<ReportLibraryWindow> library = Run->App.ShowReportLibrary(World->Scratch.path());
        QVERIFY(library);
        QApplication::setActiveWindow(library);
        QVERIFY(QTest::qWaitForWindowActive(library));
        // Retried for a while, because the focus arrives with the activation events and need not
        // be there as soon as the window is active.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(library->Table()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // Runs the deferred deletions, so a window that deletes itself on closing is really gone
        // before the pointer is looked at.
        RunningApp::Settle();
        QVERIFY(!library || !library->isVisible());
    }

    // The library sorts from the keyboard: its "Sort by" menu lists the
    // columns in the order shown; choosing the sort column again turns the
    // order round; Shift+F10 on the table opens the same menu; each new
    // order is announced.
    void librarySortsByKeyboard()
    {
        QPointer<ReportLibraryWindow> library = Run->App.ShowReportLibrary(World->Scratch.path());
        QVERIFY(library);
        QApplication::setActiveWindow(library);
        QVERIFY(QTest::qWaitForWindowActive(library));
        LibrarySortMenu *menu = library->SortMenu();
        auto *button = library->findChild<QPushButton *>(QStringLiteral("sortBy"));
        QVERIFY(menu && button && button->menu() == menu);
        QVERIFY(!NameOf(button).isEmpty());
        QHeaderView *header = library->Table()->horizontalHeader();
        // Sent by hand, as opening the menu would send it, so the menu can bring its entries up to
        // date without a popup that has to be closed again.
        Q_EMIT menu->aboutToShow();
        QStringList shown;
        // Goes from left to right over the visible positions and asks which column stands at each,
        // so the expected list follows the order on the screen.
        for (int i = 0; i < header->count(); ++i)
            shown << library->Table()->model()->headerData(header->logicalIndex(i), Qt::Horizontal).toString();
        QStringList listed;
        for (QAction *action : menu->actions())
            listed << action->text();
        QCOMPARE(listed, shown);
        // Pins down the entry the rest of the test triggers: index 1 must be Result, or the
        // messages below would speak of another column.
        QCOMPARE(listed.value(1), QStringLiteral("Result"));

        // The count so far. Two triggers must make it exactly two more, which rules out a sort
        // that is announced twice or not at all.
        const int said = menu->Announcements().Count();
        menu->actions().value(1)->trigger();
        QCOMPARE(header->sortIndicatorSection(), library->Model().ColumnOf(LibraryColumn::Result));
        QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
        QCOMPARE(menu->Announcements().LastMessage(), QStringLiteral("Sorted by Result, ascending"));
        // Sent again so that the check mark is read as a newly opened menu would show it.
        Q_EMIT menu->aboutToShow();
        QVERIFY(menu->actions().value(1)->isChecked());
        menu->actions().value(1)->trigger();
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(menu->Announcements().LastMessage(), QStringLiteral("Sorted by Result, descending"));
        QCOMPARE(menu->Announcements().Count(), said + 2);

        // What the platform sends for Shift+F10 and the Menu key.
        QContextMenuEvent byKey(QContextMenuEvent::Keyboard, QPoint(4, 4), library->Table()->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(library->Table(), &byKey);
        QTRY_COMPARE(QApplication::activePopupWidget(), static_cast<QWidget *>(menu));
        // Closes the popup before the test ends, since an open one would keep taking the keys.
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
    }

    // The headings are a stop of their own: F6 (or Tab) reaches them, Left,
    // Right, Home and End choose one and say it, Space and Enter sort by it.
    // A screen reader reads the columns in the order shown, and a heading
    // dragged elsewhere keeps it so, its sort going with it.
    void libraryHeadingsByKeyboard()
    {
        QPointer<ReportLibraryWindow> library = Run->App.ShowReportLibrary(World->Scratch.path());
        QVERIFY(library);
        QApplication::setActiveWindow(library);
        QVERIFY(QTest::qWaitForWindowActive(library));
        KeyboardSortHeader *headings = library->Headings();
        QCOMPARE(library->Table()->horizontalHeader(), headings);
        library->Table()->setFocus();
        QTest::keyClick(library->Table(), Qt::Key_F6);
        QTRY_VERIFY(headings->hasFocus());
        QVERIFY(!NameOf(headings).isEmpty());
        // A reference to the live announcer, so each LastMessage below gives what the latest key
        // caused.
        const AccessibleAnnouncer &said = headings->Announcements();
        // The spoken position counts from 1 while sections count from 0: section 0 is "column 1 of
        // 11" and section 1 is "column 2 of 11".
        QCOMPARE(said.LastMessage(), QStringLiteral("File, column 1 of 11, sorted ascending"));
        QTest::keyClick(headings, Qt::Key_Left); // already first
        QCOMPARE(headings->CurrentSection(), 0);
        QTest::keyClick(headings, Qt::Key_Right);
        QCOMPARE(said.LastMessage(), QStringLiteral("Result, column 2 of 11"));
        // The chosen heading is framed for the eye.
        const QImage drawn = headings->viewport()->grab().toImage();
        const QColor frame = headings->palette().color(QPalette::Highlight);
        // Looks for the highlight colour in the four leftmost pixels of a heading, halfway down.
        // For a heading that starts at x = 100 these are 100 to 103. The picture was taken once,
        // while section 1 was chosen, so section 0 serves as the counter-check.
        auto framedAt = [&](int logical) {
            const int left = headings->sectionViewportPosition(logical);
            for (int x = left; x < left + 4; ++x) {
                if (drawn.pixelColor(x, headings->height() / 2) == frame)
                    return true;
            }
            return false;
        };
        QVERIFY(framedAt(1));
        QVERIFY(!framedAt(0));
        // So far the arrows only moved the choice. Space is the first key here that may change the
        // sort, and on a column not sorted by yet it begins ascending.
        QTest::keyClick(headings, Qt::Key_Space);
        QCOMPARE(headings->sortIndicatorSection(), 1);
        QCOMPARE(headings->sortIndicatorOrder(), Qt::AscendingOrder);
        // The order is announced through the sort menu's announcer, whether the menu or a heading
        // asked for it; the headings' own announcer speaks of the chosen column.
        QCOMPARE(library->SortMenu()->Announcements().LastMessage(), QStringLiteral("Sorted by Result, ascending"));
        QTest::keyClick(headings, Qt::Key_Return);
        QCOMPARE(headings->sortIndicatorOrder(), Qt::DescendingOrder);
        QTest::keyClick(headings, Qt::Key_End);
        QCOMPARE(said.LastMessage(), QStringLiteral("Last Modified, column 11 of 11"));
        QTest::keyClick(headings, Qt::Key_Home);
        // The same heading as at the start, but without "sorted ascending", because the sort has
        // moved to Result in the meantime.
        QCOMPARE(said.LastMessage(), QStringLiteral("File, column 1 of 11"));
        QTest::keyClick(headings, Qt::Key_F6);
        QTRY_VERIFY(library->Table()->hasFocus());

        QAccessibleInterface *table = QAccessible::queryAccessibleInterface(library->Table());
        QVERIFY(table && table->tableInterface());
        QAccessibleTableInterface *cells = table->tableInterface();
        QCOMPARE(cells->columnCount(), LibraryColumnCount);
        // Read before the heading is moved: Result stands at 1 and Worst Margin at 2, counted from
        // 0. The checks after the move are to be compared with these.
        QCOMPARE(cells->columnDescription(1), QStringLiteral("Result"));
        QCOMPARE(cells->columnDescription(2), QStringLiteral("Worst Margin"));

        headings->moveSection(1, 10); // a heading dragged to the end
        // After the move the logical order equals the visible one again. Position and column
        // number therefore agree for a screen reader, which goes by the column numbers.
        for (int shown = 0; shown < LibraryColumnCount; ++shown)
            QCOMPARE(headings->logicalIndex(shown), shown);
        QCOMPARE(cells->columnDescription(1), QStringLiteral("Worst Margin"));
        QCOMPARE(cells->columnDescription(10), QStringLiteral("Result"));
        // Result was sorted descending as section 1 and now is section 10. The indicator has to
        // name the new number and keep its direction.
        QCOMPARE(headings->sortIndicatorSection(), 10);
        QCOMPARE(headings->sortIndicatorOrder(), Qt::DescendingOrder);
    }

    // Within each menu every item has its own Alt letter; the keys users
    // expect are there and shown.
    void menusHaveLettersAndKeys_data()
    {
        QTest::addColumn<bool>("report");
        QTest::newRow("no report") << false;
        QTest::newRow("report") << true;
    }
    void menusHaveLettersAndKeys()
    {
        QFETCH(bool, report);
        if (report)
            OpenSampleReport();
        // A std::function, because the check calls itself for submenus and a plain lambda has no
        // name for itself inside its body.
        std::function<void(QMenu *)> check = [&](QMenu *menu) {
            // A new map for each menu, so the same letter may serve in two menus but not twice in
            // one.
            QHash<QChar, QString> letters;
            for (QAction *action : menu->actions()) {
                // The greyed placeholder of an empty recent file list is no command.
                if (action->isSeparator() || !action->isVisible() || action->text() == QStringLiteral("Recent File"))
                    continue;
                const QString text = action->text();
                const qsizetype amp = text.indexOf(QLatin1Char('&'));
                QVERIFY2(amp >= 0 && amp + 1 < text.size(),
                         qPrintable(menu->title() + " > " + text + " has no Alt letter"));
                // The character after the ampersand in lower case, since Alt letters ignore case:
                // "Save &As" gives a, and an "&about" beside it would clash.
                const QChar letter = text[amp + 1].toLower();
                QVERIFY2(!letters.contains(letter), qPrintable(menu->title() + ": " + text + " and "
                                                                + letters.value(letter) + " share a letter"));
                letters.insert(letter, text);
                if (action->menu())
                    check(action->menu());
            }
        };
        for (QAction *action : Run->Frame().menuBar()->actions())
            check(action->menu());

        auto item = [&](int id) { return Run->Frame().Commands().Action(id); };
        QVERIFY(item(ID_APP_EXIT)->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Q"))));
        QVERIFY(item(ID_FILE_SAVE_AS)->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Shift+S"))));
        QVERIFY(item(ID_START_WIZARD)->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+W"))));
        QVERIFY(item(ID_HELP)->shortcuts().contains(QKeySequence(QStringLiteral("F1"))));
        // A menu shows what follows a tab in an item's text in its shortcut column. Here the key
        // is checked as shown text, while the lines above ask for the shortcuts themselves.
        QVERIFY(item(ID_HELP_INDEX)->text().endsWith(QStringLiteral("\tF1")));
        QVERIFY(item(ID_FILE_CLOSE)->text().endsWith(QStringLiteral("\tCtrl+F4")));
    }

    // Ctrl+Q quits (asking nothing with no report); Ctrl+Shift+S saves as.
    void keysQuitAndSaveAs()
    {
        OpenSampleReport();
        const QString path = World->Scratch.filePath(QStringLiteral("KEYS.LLR"));
        // Queued as the answer to the save prompt the key is to bring up; an empty queue would end
        // the run with "unexpected save prompt".
        Run->Ask->Files.enqueue(path);
        Run->Frame().show();
        QApplication::setActiveWindow(&Run->Frame());
        QVERIFY(QTest::qWaitForWindowActive(&Run->Frame()));
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
        RunningApp::Settle();
        QVERIFY2(QFileInfo::exists(path), "Ctrl+Shift+S saved nothing");
        // No answer is queued for this key. If leaving brought up a message box with a choice,
        // ScriptedPrompts would stop the run with qFatal.
        QTest::keySequence(QApplication::focusWidget(), QKeySequence(QStringLiteral("Ctrl+Q")));
        RunningApp::Settle();
        QVERIFY(!Run->Frame().isVisible());
    }

    // The report window reads as a document: its title and header lines,
    // the loss table as drawn (a row per fibre, a column per drawn column
    // under the captions drawn over it), the summary and the result.
    void reportReadsAsTable_data()
    {
        QTest::addColumn<ReportRequest>("request");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("fibreTwo"); // the row of fibre 2, cell by cell
        // Left empty in the rows that do not check the result line.
        QTest::addColumn<QString>("result");
        const QString samples = QStringLiteral(TARNWELL_SAMPLES "/");

        // Fibre 2 at 1310nm averages 0.445, over the 0.40 budget; by hand,
        // fibres 2, 7, 9, 10, 11 and 12 are over it at one wavelength or both.
        ReportRequest bidirectional = SampleRequest();
        // Eight columns: the fibre, two wavelengths each for A to B, B to A and their mean, and
        // the budget. At 1550nm fibre 2 has 0.21 and 0.54, a mean of 0.375 shown as 0.38 and
        // within the budget, so its "Check!" comes from 1310nm alone.
        QTest::newRow("bidirectional")
            << bidirectional
            << QStringList{"Fiber Wavelength", "Loss A to B 1310nm", "Loss A to B 1550nm", "Loss B to A 1310nm",
                           "Loss B to A 1550nm", "BiDirectional Loss 1310nm", "BiDirectional Loss 1550nm",
                           "Loss Budget 0.4 dB"}
            << 12 << QStringList{"2", "0.52", "0.21", "0.37", "0.54", "0.45", "0.38", "Check!"}
            << "Result: FAIL - 6 of 12 fibers over budget";

        // Fibre 2 loses 0.66 at 1310nm, over 0.60.
        ReportRequest oneWay = SampleRequest();
        oneWay.DataFile1 = samples + "RISER24.DAT";
        // SampleRequest names two files and both directions, so a report of one direction has to
        // clear the second file as well as the flag.
        oneWay.DataFile2.clear();
        oneWay.Bidirectional = false;
        oneWay.LossBudget = QStringLiteral("0.60");
        QTest::newRow("one way")
            << oneWay << QStringList{"Fiber Wavelength", "Loss A to B 1310nm", "Loss A to B 1550nm", "Loss Budget 0.6 dB"} << 24
            << QStringList{"2", "0.66", "0.23", "Check!"} << QString();

        // The odd and the even fibres in one table of 48, in connectors of
        // 12; fibre 2 (the even file's first) loses 0.62 at 1550nm.
        ReportRequest oddEven = SampleRequest();
        // The two files here hold different fibres, not two directions of the same ones, hence
        // Bidirectional off and OddEvenFiles on.
        oddEven.DataFile1 = samples + "TRUNKODD.DAT";
        oddEven.DataFile2 = samples + "TRUNKEVN.DAT";
        oddEven.Bidirectional = false;
        oddEven.OddEvenFiles = true;
        oddEven.LossBudget = QStringLiteral("0.60");
        // 48 fibres in twelves make four connectors, and the table gains a Connector column at its
        // left. Fibre 2 lies in the first, so its row begins with "1", "2".
        oddEven.FibersPerConnector = 12;
        QTest::newRow("odd and even, connectors")
            << oddEven
            << QStringList{"Connector", "Fiber Wavelength", "Loss A to B 1310nm", "Loss A to B 1550nm", "Loss Budget 0.6 dB"}
            << 48 << QStringList{"1", "2", "0.60", "0.62", "Check!"} << QString();
    }
    void reportReadsAsTable()
    {
        QFETCH(ReportRequest, request);
        QFETCH(QStringList, headings);
        QFETCH(int, rows);
        QFETCH(QStringList, fibreTwo);
        QFETCH(QString, result);
        CQelwinView &view = OpenReport(request);
        QAccessibleInterface *report = QAccessible::queryAccessibleInterface(&view);
        QVERIFY(report);
        QCOMPARE(report->role(), QAccessible::Document);
        QAccessibleInterface *table = nullptr;
        QStringList texts;
        for (int i = 0; i < report->childCount(); ++i) {
            QAccessibleInterface *child = report->child(i);
            QVERIFY(child && child->isValid());
            // Parent and index must lead back to where the child was found, because a screen
            // reader walks the tree in both directions.
            QCOMPARE(child->parent(), report);
            QCOMPARE(report->indexOfChild(child), i);
            if (child->role() == QAccessible::Table)
                table = child;
            else
                texts << child->text(QAccessible::Name);
        }
        QVERIFY(texts.contains(QStringLiteral("Access Test")));
        QVERIFY(texts.contains(QStringLiteral("Customer: ACME")));
        if (!result.isEmpty())
            QVERIFY2(texts.contains(result), qPrintable(texts.join('|')));
        QVERIFY(table);
        QAccessibleTableInterface *grid = table->tableInterface();
        QVERIFY(grid);
        QCOMPARE(grid->rowCount(), rows);
        QCOMPARE(grid->columnCount(), int(headings.size()));
        // The heading row counts among the children: 12 fibres under 8 headings make 13 * 8 = 104,
        // and 48 fibres under 5 headings make 49 * 5 = 245.
        QCOMPARE(table->childCount(), (rows + 1) * int(headings.size()));
        QStringList shownHeadings;
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c) {
            // Rows count from 0 and leave the headings out, so row 1 is the second row of figures,
            // which is fibre 2 in all three reports.
            QAccessibleInterface *cell = grid->cellAt(1, c);
            QVERIFY(cell && cell->tableCellInterface());
            QCOMPARE(cell->tableCellInterface()->rowIndex(), 1);
            QCOMPARE(cell->tableCellInterface()->columnIndex(), c);
            // Goes from the cell to its place in the table's flat list of children and back, which
            // has to end at the same cell.
            QCOMPARE(table->child(table->indexOfChild(cell)), cell);
            shownHeadings << cell->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name);
            QCOMPARE(grid->columnDescription(c), shownHeadings.last());
            cells << cell->text(QAccessible::Name);
        }
        QCOMPARE(shownHeadings, headings);
        QCOMPARE(cells, fibreTwo);
        QCOMPARE(grid->rowDescription(1), QStringLiteral("Fiber 2"));
        // The last valid row is rows - 1 and the last valid column is one less than the number of
        // headings, so both calls ask for one past the end and must get null.
        QVERIFY(!grid->cellAt(rows, 0));
        QVERIFY(!grid->cellAt(0, int(headings.size())));
    }

    // Down moves the current row over the report's lines; a screen reader
    // asking for the focus gets its first cell.
    void arrowsMoveTheReportsCurrentRow()
    {
        CQelwinView &view = OpenSampleReport();
        Run->Frame().show();
        view.setFocus();
        QApplication::setActiveWindow(&Run->Frame());
        QVERIFY(QTest::qWaitForWindowActive(&Run->Frame()));
        QVERIFY(view.hasFocus());
        // -1 means no row is current yet, so the first Down enters the table instead of moving
        // within it.
        QCOMPARE(view.CurrentLine(), -1);
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(view.CurrentLine(), 3);
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(view.CurrentLine(), 4);
        QAccessibleInterface *report = QAccessible::queryAccessibleInterface(&view);
        QAccessibleInterface *table = nullptr;
        for (int i = 0; i < report->childCount() && !table; ++i)
            table = report->child(i)->role() == QAccessible::Table ? report->child(i) : nullptr;
        QVERIFY(table);
        QAccessibleTableInterface *grid = table->tableInterface();
        QCOMPARE(grid->selectedRows(), (QList<int>{1}));
        // The focus is on the fibre cell of the current row; Right goes from
        // cell to cell, as far as the last.
        QAccessibleInterface *focus = report->focusChild();
        QVERIFY(focus);
        QCOMPARE(focus, grid->cellAt(1, 0));
        QCOMPARE(focus->text(QAccessible::Name), QStringLiteral("2"));
        QVERIFY(focus->state().focused);
        QVERIFY(!grid->cellAt(0, 0)->state().focused);
        // Nine presses for the eight columns, where seven already lead from the first cell to the
        // last. The two to spare show that Right stops at the end and does not wrap or leave the
        // table.
        for (int c = 1; c < grid->columnCount() + 2; ++c)
            QTest::keyClick(&view, Qt::Key_Right);
        QCOMPARE(report->focusChild(), grid->cellAt(1, grid->columnCount() - 1));
        QCOMPARE(report->focusChild()->text(QAccessible::Name), QStringLiteral("Check!"));
        QVERIFY(report->focusChild()->state().focused);
        // Down keeps the column: fibre 3 is within the budget.
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(report->focusChild(), grid->cellAt(2, grid->columnCount() - 1));
        QCOMPARE(report->focusChild()->text(QAccessible::Name), QString());
        QTest::keyClick(&view, Qt::Key_Left);
        QCOMPARE(report->focusChild(), grid->cellAt(2, grid->columnCount() - 2));
        // From row 2 two presses reach row 0, and the third has nowhere to go: the lines run 5, 4,
        // 3 and stay at 3.
        QTest::keyClick(&view, Qt::Key_Up);
        QTest::keyClick(&view, Qt::Key_Up);
        QTest::keyClick(&view, Qt::Key_Up);
        QCOMPARE(view.CurrentLine(), 3); // stays on the first row

        // Home and End scroll to the report's ends and leave the row be.
        Run->Frame().resize(500, 300);
        view.parentWidget()->resize(400, 200);
        QCoreApplication::processEvents();
        // The window was made small on purpose. Without something to scroll, End and Home would
        // pass this test by doing nothing.
        QVERIFY(view.verticalScrollBar()->maximum() > 0);
        QTest::keyClick(&view, Qt::Key_End);
        QCOMPARE(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());
        QTest::keyClick(&view, Qt::Key_Home);
        QCOMPARE(view.verticalScrollBar()->value(), 0);
        QCOMPARE(view.CurrentLine(), 3);

        // Left and Right bring the current cell into sight, across, in a
        // narrow window.
        QVERIFY(view.horizontalScrollBar()->maximum() > 0);
        // The viewport in screen coordinates, because accessible rectangles are given in those and
        // could not be compared with the widget's own.
        const QRect shown(view.viewport()->mapToGlobal(QPoint()), view.viewport()->size());
        auto inSightAcross = [&] {
            const QRect cell = report->focusChild()->rect();
            return cell.left() >= shown.left() && cell.right() <= shown.right();
        };
        // As many presses as there are columns, which reaches the last cell from whichever one is
        // current; the loop to the left does the same for the first.
        for (int c = 0; c < grid->columnCount(); ++c)
            QTest::keyClick(&view, Qt::Key_Right);
        QVERIFY(inSightAcross());
        // Shows that the view did scroll, and that the cell was not in sight from the beginning.
        QVERIFY(view.horizontalScrollBar()->value() > 0);
        for (int c = 0; c < grid->columnCount(); ++c)
            QTest::keyClick(&view, Qt::Key_Left);
        QVERIFY(inSightAcross());
    }

    // Each part of the report is where it is drawn: flat review reads them
    // as lines, top to bottom, and a cell lies in its row and column.
    void reportPartsHaveTheirOwnRectangles()
    {
        CQelwinView &view = OpenSampleReport();
        Run->Frame().show();
        QVERIFY(QTest::qWaitForWindowExposed(&Run->Frame()));
        QAccessibleInterface *report = QAccessible::queryAccessibleInterface(&view);
        QStringList names;
        QList<QRect> rects;
        for (int i = 0; i < report->childCount(); ++i) {
            names << report->child(i)->text(QAccessible::Name);
            rects << report->child(i)->rect();
        }
        // The title, seven header lines, the table, the summary's caption, two
        // wavelengths and the result.
        QCOMPARE(rects.size(), 13);
        QCOMPARE(names.last(), QStringLiteral("Result: FAIL - 6 of 12 fibers over budget"));
        for (int i = 0; i < rects.size(); ++i) {
            QVERIFY2(!rects[i].isEmpty(), qPrintable(names[i] + " has no rectangle"));
            // QRect::bottom() is the last pixel row inside the rectangle, so parts that touch pass
            // this check, while a real overlap fails.
            if (i > 0)
                QVERIFY2(rects[i].top() >= rects[i - 1].bottom(),
                         qPrintable(names[i] + " is not below " + names[i - 1]));
        }
        const QRect table = TableOf(report)->rect();
        QAccessibleTableInterface *grid = TableOf(report)->tableInterface();
        const QRect fibre = grid->cellAt(1, 0)->rect();
        const QRect check = grid->cellAt(1, grid->columnCount() - 1)->rect();
        // The table's list of children starts with the heading row, so child 0 is the heading over
        // column 0.
        const QRect heading = TableOf(report)->child(0)->rect(); // the fibre column's heading
        QVERIFY(table.contains(fibre) && table.contains(check) && table.contains(heading));
        QCOMPARE(check.top(), fibre.top());
        QVERIFY(check.left() >= fibre.right());
        QVERIFY(heading.bottom() <= fibre.top());
        // Rows follow each other without a gap: if one covers y = 100 to 119, its bottom() is 119
        // and the next has to start at 120.
        QCOMPARE(grid->cellAt(2, 0)->rect().top(), fibre.bottom() + 1);
    }

    // Ctrl+End and "Go to Result" put the focus on the result line, which a
    // screen reader then reads; Up goes back to the table's last row.
    void resultIsOneKeyAway_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("Ctrl+End") << false;
        QTest::newRow("Go to Result") << true;
    }
    void resultIsOneKeyAway()
    {
        QFETCH(bool, byMenu);
        CQelwinView &view = OpenSampleReport();
        Run->Frame().show();
        QApplication::setActiveWindow(&Run->Frame());
        QVERIFY(QTest::qWaitForWindowActive(&Run->Frame()));
        view.setFocus();
        // Puts the focus into the table first, so the jump has to take it away from a cell and Up
        // has a column to return to.
        QTest::keyClick(&view, Qt::Key_Down);
        if (byMenu) {
            QVERIFY(Run->Frame().Commands().Action(ID_GO_TO_RESULT)->isEnabled());
            QVERIFY(Run->Frame().SendCommand(ID_GO_TO_RESULT));
        } else {
            QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
        }
        const QString result = QStringLiteral("Result: FAIL - 6 of 12 fibers over budget");
        QAccessibleInterface *report = QAccessible::queryAccessibleInterface(&view);
        QAccessibleInterface *focus = report->focusChild();
        QVERIFY(focus);
        QCOMPARE(focus->text(QAccessible::Name), result);
        QVERIFY(focus->state().focused);
        QVERIFY(!focus->rect().isEmpty());
        // The result is in sight.
        const QRect shown(view.viewport()->mapToGlobal(QPoint()), view.viewport()->size());
        // Asks for the centre only, so a result line wider than the viewport still counts as being
        // in sight.
        QVERIFY(shown.contains(focus->rect().center()));

        QTest::keyClick(&view, Qt::Key_Up);
        // The same interface as before the key, asked anew: it has to notice that it no longer
        // holds the focus.
        QVERIFY(!focus->state().focused);
        // Index of the last line, which is the last fibre's. The focus is then on its fibre cell
        // and reads "12", in the same column as before the jump.
        QCOMPARE(view.CurrentLine(), view.GetDocument().ReportLines.size() - 1);
        QCOMPARE(report->focusChild()->text(QAccessible::Name), QStringLiteral("12"));
    }

    // The title and the result are announced as the window opens, and again
    // only when the result changes.
    void verdictIsAnnounced()
    {
        CQelwinView &view = OpenSampleReport();
        Run->Frame().show();
        QVERIFY(QTest::qWaitForWindowExposed(&Run->Frame()));
        const AccessibleAnnouncer &said = view.Announcements();
        // One message for title and result together; two in a row could cut each other off.
        QCOMPARE(said.Count(), 1);
        QCOMPARE(said.LastMessage(), QStringLiteral("Access Test. Result: FAIL - 6 of 12 fibers over budget"));

        CQelwinDoc &doc = view.GetDocument();
        // Sets every header item of that name and then refreshes the views, as an edit would. The
        // refresh runs even when the verdict stays the same, and that is the case the Customer
        // line tests.
        auto setItem = [&](const QByteArray &name, const QByteArray &value) {
            for (qsizetype i = 0; i < doc.HeaderItems.size(); ++i) {
                if (doc.HeaderItems[i].Name == name)
                    doc.HeaderItems.SetValue(i, value);
            }
            doc.UpdateAllViews();
        };
        setItem("Customer", "Other");
        QCOMPARE(said.Count(), 1);
        // With 1.0 dB no fibre is over the budget any more, so the verdict turns from FAIL to PASS
        // and has to be said again.
        setItem("LossBudget", "1.0");
        QCOMPARE(said.Count(), 2);
        QCOMPARE(said.LastMessage(), QStringLiteral("Access Test. Result: PASS"));
    }

private:
    // The request the other reports are derived from: the two ends of one link, both directions, a
    // budget of 0.40 and a summary. Each caller gets a copy of its own to change. Being static it
    // needs no running application, so the data function can call it as well.
    static ReportRequest SampleRequest()
    {
        ReportRequest request;
        request.DataFile1 = QStringLiteral(TARNWELL_SAMPLES "/LINK01A.DAT");
        request.DataFile2 = QStringLiteral(TARNWELL_SAMPLES "/LINK01B.DAT");
        request.Bidirectional = true;
        request.KeepDataFiles = true;
        request.Title = QStringLiteral("Access Test");
        request.Customer = QStringLiteral("ACME");
        request.LossBudgetFlag = 1;
        request.LossBudget = QStringLiteral("0.40");
        request.Precision = 102;
        request.Summary = true;
        return request;
    }
    CQelwinView &OpenReport(const ReportRequest &request)
    {
        // The command takes no arguments: the request is left in the application for it, so it
        // must be set before the command is sent.
        Run->App.CurrentRequest = request;
        // QVERIFY contains a plain return, which does not compile in a function that returns a
        // reference. The lambda gives it a void function to return from.
        [&] { QVERIFY(Run->Frame().SendCommand(ID_OPEN_DATA_FILE)); }();
        return Run->Frame().ActiveChildFrame()->View();
    }
    CQelwinView &OpenSampleReport() { return OpenReport(SampleRequest()); }

    // Members are destroyed in reverse order, so even without cleanup() the application declared
    // below would go before the world it lives in.
    std::unique_ptr<AppWorld> World;
    std::unique_ptr<RunningApp> Run;
};

// Creates the QApplication that all tests of this program share and runs the private slots. The
// include after it brings in the moc code of a Q_OBJECT class that is declared in a source file.
QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
