// Every dialog and every wizard page, opened offscreen with the desktop's
// usual font and with the larger font a 120 dpi screen gives it: no static
// text, push button, radio button, check box, group box title or read-only
// field is smaller than its text, and no control sticks out of its parent.
// The measures are the style's own text areas against the font's metrics,
// so any later layout that clips a text fails here, naming the window and
// the control.
#include "AppFixture.h"

#include "app/AboutDialog.h"
#include "app/AppWizardHost.h"
#include "app/BatchPrintDialog.h"
#include "app/PortDevicesDialog.h"
#include "app/WelcomeDialog.h"
#include "link/ui/ConfigFileDialog.h"
#include "link/ui/EraseFilesDialog.h"
#include "link/ui/FileExistsDialog.h"
#include "link/ui/LinkStatusDialog.h"
#include "link/ui/LoadSaveFilesDialog.h"
#include "view/HeaderEditorDialog.h"
#include "view/PreferencesDialog.h"
#include "view/PrintStatusDialog.h"
#include "view/TableSettingsDialog.h"
#include "wizard/ReportWizard.h"
#include "wizard/WizardIds.h"
#include "wizard/WizardPage.h"
#include "wizard/WizardSheet.h"
#include "link/HandheldState.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>

namespace {

// Measures the texts of live widgets and collects one line for each that does not fit. A test sets
// the application font first, then builds its windows; Clipped walks the children of a window,
// TextProblem picks the measure for the kind of control, and TooSmall compares the sizes. An empty
// string means "no problem" all the way up. The lines are gathered in a list that is checked once
// at the end, so a single run names every clipped text rather than stopping at the first.
QString Describe(const QWidget &control, const QString &text)
{
    const QString name = control.objectName().isEmpty() ? QString() : QStringLiteral(" %1").arg(control.objectName());
    // The three parts go into one arg call, so a control's text that itself contains something
    // like "%1" is not taken for a placeholder.
    return QStringLiteral("%1%2 \"%3\"").arg(QString::fromLatin1(control.metaObject()->className()), name, text);
}

// An exact fit passes. A need of 120 x 16 in a room of 118 x 20 fails on the width alone and gives
// "needs 120 x 16, has 118 x 20".
QString TooSmall(const QSize &need, const QRect &room)
{
    if (need.width() <= room.width() && need.height() <= room.height())
        return {};
    return QStringLiteral("needs %1 x %2, has %3 x %4")
        .arg(need.width()).arg(need.height()).arg(room.width()).arg(room.height());
}

// Rebuilds by hand the option a button passes to its style, because the widgets' own
// initStyleOption is protected.
QStyleOptionButton ButtonOption(const QAbstractButton &button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.rect = button.rect();
    // A style may reserve space around default and auto-default buttons, which leaves less room
    // for the text, so both states have to be passed on.
    if (const auto *push = qobject_cast<const QPushButton *>(&button)) {
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
    }
    return option;
}

// What is wrong with how `control` shows its text; "" when nothing is.
QString TextProblem(const QWidget &control, QString &text)
{
    // Taken from the control and not from the application, so a control with a font of its own is
    // measured in that font.
    const QFontMetrics metrics = control.fontMetrics();
    const QStyle *style = control.style();
    if (const auto *label = qobject_cast<const QLabel *>(&control)) {
        text = label->text();
        if (text.isEmpty())
            return {};
        // contentsRect already leaves out the frame and the contents margins, but not the label's
        // separate margin, which is taken off here on all four sides.
        const QRect room = label->contentsRect().marginsRemoved(QMargins(label->margin(), label->margin(),
                                                                           label->margin(), label->margin()));
        // With word wrap the text is broken at the width of the room and grows downwards, so a
        // long sentence fails on its height; without it the text stays on its lines and fails on
        // its width.
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        return TooSmall(metrics.boundingRect(room, flags, text).size(), room);
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(&control)) {
        text = button->text();
        if (text.isEmpty())
            return {};
        const QStyleOptionButton option = ButtonOption(*button);
        // The radio button and check box areas leave out the indicator, so only the space beside
        // it counts. Any other button is measured as a push button.
        const QStyle::SubElement element = qobject_cast<const QRadioButton *>(button) ? QStyle::SE_RadioButtonContents
            : qobject_cast<const QCheckBox *>(button)                                 ? QStyle::SE_CheckBoxContents
                                                                                      : QStyle::SE_PushButtonContents;
        // Qt::TextShowMnemonic leaves the marker out of the width: "&Open" is measured as "Open".
        return TooSmall(metrics.size(Qt::TextShowMnemonic, text), style->subElementRect(element, &option, button));
    }
    if (const auto *group = qobject_cast<const QGroupBox *>(&control)) {
        text = group->title();
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = text;
        option.rect = group->rect();
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        option.textAlignment = group->alignment();
        // The style places the title from the text, font and alignment given above. The title is
        // judged by whether that rectangle stays inside the box, not by TooSmall.
        const QRect label = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        return group->rect().contains(label) ? QString() : QStringLiteral("title reaches past the frame");
    }
    // An editable field can be scrolled by its user, so only read-only ones are measured; the
    // others fall through to the end with an empty text.
    if (const auto *field = qobject_cast<const QLineEdit *>(&control); field && field->isReadOnly()) {
        text = field->text();
        const int frame = field->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field) : 0;
        // Beyond the frame, one more pixel is taken off at the left and right. With a frame of 2
        // and no text margins, a field of 100 x 24 leaves 94 x 20 for its text.
        const QRect room = field->rect().marginsRemoved(field->textMargins()).adjusted(frame + 1, frame, -frame - 1, -frame);
        return TooSmall(metrics.size(0, text), room);
    }
    // Other kinds of widget leave the text empty, and Clipped then skips the parent check for them
    // as well.
    return {};
}

// Every control of `window` that cannot show its text or leaves its parent.
QStringList Clipped(const QWidget &window)
{
    QStringList problems;
    for (const QWidget *control : window.findChildren<QWidget *>()) {
        // isVisibleTo asks whether the control would show if the window did, which drops hidden
        // controls and wizard pages that are not current. Child windows are also found by
        // findChildren, but they are placed in screen coordinates and not inside a parent.
        if (!control->isVisibleTo(&window) || control->isWindow())
            continue;
        QString text;
        QString problem = TextProblem(*control, text);
        // Runs only when the text itself fits, so a control is reported once at most. geometry is
        // in the parent's coordinates, which is why it is compared with the parent's rect.
        if (problem.isEmpty() && !text.isEmpty() && !control->parentWidget()->rect().contains(control->geometry()))
            problem = QStringLiteral("sticks out of its parent");
        if (!problem.isEmpty())
            problems << QStringLiteral("%1: %2: %3").arg(window.windowTitle(), Describe(*control, text), problem);
    }
    return problems;
}

// Shows `window` as the user would see it and checks it.
QStringList ShownClipped(QWidget &window)
{
    // Showing the window and handling the pending events lets the style and the layouts settle;
    // measured earlier, the controls could still have provisional sizes.
    window.show();
    QCoreApplication::processEvents();
    QStringList problems = Clipped(window);
    window.hide();
    return problems;
}

const QList<QByteArray> UnitFiles{"LINK01A.DAT", "LINK01B.DAT", "RISER24.DAT", "TRUNKODD.DAT", "TRUNKEVN.DAT"};

} // namespace

class TestTextFit : public QObject
{
    Q_OBJECT

    QFont DesktopFont;

private Q_SLOTS:
    // Taken before any test changes the application font. Both tests scale from this copy, so the
    // factor of one row never builds on that of another.
    void initTestCase() { DesktopFont = QApplication::font(); }
    // Qt Test calls this after each data row, also after a failed one, so the enlarged font does
    // not reach the next row.
    void cleanup() { QApplication::setFont(DesktopFont); }

    void everyDialogShowsItsTexts_data();
    void everyDialogShowsItsTexts();
    // Shares the rows of the dialog test, so a scale added there is tried on the wizard pages too.
    void everyWizardPageShowsItsTexts_data() { everyDialogShowsItsTexts_data(); }
    void everyWizardPageShowsItsTexts();
};

void TestTextFit::everyDialogShowsItsTexts_data()
{
    // The desktop font is given in points; a 120 dpi screen draws it a
    // quarter larger in pixels.
    QTest::addColumn<qreal>("scale");
    QTest::newRow("96 dpi") << 1.0;
    // 120 / 96 = 1.25, so a desktop font of 10 points is tried at 12.5.
    QTest::newRow("120 dpi") << 1.25;
}

void TestTextFit::everyDialogShowsItsTexts()
{
    QFETCH(qreal, scale);
    QFont font = DesktopFont;
    // Needs a font whose size is set in points: for one set in pixels pointSizeF returns -1, and
    // the product would be no valid size.
    font.setPointSizeF(DesktopFont.pointSizeF() * scale);
    // Has to come before the first window is built, so that the layouts are made with the scaled
    // font from the start.
    QApplication::setFont(font);
    AppWorld world;
    ScriptedPrompts prompts;
    QStringList problems;

    {
        // The callback does nothing, since the dialog is only looked at and nothing in it is
        // chosen.
        WelcomeDialog welcome([](int) {});
        problems << ShownClipped(welcome);
        AboutDialog about;
        problems << ShownClipped(about);
        PreferencesDialog preferences({QStringLiteral("Tarnwell 2.0 Report"), 101, 1, QStringLiteral("2.0"),
                                       QStringLiteral("Operator"), QStringLiteral("Customer")});
        problems << ShownClipped(preferences);
        HeaderEditorDialog header("Link 01 Backbone",
                                  {{"Report created", "Tuesday, December 15, 2026"}, {"Operator", "K. Lindqvist"},
                                   {"Title", "Link 01 Backbone"}});
        problems << ShownClipped(header);
        TableSettingsDialog table("101", "1", "2.0");
        problems << ShownClipped(table);
        // Declared ahead of the dialog that is given it, so the list outlives the dialog.
        QStringList printList;
        BatchPrintDialog batch(printList, prompts);
        problems << ShownClipped(batch);
        PortDevicesDialog ports;
        problems << ShownClipped(ports);
        PrintStatusDialog printing(QStringLiteral("LINK01.LLR"), QStringLiteral("Office Laser"), QStringLiteral("ipp"));
        problems << ShownClipped(printing);
    }
    {
        // This dialog is kept for several texts and is measured after each of them, because a
        // later, shorter line could hide that an earlier one was clipped.
        LinkStatusDialog status(nullptr);
        for (const QString &line : {QStringLiteral("Waiting for response..."), QStringLiteral("Receiving: TRUNKODD.DAT"),
                                    QStringLiteral("Receiving: TRUNKODD.DAT (4095 of 4096 bytes, 99%, 30 bytes/s, 2 min 16 s left)"),
                                    QStringLiteral("Initialize Failed."), QStringLiteral("Fail to Communicate..."),
                                    QStringLiteral("Unit configured: id 9999999999999999999, 999 lines (999 UNKNOWN).")}) {
            status.ShowStatus(line);
            // No events are handled between setting a line and measuring it, so the dialog's sizes
            // must already be right when ShowStatus returns.
            problems << Clipped(status);
        }
        status.ShowDetail(QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0: "
                                         "Permission denied (the user must be in the \"dialout\" group)"));
        problems << Clipped(status);
        // A failure's reason, with where the part received is kept, held
        // under "OK".
        status.ShowStatus(QStringLiteral("Port Disconnected."));
        status.ShowDetail(QStringLiteral("No answer from the unit for 2.5 s while it sent RISER24.DAT (200 bytes so far): "
                                         "it was disconnected or switched off, or it answers too slowly (a unit may "
                                         "pause for 2.0 s at most).\nThe part received is kept as "
                                         "/home/technician/Documents/My Tarnwell Files/Tarnwell Data Files/RISER24.DAT.partial."));
        // Measured again in the held state while the longest detail text is still set, which puts
        // the most into the dialog at once.
        status.SetHeld(true);
        problems << Clipped(status);
        LoadSaveFilesDialog load(UnitFiles, world.Home.filePath(QStringLiteral("Tarnwell Data Files")), nullptr);
        problems << ShownClipped(load);
        FileExistsDialog exists(QStringLiteral("LINK01A.DAT"), nullptr);
        problems << ShownClipped(exists);
        EraseFilesDialog erase(UnitFiles, nullptr);
        problems << ShownClipped(erase);
        ConfigFileDialog config(QString(), "17", nullptr);
        problems << ShownClipped(config);
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestTextFit::everyWizardPageShowsItsTexts()
{
    QFETCH(qreal, scale);
    QFont font = DesktopFont;
    font.setPointSizeF(DesktopFont.pointSizeF() * scale);
    QApplication::setFont(font);
    AppWorld world;
    RunningApp run;
    QVERIFY(run.Start());
    // The host refers to the running application and its frame, and the wizard to the host.
    // Declared in this order, they are destroyed in reverse, the wizard first.
    AppWizardHost host(run.App, run.Frame());
    ReportWizard wizard(host, &run.Frame());
    WizardSheet &sheet = wizard.Sheet();
    // Texts as long as a technician's own: the unit's files in the lists,
    // two location names of a real site (typed on the test method page).
    HandheldState &unit = run.Frame().Handheld();
    // Filled before the sheet is shown, so the pages that list the unit's files have names to
    // display when they come up.
    unit.AllFileList = UnitFiles;
    unit.OddFileList = {"TRUNKODD.DAT", "CAMPUS6A.DAT"};
    unit.EvenFileList = {"TRUNKEVN.DAT", "CAMPUS6B.DAT"};

    QStringList problems;
    sheet.show();
    // The pages are named one by one and opened directly, without going through Next. A new page
    // is measured only once its id is added here.
    for (int id : {PageWelcome, PageConnector, PageFiberType, PageTestMethod, PageDataLocation, PagePortFirst,
                   PagePortSecond, PageUnitFileA, PageUnitFileB, PageDiskFileA, PageDiskFileB, PageUnitOddEvenA,
                   PageUnitOddEvenB, PageDiskOddEvenA, PageDiskOddEvenB, PageBudget, PageFinish}) {
        sheet.ShowPage(id);
        // The names are set after this page has come up and stay in the answers, so the pages
        // later in the list are shown with them too.
        if (id == PageTestMethod) {
            wizard.Answers().LocationA = QStringLiteral("Building A Comms Room");
            wizard.Answers().LocationB = QStringLiteral("Harbour Depot Basement");
        }
        QCoreApplication::processEvents();
        // The page id is put in front because the window title alone might not tell which page a
        // problem belongs to.
        for (const QString &problem : Clipped(sheet))
            problems << QStringLiteral("page %1: %2").arg(id).arg(problem);
    }
    sheet.hide();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestTextFit)
#include "tst_textfit.moc"
