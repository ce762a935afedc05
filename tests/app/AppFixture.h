#pragma once

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CTarnwellApp.h"
#include "app/DocumentManager.h"
#include "app/Prompts.h"

#include <QApplication>
#include <QMdiArea>
#include <QQueue>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

// Answers the application's questions from a script and records what was
// asked, so a test can drive a whole command without a person.
class ScriptedPrompts : public Prompts
{
public:
    QQueue<QMessageBox::StandardButton> Answers; // for message boxes with a choice
    QQueue<QString> Files;                       // for open and save prompts ("" cancels)
    QStringList Asked;                           // message texts and prompt titles, in order
    QStringList Filters;                         // the file prompts' filters, in order
    QStringList OpenFolders;                     // the folder each open prompt starts in
    QStringList Proposed;                        // the save prompts' proposed paths, in order
    QList<QWidget *> MessageOwners;              // the windows message boxes were shown over

    QMessageBox::StandardButton Message(QWidget *owner, const QString &text, QMessageBox::Icon,
                                        QMessageBox::StandardButtons buttons) override
    {
        Asked << text;
        MessageOwners << owner;
        if (buttons == QMessageBox::Ok)
            return QMessageBox::Ok;
        if (Answers.isEmpty())
            qFatal("unexpected question: %s", qPrintable(text));
        return Answers.dequeue();
    }
    // A question whose default is No: answered from the script when it has
    // an answer, otherwise shown for real, for the test to answer the box.
    bool Confirm(QWidget *parent, const QString &text, QMessageBox::Icon icon) override
    {
        Asked << text;
        if (Answers.isEmpty())
            return Prompts::Confirm(parent, text, icon);
        return Answers.dequeue() == QMessageBox::Yes;
    }
    // One entry per prompt: "" cancels, several files are joined by new lines.
    QStringList OpenFileNames(QWidget *, const QString &title, const QString &filter, const QString &folder) override
    {
        Asked << title;
        Filters << filter;
        OpenFolders << folder;
        if (Files.isEmpty())
            qFatal("unexpected open prompt");
        return Files.dequeue().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QString SaveFileName(QWidget *, const QString &title, const QString &filter, const QString &proposed) override
    {
        Asked << title;
        Filters << filter;
        Proposed << proposed;
        if (Files.isEmpty())
            qFatal("unexpected save prompt");
        return Files.dequeue();
    }
};

// A clean world per test: its own settings folder, home (for the documents
// folder) and scratch folder.
class AppWorld
{
public:
    AppWorld()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Config.path());
        qputenv("HOME", Home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", Config.path().toLocal8Bit());
        // The wizard's download folders too: no other test run shares them.
        qputenv("TMP", Temp.path().toLocal8Bit());
    }

    QString SettingsFile() const
    {
        return Config.filePath(QStringLiteral("Veltrane/Tarnwell Windows Application.conf"));
    }
    QVariant Stored(const QString &key) const
    {
        return QSettings(SettingsFile(), QSettings::IniFormat).value(key);
    }
    void Store(const QString &key, const QVariant &value) const
    {
        QSettings(SettingsFile(), QSettings::IniFormat).setValue(key, value);
    }

    QTemporaryDir Config;
    QTemporaryDir Home;
    QTemporaryDir Scratch;
    QTemporaryDir Temp;
};

// The real application object with its main window, started without splash
// or welcome and answering through ScriptedPrompts.
struct RunningApp
{
    RunningApp()
    {
        auto prompts = std::make_unique<ScriptedPrompts>();
        Ask = prompts.get();
        App.SetPrompts(std::move(prompts));
        App.SplashMilliseconds = 0;
    }

    // Starts as if a file were named on the command line (or without welcome).
    bool Start(const QStringList &arguments = {QStringLiteral("-dde")}) { return App.InitInstance(arguments); }

    CMainFrame &Frame() { return *App.MainWindow(); }
    int WindowCount() { return int(Frame().MdiArea()->subWindowList().size()); }
    bool ShowsReportSet() { return &Frame().CurrentToolbarSet() == &Toolbars::ReportSet; }
    bool Enabled(int id) { return Frame().Commands().State(id).Enabled; }
    // Lets closed windows and documents go.
    static void Settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    CTarnwellApp App;
    ScriptedPrompts *Ask = nullptr;
};

// A window's title as the title bar shows it: "[*]" is "*" while the
// window is marked modified, and nothing otherwise.
inline QString ShownTitle(const QWidget &window)
{
    return QString(window.windowTitle()).replace(QStringLiteral("[*]"), window.isWindowModified() ? QStringLiteral("*") : QString());
}

// Runs `act` on the next modal dialog of type T once it is open, so a test
// can drive a real dialog that a command runs with exec(). Keep the returned
// watch alive until the command has returned.
template <typename T, typename Act>
[[nodiscard]] std::unique_ptr<QTimer> WhenModal(Act act)
{
    auto timer = std::make_unique<QTimer>();
    QTimer *watch = timer.get();
    QObject::connect(watch, &QTimer::timeout, watch, [watch, act] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            watch->stop();
            act(dialog);
        }
    });
    watch->start(10);
    return timer;
}
