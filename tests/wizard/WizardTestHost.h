#pragma once

// The wizard's host in the tests: a real report request built into a real
// CQelwinDoc at Open Data File, the real handheld link over pseudo-terminals
// to simulated units, real files in a scratch folder. Message boxes and the
// data file prompt are answered by the test (the prompt's own dialog is
// driven in tst_wizardpages).

#include "wizard/ReportWizard.h"
#include "wizard/WizardHost.h"
#include "wizard/WizardPage.h"
#include "wizard/WizardSheet.h"

#include "doc/CQelwinDoc.h"
#include "doc/DocumentHost.h"
#include "link/HandheldState.h"
#include "link/LinkHost.h"
#include "link/LinkOperations.h"
#include "res/CommandIds.h"

#include "PtyUnit.h"
#include "QelUnit.h"

#include <QAbstractButton>
#include <algorithm>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// A simulated unit on a pseudo-terminal, serving from its own storage folder.
class SimulatedUnit
{
public:
    // `model` and `configId`, when given, are what the unit answers to
    // "show cfgmodel" and "show cfgid".
    explicit SimulatedUnit(const QMap<QString, QByteArray> &files, const QByteArray &model = {},
                           const QByteArray &configId = {}, int rate = 4800)
    {
        for (auto it = files.begin(); it != files.end(); ++it) {
            QFile file(Storage.filePath(it.key()));
            if (!file.open(QIODevice::WriteOnly))
                qFatal("cannot write the unit's file");
            file.write(it.value());
        }
        Unit = std::make_unique<QelUnit>(Storage.path(), rate);
        if (!model.isEmpty())
            Unit->SetModel(model);
        if (!configId.isEmpty())
            Unit->Execute("set cfgid " + configId);
        Unit->ClearLog();
        Pty = std::make_unique<PtyUnit>(*Unit);
        if (!Pty->Open())
            qFatal("cannot open a pseudo-terminal");
        Pty->Start();
    }
    ~SimulatedUnit() { Pty->Stop(); }

    QString Device() const { return Pty->DevicePath(); }
    QelUnit &Logic() { return *Unit; }
    QString StoredFile(const QString &name) const { return Storage.filePath(name); }

private:
    QTemporaryDir Storage;
    std::unique_ptr<QelUnit> Unit;
    std::unique_ptr<PtyUnit> Pty;
};

class WizardTestHost : public WizardHost, public DocumentHost, public LinkHost
{
public:
    WizardTestHost()
    {
        QDir(Scratch.path()).mkpath(QStringLiteral("TempA"));
        QDir(Scratch.path()).mkpath(QStringLiteral("TempB"));
        Link.PortName = QStringLiteral("/nonexistent/COM1");
    }

    // WizardHost
    ReportRequest &Request() override { return Req; }
    HandheldState &Handheld() override { return Link; }
    WizardSettings Settings() const override { return Prefs; }
    void IssueCommand(int id) override
    {
        Commands.append(id);
        if (id >= ID_COM1 && id <= ID_COM4)
            Prefs.ComPort = id - ID_COM1;
    }
    bool CreateReport() override
    {
        Commands.append(ID_OPEN_DATA_FILE);
        Doc = std::make_unique<CQelwinDoc>(*this);
        Status = Doc->BuildReport(Req.OddEvenFiles, Req.Bidirectional);
        return Status == CQelwinDoc::BuildStatus::Built;
    }
    bool ListHandheldFiles(QWidget *owner, int kind) override
    {
        Owners.append(owner);
        Link.PortName = PortOf(Prefs.ComPort);
        ++Listings;
        return ::ListHandheldFiles(Link, *this, kind);
    }
    bool DownloadToTempFolder(QWidget *owner, int folder) override
    {
        Owners.append(owner);
        Link.PortName = PortOf(Prefs.ComPort);
        ++Downloads;
        return ::DownloadToTempFolder(Link, *this, TempFolderPath(folder));
    }
    QString TempFolderPath(int folder) const override
    {
        return Scratch.filePath(folder == TempFolderB ? QStringLiteral("TempB/") : QStringLiteral("TempA/"));
    }
    void ShowWarning(QWidget *, const QString &text) override { Warnings.append(text); }
    void ShowMessage(QWidget *, const QString &caption, const QString &text) override
    {
        Warnings.append(caption + QLatin1String(": ") + text);
    }
    bool AskYesNo(QWidget *, const QString &text) override
    {
        Questions.append(text);
        return YesAnswer;
    }
    bool PromptDataFile(QWidget *, QString &path) override
    {
        if (PromptAnswers.isEmpty() || PromptAnswers.first().isEmpty()) {
            if (!PromptAnswers.isEmpty())
                PromptAnswers.removeFirst();
            return false;
        }
        path = PromptAnswers.takeFirst();
        return true;
    }

    // DocumentHost
    const ReportRequest &Request() const override { return Req; }
    void ShowMessage(const QString &text) override { Warnings.append(text); }
    void ReportOpened() override { ++OpenReports; }
    void ReportClosed(bool wasCounted) override { OpenReports -= wasCounted ? 1 : 0; }

    // LinkHost
    void OpenStatus(bool) override {}
    void ShowStatus(const QString &text) override { StatusLines.append(text); }
    void CloseStatus() override {}
    void ShowMessage(MessageKind, const QString &text) override { Warnings.append(text); }
    void PumpMessages() override
    {
        QCoreApplication::processEvents();
        if (DuringLink)
            std::exchange(DuringLink, nullptr)();
        if (PumpWatch && PumpWatch())
            PumpWatch = nullptr;
    }
    bool CancelOnHeldFailure() const override { return true; }

    QString PortOf(int comPort) const { return UnitPorts.value(comPort, QStringLiteral("/nonexistent/COM")); }

    ReportRequest Req;
    HandheldState Link;
    WizardSettings Prefs;
    QList<int> Commands;
    QStringList Warnings;
    QStringList StatusLines;
    QStringList PromptAnswers; // the paths the prompt gives, "" for Cancel
    QStringList Questions;     // the Yes/No questions asked
    bool YesAnswer = false;    // their answer
    QStringList UnitPorts;     // the device behind COM1, COM2, ...
    std::function<void()> DuringLink; // run once while a link operation pumps events
    std::function<bool()> PumpWatch;  // run at every pump until it returns true
    QList<QWidget *> Owners;          // the owner each link operation was given
    WizardAnswers LastAnswers;
    std::unique_ptr<CQelwinDoc> Doc;
    CQelwinDoc::BuildStatus Status = CQelwinDoc::BuildStatus::FileError;
    int OpenReports = 0;
    int Listings = 0;
    int Downloads = 0;
    QTemporaryDir Scratch;
};

// Drives the wizard's real widgets as a user would.
class WizardDriver
{
public:
    // `answers`, when given, is the run's record (for History).
    explicit WizardDriver(WizardSheet &sheet, WizardAnswers *answers = nullptr) : Sheet(sheet), Answers(answers) {}

    QList<int> History() const { return Answers ? Answers->PageHistory.Entries() : QList<int>{}; }

    int Id() const { return Sheet.CurrentId(); }
    WizardPage &Page() const { return *Sheet.CurrentPage(); }
    template <class T> T *Control(int id) const
    {
        T *control = Page().Control<T>(id);
        if (!control)
            qFatal("page %d has no control %d", Id(), id);
        return control;
    }

    void Next() { QTest::mouseClick(Sheet.NextButton(), Qt::LeftButton); }
    void Back() { QTest::mouseClick(Sheet.BackButton(), Qt::LeftButton); }
    void Finish() { QTest::mouseClick(Sheet.FinishButton(), Qt::LeftButton); }
    void Cancel() { QTest::mouseClick(Sheet.CancelButton(), Qt::LeftButton); }
    void Click(int id) { Control<QAbstractButton>(id)->click(); }
    void Type(int id, const QString &text)
    {
        QLineEdit *edit = Control<QLineEdit>(id);
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Delete);
        } else if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0x7f; })) {
            // Key clicks are ASCII only: the rest arrives as a typed string,
            // as an input method gives it.
            QInputMethodEvent typed;
            typed.setCommitString(text);
            QCoreApplication::sendEvent(edit, &typed);
        } else {
            QTest::keyClicks(edit, text);
        }
    }
    QString Text(int id) const { return Control<QLineEdit>(id)->text(); }
    // Clicks the named entry of a list box; false when it is not listed.
    bool Pick(int listId, const QString &name)
    {
        QListWidget *list = Control<QListWidget>(listId);
        const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
        if (found.isEmpty())
            return false;
        list->scrollToItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
        return true;
    }
    QStringList Entries(int listId) const
    {
        QStringList names;
        const QListWidget *list = Control<QListWidget>(listId);
        for (int i = 0; i < list->count(); ++i)
            names.append(list->item(i)->text());
        return names;
    }
    // Which of Back, Next and Finish are enabled, as "BNF" with '-' for off.
    QString Buttons() const
    {
        return QString(Sheet.BackButton()->isEnabled() ? QLatin1Char('B') : QLatin1Char('-'))
            + (Sheet.NextButton()->isEnabled() ? QLatin1Char('N') : QLatin1Char('-'))
            + (Sheet.FinishButton()->isEnabled() ? QLatin1Char('F') : QLatin1Char('-'));
    }

    // The five set-up pages with the given answers; ends on the page the data
    // location page chose.
    void SetUp(int connector, int method, int location, int fibres = 0)
    {
        Next(); // welcome
        Click(connector == 1 ? 1047 : connector == 2 ? 1048 : 1049);
        if (connector == 3 && fibres > 0)
            SetComboText(QString::number(fibres));
        Next();
        Next(); // fibre type: the default
        Click(method == 1 ? 1048 : 1047);
        Next();
        Click(location == 2 ? 1047 : location == 3 ? 1048 : 1049);
        Next();
    }
    void SetComboText(const QString &text)
    {
        auto *combo = Control<QComboBox>(1050);
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
        if (!text.isEmpty())
            QTest::keyClicks(combo->lineEdit(), text);
    }

    WizardSheet &Sheet;
    WizardAnswers *Answers;
};

// Runs the wizard as the Start Wizard command does (from empty slots and
// lists, modally) and drives it with `steps`; a wizard the steps leave open
// is cancelled. The run's answers are kept in host.LastAnswers.
inline void RunWizard(WizardTestHost &host, const std::function<void(WizardDriver &)> &steps)
{
    PrepareReportWizardRun(host);
    ReportWizard wizard(host, nullptr);
    QTimer::singleShot(0, [&] {
        QCOMPARE(QApplication::activeModalWidget(), &wizard.Sheet());
        // Focus and keys reach only the active window.
        wizard.Sheet().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&wizard.Sheet()));
        WizardDriver driver(wizard.Sheet(), &wizard.Answers());
        steps(driver);
        if (wizard.Sheet().isVisible())
            wizard.Sheet().reject();
    });
    wizard.Run();
    host.LastAnswers = wizard.Answers();
}

inline void TestFilesWrite(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

inline QList<QByteArray> RowTexts(const CQelwinDoc &doc)
{
    QList<QByteArray> rows;
    for (const QByteArrayView line : doc.ReportLines)
        rows.append(line.toByteArray());
    return rows;
}

inline QByteArray HeaderValue(const CQelwinDoc &doc, const QByteArray &name)
{
    for (const HeaderItem &item : doc.HeaderItems) {
        if (item.Name == name)
            return item.Value;
    }
    return "<missing>";
}
