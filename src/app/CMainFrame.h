#pragma once

#include "app/AppWizardHost.h"
#include "app/CommandRouter.h"
#include "app/StatusFeedback.h"
#include "link/HandheldState.h"
#include "res/CommandTarget.h"
#include "res/Menus.h"
#include "res/Toolbars.h"

#include <QMainWindow>
#include <memory>
#include <vector>

class CChildFrame;
class CQelwinDoc;
class CTarnwellApp;
class QActionGroup;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

// The main window: both menus, the toolbar with its two button sets, the
// status bar, the area holding the report windows, and the commands that
// work without an open report.
class CMainFrame : public QMainWindow, public CommandTarget
{
    Q_OBJECT

public:
    explicit CMainFrame(CTarnwellApp &app);
    ~CMainFrame() override;

    CommandRouter &Commands() { return *Router; }
    // Issues a command id to the window as a menu, button or dialog would.
    bool SendCommand(int id) { return Router->Execute(id); }

    CChildFrame *CreateReportWindow(CQelwinDoc &doc);
    void RemoveReportWindow(CChildFrame &frame);
    void ActivateReportWindow(CChildFrame &frame);
    CChildFrame *ActiveChildFrame() const;

    // Reloads the toolbar with a button set and its images.
    void LoadToolbarSet(const ToolbarSet &set);
    const ToolbarSet &CurrentToolbarSet() const { return *CurrentSet; }
    QToolBar *ToolBar() const { return Tools; }
    QMdiArea *MdiArea() const { return Area; }
    // True while menu 3 (a report window is active) is shown.
    bool ShowsReportMenu() const { return ReportMenuShown; }

    // The status bar's sentence after a command that changed something.
    StatusFeedback &Feedback() { return *Said; }

    // The handheld link's state: file lists, save folder, baud indexes.
    HandheldState &Handheld() { return Link; }

    // Menu, title and command states after the active report window changed.
    void UpdateFrameState();

    bool OnCommand(int id) override;
    bool OnUpdateCommand(int id, CommandState &state) override;

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<CommandTarget *> CurrentRoute() const;
    std::vector<QMenu *> BuildMenu(const std::vector<MenuEntry> &entries);
    void FillMenu(QMenu *menu, const std::vector<MenuEntry> &entries);
    void SetUpAccelerators();
    void SetUpStatusBar();
    void RefreshRecentFileItems();
    // The COM items' prompts name the device each port stands for now.
    void RefreshComPrompts();
    void OnPortDevices();
    void OnSaveLinkLog();
    // "Tarnwell - [name]" while a report window is active, its "[*]" kept for
    // the mark of unsaved changes; else "Tarnwell".
    QString FrameTitle() const;
    // The Window menu's list of the open report windows, the active one checked.
    void RefreshWindowList();
    // Overlapping report windows, each as large as the overlap leaves room for.
    void CascadeReportWindows();

    // Handheld link and wizard commands (32771, 32780-32785, 32791, 32800),
    // each run with the link's status window and dialogs over this window.
    bool OnLinkCommand(int id);
    bool OnUpdateLinkCommand(int id, CommandState &state);
    void RunHandheldCommand(int id);

    CTarnwellApp &App;
    CommandRouter *Router;
    QMdiArea *Area;
    QToolBar *Tools;
    const ToolbarSet *CurrentSet = &Toolbars::StartSet;
    std::vector<QMenu *> NoReportMenus;
    std::vector<QMenu *> ReportMenus;
    QMenu *WindowMenu = nullptr;
    QActionGroup *WindowList = nullptr;
    bool ReportMenuShown = false;
    std::unique_ptr<StatusFeedback> Said;
    HandheldState Link;
    AppWizardHost WizardLink{App, *this};
};
