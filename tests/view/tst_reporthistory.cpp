// Undo and Redo of report edits made through the real editors, with the
// report's modified flag after every step and the bytes a save writes.
#include "RecordingDocumentHost.h"
#include "ScratchFolder.h"
#include "TestFiles.h"
#include "doc/CQelwinDoc.h"
#include "res/CommandIds.h"
#include "view/CQelwinView.h"
#include "view/ReportHistory.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Fills the open editor as `typed` says and clicks OK: "1075=Link 8" types
// into control 1075, "1077" clicks control 1077.
void AnswerEditor(const QStringList &typed)
{
    QTimer::singleShot(0, [typed] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        for (const QString &step : typed) {
            const QString id = step.section(QLatin1Char('='), 0, 0);
            QWidget *control = dialog->findChild<QWidget *>(QStringLiteral("control") + id);
            QVERIFY2(control, qPrintable(id));
            if (auto *edit = qobject_cast<QLineEdit *>(control)) {
                edit->selectAll();
                QTest::keyClick(edit, Qt::Key_Delete);
                QTest::keyClicks(edit, step.section(QLatin1Char('='), 1));
            } else {
                qobject_cast<QAbstractButton *>(control)->click();
            }
        }
        dialog->findChild<QPushButton *>(QStringLiteral("control1"))->click();
    });
}

QByteArray ValueOf(const CQelwinDoc &doc, const QByteArray &name)
{
    for (const HeaderItem &item : doc.HeaderItems) {
        if (item.Name == name)
            return item.Value;
    }
    return "(none)";
}

// A report file written by the program from UNI.DAT, opened again in its
// window: the state a technician edits.
struct OpenedReport
{
    ScratchFolder Scratch;
    RecordingDocumentHost Host;
    QString Original;
    std::unique_ptr<CQelwinDoc> Doc;
    std::unique_ptr<CQelwinView> View;

    OpenedReport()
    {
        Host.Req.DataFile1 = TestFiles::Fixture(QStringLiteral("UNI.DAT"));
        Host.Req.KeepDataFiles = true;
        Host.Req.Title = QStringLiteral("Link 7");
        Host.Req.Precision = 101;
        Host.Req.LossBudgetFlag = 1;
        Host.Req.LossBudget = QStringLiteral("2.0");
        Host.Req.Summary = false;
        Original = Scratch.filePath(QStringLiteral("LINK7.LLR"));
        QString error;
        CQelwinDoc built(Host);
        if (built.BuildReport(false, false) != CQelwinDoc::BuildStatus::Built || !built.Save(Original, error))
            qFatal("fixture report not written: %s", qPrintable(error));
        Doc = std::make_unique<CQelwinDoc>(Host);
        if (!Doc->Load(Original, error))
            qFatal("fixture report not read: %s", qPrintable(error));
        View = std::make_unique<CQelwinView>(*Doc);
        View->show();
    }
    ReportHistory &History() { return ReportHistory::Of(*Doc); }
    void Edit(int command, const QStringList &typed)
    {
        AnswerEditor(typed);
        QVERIFY(View->OnCommand(command));
    }
    QByteArray SavedBytes(const QString &name)
    {
        const QString path = Scratch.filePath(name);
        QString error;
        if (!Doc->Save(path, error))
            qFatal("%s", qPrintable(error));
        return TestFiles::ReadAll(path);
    }
};

} // namespace

class TestReportHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each kind of edit is one step, named after its editor; undo brings
    // the opened report back, unmodified, and redo the edit, modified.
    void eachEditUndoesAndRedoes_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QString>("step");
        QTest::newRow("header line") << int(ID_EDIT_HEADER) << QStringList{"1019=Route", "1020=North duct"}
                                     << QByteArray("Route") << QByteArray("(none)") << QByteArray("North duct")
                                     << QStringLiteral("Title and Header");
        QTest::newRow("title") << int(ID_EDIT_HEADER) << QStringList{"1075=Link 8"} << QByteArray("Title")
                               << QByteArray("Link 7") << QByteArray("Link 8") << QStringLiteral("Title and Header");
        QTest::newRow("precision") << int(ID_REPORT_TABLE) << QStringList{"1077"} << QByteArray("Precision")
                                   << QByteArray("101") << QByteArray("102") << QStringLiteral("Report Table");
        QTest::newRow("budget") << int(ID_REPORT_TABLE) << QStringList{"1051=3.5"} << QByteArray("LossBudget")
                                << QByteArray("2.0") << QByteArray("3.5") << QStringLiteral("Report Table");
        QTest::newRow("budget off") << int(ID_REPORT_TABLE) << QStringList{"1080"} << QByteArray("LossBudgetFlag")
                                    << QByteArray("1") << QByteArray("0") << QStringLiteral("Report Table");
        QTest::newRow("summary on") << int(ID_REPORT_TABLE) << QStringList{"1091"} << QByteArray("Summary")
                                    << QByteArray("0") << QByteArray("1") << QStringLiteral("Report Table");
    }
    void eachEditUndoesAndRedoes()
    {
        QFETCH(int, command);
        QFETCH(QStringList, typed);
        QFETCH(QByteArray, item);
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(QString, step);
        OpenedReport report;
        CQelwinDoc &doc = *report.Doc;
        const HeaderItemList opened = doc.HeaderItems;
        QVERIFY(!doc.IsModified());
        QVERIFY(!report.History().canUndo());
        QCOMPARE(ValueOf(doc, item), before);

        report.Edit(command, typed);
        QCOMPARE(ValueOf(doc, item), after);
        const HeaderItemList edited = doc.HeaderItems;
        QVERIFY(doc.IsModified());
        QCOMPARE(report.History().undoText(), step);
        QVERIFY(!report.History().canRedo());

        QSignalSpy changed(&doc, &CQelwinDoc::contentChanged);
        report.History().undo();
        QCOMPARE(doc.HeaderItems, opened);
        QVERIFY(!doc.IsModified());
        QCOMPARE(report.History().redoText(), step);
        QCOMPARE(changed.size(), 1); // the windows redraw
        // The next pass draws the report as opened.
        report.View->viewport()->grab();
        QCOMPARE(doc.Title, QByteArray("Link 7"));
        QCOMPARE(doc.Precision, 101);

        report.History().redo();
        QCOMPARE(doc.HeaderItems, edited);
        QVERIFY(doc.IsModified());
        QCOMPARE(changed.size(), 2);
    }

    // Cancel makes no step.
    void cancelMakesNoStep()
    {
        OpenedReport report;
        for (int command : {int(ID_EDIT_HEADER), int(ID_REPORT_TABLE)}) {
            QTimer::singleShot(0, [] {
                auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                dialog->findChild<QPushButton *>(QStringLiteral("control2"))->click();
            });
            QVERIFY(report.View->OnCommand(command));
        }
        QVERIFY(!report.History().canUndo());
        QVERIFY(!report.Doc->IsModified());
    }

    // The modified flag follows the history across a save: edit, save, edit,
    // undo is the saved report; undo past the save is modified again; redo
    // comes back to the saved state; a new edit after undo clears redo.
    void modifiedFollowsTheSavedState()
    {
        OpenedReport report;
        CQelwinDoc &doc = *report.Doc;
        ReportHistory &history = report.History();
        const QByteArray original = TestFiles::ReadAll(report.Original);

        report.Edit(ID_EDIT_HEADER, {"1075=Link 8"});
        const QByteArray saved = report.SavedBytes(QStringLiteral("SAVED.LLR"));
        QVERIFY(!doc.IsModified());
        QVERIFY(history.isClean());
        QVERIFY(saved != original);

        report.Edit(ID_REPORT_TABLE, {"1077"});
        QVERIFY(doc.IsModified());
        history.undo();
        QVERIFY2(!doc.IsModified(), "undone back to the saved state");
        QCOMPARE(ValueOf(doc, "Title"), QByteArray("Link 8"));
        history.undo();
        QVERIFY2(doc.IsModified(), "undone past the saved state");
        QCOMPARE(ValueOf(doc, "Title"), QByteArray("Link 7"));
        // Back at the opened report: a save writes the original bytes.
        QCOMPARE(report.SavedBytes(QStringLiteral("UNDONE.LLR")), original);
        QVERIFY(!doc.IsModified());

        history.redo();
        QVERIFY(doc.IsModified());
        QCOMPARE(report.SavedBytes(QStringLiteral("REDONE.LLR")), saved);
        history.redo();
        QCOMPARE(ValueOf(doc, "Precision"), QByteArray("102"));
        QVERIFY(doc.IsModified());

        history.undo();
        history.undo();
        QVERIFY(history.canRedo());
        report.Edit(ID_REPORT_TABLE, {"1051=4.0"});
        QVERIFY2(!history.canRedo(), "a new edit clears what could be redone");
        QCOMPARE(history.undoText(), QStringLiteral("Report Table"));
        QVERIFY(doc.IsModified());
        // The last save (titled Link 8) went with the cleared steps: no
        // state left in the history is the saved one.
        history.undo();
        QCOMPARE(ValueOf(doc, "LossBudget"), QByteArray("2.0"));
        QVERIFY(doc.IsModified());
        QVERIFY(!history.isClean());
    }

    // OK without a change is a step too: the report is marked modified, as
    // it always was, and undoing it leaves the report unmodified.
    void okWithoutChangeIsAStep()
    {
        OpenedReport report;
        const HeaderItemList opened = report.Doc->HeaderItems;
        report.Edit(ID_REPORT_TABLE, {});
        QVERIFY(report.Doc->IsModified());
        QCOMPARE(report.Doc->HeaderItems, opened);
        report.History().undo();
        QVERIFY(!report.Doc->IsModified());
    }

    // A report just built was never saved: undoing every edit leaves it
    // modified, and it is unmodified only once saved.
    void builtReportStaysModifiedAtItsStart_data()
    {
        QTest::addColumn<bool>("windowFirst");
        QTest::newRow("window before the build") << true; // as the app opens a data file
        QTest::newRow("history after the build") << false;
    }
    void builtReportStaysModifiedAtItsStart()
    {
        QFETCH(bool, windowFirst);
        ScratchFolder scratch;
        RecordingDocumentHost host;
        host.Req.DataFile1 = TestFiles::Fixture(QStringLiteral("UNI.DAT"));
        host.Req.KeepDataFiles = true;
        CQelwinDoc doc(host);
        std::unique_ptr<CQelwinView> view;
        if (windowFirst) {
            view = std::make_unique<CQelwinView>(doc);
            QVERIFY(!ReportHistory::Of(doc).canUndo());
        }
        QCOMPARE(doc.BuildReport(false, false), CQelwinDoc::BuildStatus::Built);
        if (!view)
            view = std::make_unique<CQelwinView>(doc);
        QVERIFY(doc.IsModified());
        AnswerEditor({"1075=Riser"});
        QVERIFY(view->OnCommand(ID_EDIT_HEADER));
        ReportHistory &history = ReportHistory::Of(doc);
        history.undo();
        QVERIFY2(doc.IsModified(), "a built report is unsaved at its start");
        history.redo();
        QString error;
        QVERIFY(doc.Save(scratch.filePath(QStringLiteral("R.LLR")), error));
        QVERIFY(!doc.IsModified());
        history.undo();
        QVERIFY(doc.IsModified());
        history.redo();
        QVERIFY(!doc.IsModified());
    }

    // Two windows of one report share one history.
    void windowsShareTheHistory()
    {
        OpenedReport report;
        CQelwinView second(*report.Doc);
        AnswerEditor({"1075=Link 9"});
        QVERIFY(second.OnCommand(ID_EDIT_HEADER));
        QCOMPARE(&ReportHistory::Of(*report.Doc), &report.History());
        QVERIFY(report.History().canUndo());
    }
};

QTEST_MAIN(TestReportHistory)
#include "tst_reporthistory.moc"
