#include "app/CMainFrame.h"
#include "app/MainWindowPlacement.h"
#include "app/WindowPlace.h"
#include "app/CommandLinkHost.h"
#include "app/ConfigFolder.h"
#include "app/Artwork.h"
#include "app/CChildFrame.h"
#include "app/CTarnwellApp.h"
#include "app/DocumentManager.h"
#include "app/PortDevicesDialog.h"
#include "app/RecentFileLabel.h"
#include "app/ReportWindowPlacement.h"
#include "res/SettingsStore.h"
#include "doc/CQelwinDoc.h"
#include "doc/OpenRegularFile.h"
#include "doc/SafeWrite.h"
#include "link/ConfigUpload.h"
#include "link/HandheldCommands.h"
#include "link/LinkLog.h"
#include "link/LinkOperations.h"
#include "link/PortNames.h"
#include "res/CommandIds.h"
#include "res/Strings.h"
#include "view/CQelwinView.h"
#include "view/ReportHistory.h"
#include "wizard/ReportWizard.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

CMainFrame::CMainFrame(CTarnwellApp &app)
    : App(app),
      Router(new CommandRouter([this] { return CurrentRoute(); }, this)),
      Area(new QMdiArea(this)),
      Tools(new QToolBar(this))
{
    setWindowTitle(Strings::AppTitle);
    setWindowIcon(Artwork::AppIcon());
    setCentralWidget(Area);
    setAcceptDrops(true);
    resize(MainWindowPlacement::MinimumWidth, MainWindowPlacement::MinimumHeight);

    Tools->setObjectName(QStringLiteral("toolbar"));
    Tools->setMovable(false);
    Tools->setFloatable(false);
    Tools->setIconSize(QSize(Toolbars::ImageWidth, Toolbars::ImageHeight));
    Tools->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, Tools);
    LoadToolbarSet(Toolbars::StartSet);
    SetUpStatusBar();
    Said = std::make_unique<StatusFeedback>(*statusBar());

    // The keys first: an item shows a key that another command answers.
    SetUpAccelerators();
    NoReportMenus = BuildMenu(Menus::NoReportMenu());
    ReportMenus = BuildMenu(Menus::ReportMenu());
    RefreshRecentFileItems();
    RefreshComPrompts();
    connect(&App, &CTarnwellApp::recentFilesChanged, this, &CMainFrame::RefreshRecentFileItems);
    connect(Area, &QMdiArea::subWindowActivated, this, &CMainFrame::UpdateFrameState);
    Link.PortName = ComPortName(App.ComPort);
    // The program's own data folder holds its log; it is made (again) when
    // an operation's log is saved.
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    Link.LinkLogPath = dataFolder + QStringLiteral("/link.log");
    Link.MakeLinkLogFolder = true;
    UpdateFrameState();
}

CMainFrame::~CMainFrame()
{
    // The area's windows go with the base class; their activation changes
    // must not reach this half-destroyed frame.
    Area->disconnect(this);
}

std::vector<CommandTarget *> CMainFrame::CurrentRoute() const
{
    std::vector<CommandTarget *> route;
    if (CChildFrame *frame = ActiveChildFrame()) {
        route.push_back(&frame->View());
        route.push_back(frame);
    }
    route.push_back(const_cast<CMainFrame *>(this));
    route.push_back(&App);
    return route;
}

std::vector<QMenu *> CMainFrame::BuildMenu(const std::vector<MenuEntry> &entries)
{
    std::vector<QMenu *> menus;
    for (const MenuEntry &entry : entries) {
        auto *menu = new QMenu(entry.Text, this);
        FillMenu(menu, entry.Items);
        menus.push_back(menu);
    }
    return menus;
}

void CMainFrame::FillMenu(QMenu *menu, const std::vector<MenuEntry> &entries)
{
    // Command states are refreshed as a menu opens, as update handlers run
    // before a menu shows.
    connect(menu, &QMenu::aboutToShow, Router, &CommandRouter::UpdateAll);
    // The environment, the settings and the plugged-in adapters may all have
    // changed since the prompts were made.
    if (std::any_of(entries.begin(), entries.end(), [](const MenuEntry &entry) { return entry.Id == ID_COM1; }))
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::RefreshComPrompts);
    // The Window menu lists the open report windows after its own items.
    if (std::any_of(entries.begin(), entries.end(), [](const MenuEntry &entry) { return entry.Id == ID_WINDOW_NEW; })) {
        WindowMenu = menu;
        // A check mark beside the active window, as desktop programs show it.
        WindowList = new QActionGroup(menu);
        WindowList->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    }
    for (const MenuEntry &entry : entries) {
        if (entry.IsSeparator()) {
            menu->addSeparator();
        } else if (entry.IsPopup()) {
            FillMenu(menu->addMenu(entry.Text), entry.Items);
        } else if (entry.Id == ID_FILE_MRU_FILE1) {
            // The placeholder of the recent file list stands for all four entries.
            for (int id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE4; ++id)
                menu->addAction(Router->Action(id));
        } else {
            QAction *action = Router->Action(entry.Id);
            // The accelerator table supplies the key; the menu shows it beside
            // the text. A key that reaches the same work through another
            // command (F1 for Help, Ctrl+F4 for the window's own Close) is
            // shown as text after a tab, which the menu draws as a key.
            const QString text = entry.Text.section(QLatin1Char('\t'), 0, 0);
            const QKeySequence key(entry.Text.section(QLatin1Char('\t'), 1), QKeySequence::PortableText);
            if (key.isEmpty() || action->shortcuts().contains(key))
                action->setText(text);
            else
                action->setText(text + QLatin1Char('\t') + key.toString(QKeySequence::NativeText));
            action->setStatusTip(Strings::CommandPrompt(entry.Id));
            menu->addAction(action);
        }
    }
}

void CMainFrame::SetUpAccelerators()
{
    QHash<int, QList<QKeySequence>> keys;
    for (const Accelerator &accelerator : Menus::Accelerators())
        keys[accelerator.Id] << QKeySequence(accelerator.Key, QKeySequence::PortableText);
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        Router->Action(it.key())->setShortcuts(it.value());
}

void CMainFrame::SetUpStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("statusbar"));
    auto *idle = new QLabel(Strings::IdlePrompt, bar);
    idle->setObjectName(QStringLiteral("messagePane"));
    bar->addWidget(idle, 1);
    // The lock keys' state is not available portably: the panes are shown
    // without claiming a state.
    for (const char *text : {"CAP", "NUM", "SCRL"}) {
        auto *pane = new QLabel(QString::fromLatin1(text), bar);
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        pane->setEnabled(false);
        bar->addPermanentWidget(pane);
    }
}

void CMainFrame::LoadToolbarSet(const ToolbarSet &set)
{
    CurrentSet = &set;
    Tools->clear();
    const QSize size(Toolbars::ImageWidth, Toolbars::ImageHeight);
    const std::vector<QPixmap> images = Artwork::Strip(set.Strip, size, set.Buttons());
    size_t image = 0;
    for (int id : set.Slots) {
        if (id == 0) {
            Tools->addSeparator();
            continue;
        }
        QAction *action = Router->Action(id);
        action->setIcon(image < images.size() ? QIcon(images[image]) : QIcon());
        action->setIconVisibleInMenu(false);
        ++image;
        Tools->addAction(action);
        if (QWidget *button = Tools->widgetForAction(action)) {
            button->installEventFilter(this);
            // A button of a command that no menu names is read by its prompt.
            if (action->text().isEmpty())
                button->setAccessibleName(Strings::CommandPrompt(id));
        }
    }
    Tools->update();
}

bool CMainFrame::eventFilter(QObject *watched, QEvent *event)
{
    // The toolbar shows no tooltips; its prompts go to the status bar.
    if (event->type() == QEvent::ToolTip && qobject_cast<QToolButton *>(watched))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::RefreshRecentFileItems()
{
    const QStringList &files = App.RecentFiles().Entries();
    for (int i = 0; i < RecentFileList::Size; ++i) {
        QAction *action = Router->Action(ID_FILE_MRU_FILE1 + i);
        if (i < files.size()) {
            // A long path is shortened in the menu; the status bar shows it whole.
            QString shown = RecentFileLabel::Shown(files[i]);
            shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
            action->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
            action->setStatusTip(QDir::toNativeSeparators(files[i]));
            action->setVisible(true);
        } else {
            action->setStatusTip(Strings::CommandPrompt(ID_FILE_MRU_FILE1 + i));
            // With an empty list the first entry stays as the greyed placeholder.
            action->setText(QStringLiteral("Recent File"));
            action->setVisible(i == 0);
        }
    }
    Router->UpdateAll();
}

void CMainFrame::RefreshComPrompts()
{
    const QList<SerialPortEntry> ports = AvailableSerialPorts();
    for (int id = ID_COM1; id <= ID_COM4; ++id) {
        const QString name = ComPortName(id - ID_COM1);
        const QString device = PortDevice(name);
        Router->Action(id)->setStatusTip(Strings::ComPortPrompt(name, device, DescribeDevice(device, ports)));
    }
}

void CMainFrame::OnSaveLinkLog()
{
    QFile log(Link.LinkLogPath);
    if (!log.exists()) {
        App.Ask().Message(this, QStringLiteral("The link log is empty: no handheld link operation has run yet."),
                          QMessageBox::Information);
        return;
    }
    const QString proposed = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                 .filePath(QStringLiteral("tarnwell-link.log"));
    const QString path = App.Ask().SaveFileName(this, QStringLiteral("Save Link Log"),
                                                QStringLiteral("Log Files (*.log);;All Files (*)"), proposed);
    if (path.isEmpty())
        return;
    QString error;
    // The log is copied only when it is a regular file, and no more of it
    // than the link keeps.
    if (OpenRegularFile(Link.LinkLogPath, log, error, SymLinks::Refuse)) {
        const QByteArray text = log.read(LinkLog::FileLimit);
        if (log.error() != QFileDevice::NoError) {
            error = log.errorString();
        } else if (WriteFileSafely(path, text, error)) {
            Said->Say(QStringLiteral("Link log saved as %1").arg(QDir::toNativeSeparators(path)));
            return;
        }
    }
    App.Ask().Message(this, QStringLiteral("Cannot save the link log %1:\n%2").arg(QDir::toNativeSeparators(path), error),
                      QMessageBox::Warning);
}

void CMainFrame::OnPortDevices()
{
    if (Link.LinkBusy)
        return;
    PortDevicesDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted)
        RefreshComPrompts();
}

CChildFrame *CMainFrame::CreateReportWindow(CQelwinDoc &doc)
{
    // A report window opens maximised when no other is active; otherwise it
    // keeps the state of the current one.
    CChildFrame *current = ActiveChildFrame();
    const bool maximise = !current || current->isMaximized();
    auto *frame = new CChildFrame(doc, App.Documents());
    // Save and the title's mark follow the modified flag whoever changes
    // it; Undo and Redo follow the report's history.
    connect(&doc, &CQelwinDoc::modifiedChanged, this, &CMainFrame::UpdateFrameState);
    connect(&ReportHistory::Of(doc), &QUndoStack::indexChanged, Router, &CommandRouter::UpdateAll);
    frame->setWindowIcon(Artwork::AppIcon());
    Area->addSubWindow(frame);
    ReportWindowPlacement::Place(*Area, *frame, current);
    if (maximise)
        frame->showMaximized();
    else
        frame->show();
    Area->setActiveSubWindow(frame);
    // The report takes the keys at once, also when the main window is shown
    // only after the wizard that made it.
    frame->setFocus(Qt::OtherFocusReason);
    UpdateFrameState();
    return frame;
}

void CMainFrame::RemoveReportWindow(CChildFrame &frame)
{
    Area->removeSubWindow(&frame);
    frame.deleteLater();
    UpdateFrameState();
}

void CMainFrame::ActivateReportWindow(CChildFrame &frame)
{
    Area->setActiveSubWindow(&frame);
    UpdateFrameState();
}

CChildFrame *CMainFrame::ActiveChildFrame() const
{
    // The current window counts also while the main window itself is hidden
    // or inactive (start-up, the welcome dialog).
    auto *frame = qobject_cast<CChildFrame *>(Area->currentSubWindow());
    if (!frame || !Area->subWindowList().contains(frame))
        return nullptr;
    return frame;
}

void CMainFrame::UpdateFrameState()
{
    CChildFrame *frame = ActiveChildFrame();
    const bool report = frame != nullptr;
    if (report != ReportMenuShown || menuBar()->actions().isEmpty()) {
        menuBar()->clear();
        for (QMenu *menu : report ? ReportMenus : NoReportMenus)
            menuBar()->addMenu(menu);
        ReportMenuShown = report;
    }
    setWindowTitle(FrameTitle());
    setWindowModified(frame && frame->isWindowModified());
    RefreshWindowList();
    Router->UpdateAll();
}

QString CMainFrame::FrameTitle() const
{
    const CChildFrame *frame = ActiveChildFrame();
    return frame ? QStringLiteral("%1 - [%2]").arg(Strings::AppTitle, frame->windowTitle()) : Strings::AppTitle;
}

void CMainFrame::RefreshWindowList()
{
    if (!WindowList)
        return;
    // An entry may be the one whose trigger led here: it goes once that is over.
    for (QAction *action : WindowList->actions()) {
        WindowList->removeAction(action);
        WindowMenu->removeAction(action);
        action->deleteLater();
    }
    const QList<QMdiSubWindow *> windows = Area->subWindowList();
    if (windows.isEmpty())
        return;
    auto *separator = new QAction(WindowList);
    separator->setSeparator(true);
    WindowMenu->addAction(separator);
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QMdiSubWindow *window = windows[i];
        QString name = window->windowTitle().remove(QStringLiteral("[*]"));
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The first nine get their number as the key, as desktop programs do.
        auto *action = new QAction(i < 9 ? QStringLiteral("&%1 %2").arg(i + 1).arg(name)
                                         : QStringLiteral("%1 %2").arg(i + 1).arg(name),
                                   WindowList);
        action->setCheckable(true);
        action->setChecked(window == Area->currentSubWindow());
        connect(action, &QAction::triggered, this, [this, target = QPointer<QMdiSubWindow>(window)] {
            if (target)
                Area->setActiveSubWindow(target);
            RefreshWindowList(); // the active one keeps its check mark however it was picked
        });
        WindowMenu->addAction(action);
    }
}

void CMainFrame::CascadeReportWindows()
{
    // Qt's own cascade sizes each window by its size hint, which leaves a
    // lone report a fraction of the area. Here each window is as large as
    // the steps of the others leave room for (at least half the area), the
    // active one in front.
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *window : Area->subWindowList(QMdiArea::StackingOrder)) {
        if (!window->isHidden() && !window->isMinimized())
            windows << window;
    }
    if (windows.isEmpty())
        return;
    QMdiSubWindow *active = Area->currentSubWindow();
    if (active && windows.removeOne(active))
        windows << active;
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.first());
    const QSize room = Area->viewport()->size();
    const int count = int(windows.size());
    const QSize size(std::max(room.width() - (count - 1) * step, room.width() / 2),
                     std::max(room.height() - (count - 1) * step, room.height() / 2));
    for (int i = 0; i < count; ++i) {
        QMdiSubWindow *window = windows[i];
        window->showNormal();
        const QPoint at((i * step) % std::max(1, room.width() - size.width() + 1),
                        (i * step) % std::max(1, room.height() - size.height() + 1));
        window->setGeometry(QRect(at, size));
        window->raise();
    }
    if (active)
        Area->setActiveSubWindow(active);
}

bool CMainFrame::OnCommand(int id)
{
    if (OnLinkCommand(id))
        return true;
    switch (id) {
    case ID_COM1:
    case ID_COM2:
    case ID_COM3:
    case ID_COM4:
        App.SetComPort(id - ID_COM1);
        Link.PortName = ComPortName(App.ComPort);
        return true;
    case ID_PORT_DEVICES:
        OnPortDevices();
        return true;
    case ID_SAVE_LINK_LOG:
        OnSaveLinkLog();
        return true;
    case ID_VIEW_TOOLBAR:
        Tools->setVisible(Tools->isHidden());
        return true;
    case ID_VIEW_STATUS_BAR:
        statusBar()->setVisible(statusBar()->isHidden());
        return true;
    case ID_WINDOW_NEW:
        if (CChildFrame *frame = ActiveChildFrame())
            App.Documents().NewWindow(frame->Document());
        return true;
    case ID_WINDOW_CASCADE:
        CascadeReportWindows();
        return true;
    case ID_WINDOW_TILE:
        Area->tileSubWindows();
        return true;
    case ID_WINDOW_ARRANGE: {
        // Minimised report windows line up along the bottom edge.
        int x = 0;
        for (QMdiSubWindow *window : Area->subWindowList()) {
            if (window->isMinimized()) {
                window->move(x, Area->viewport()->height() - window->height());
                x += window->width();
            }
        }
        return true;
    }
    default:
        return false;
    }
}

bool CMainFrame::OnUpdateCommand(int id, CommandState &state)
{
    if (OnUpdateLinkCommand(id, state))
        return true;
    switch (id) {
    case ID_COM1:
    case ID_COM2:
    case ID_COM3:
    case ID_COM4:
        state.Checked = App.ComPort == id - ID_COM1;
        return true;
    case ID_PORT_DEVICES:
    case ID_SAVE_LINK_LOG:
        // The devices must not change under a running link operation, and
        // its log is written when it ends.
        state.Enabled = !Link.LinkBusy;
        return true;
    case ID_VIEW_TOOLBAR:
        state.Checked = !Tools->isHidden();
        return true;
    case ID_VIEW_STATUS_BAR:
        state.Checked = !statusBar()->isHidden();
        return true;
    case ID_WINDOW_NEW:
    case ID_WINDOW_CASCADE:
    case ID_WINDOW_TILE:
    case ID_WINDOW_ARRANGE:
        state.Enabled = ActiveChildFrame() != nullptr;
        return true;
    default:
        return false;
    }
}

bool CMainFrame::OnLinkCommand(int id)
{
    switch (id) {
    case ID_START_WIZARD:
        StartReportWizard(WizardLink, this);
        // The wizard's window has gone: the keys go to the new report, or
        // to this window, never to no window at all.
        activateWindow();
        return true;
    case ID_LOAD_FILES:
    case ID_ERASE_FILES:
    case ID_FORMAT_QEL:
    case ID_SETUP_HANDHELD:
    case ID_BAUD_300:
    case ID_BAUD_1200:
    case ID_BAUD_2400:
    case ID_BAUD_4800:
        RunHandheldCommand(id);
        return true;
    default:
        return false;
    }
}

void CMainFrame::RunHandheldCommand(int id)
{
    // The menus stay live while an operation runs; a second one must not start.
    if (Link.LinkBusy)
        return;
    Link.PortName = ComPortName(App.ComPort);
    CommandLinkHost host(App, this);
    switch (id) {
    case ID_LOAD_FILES: {
        QString dataDir = App.DataDir;
        QStringList written;
        QStringList partial;
        LoadFilesFromUnit(Link, host, dataDir, &written, &partial);
        if (dataDir != App.DataDir) {
            App.DataDir = dataDir;
            SettingsStore::Write(QStringLiteral("DataDir"), dataDir);
        }
        // The status window is gone: say where the files went. Only whole
        // files count as saved; a part kept of one (NAME.partial) is told apart.
        if (!host.SaveFolder().isEmpty())
            Said->Say(QFileInfo(host.SaveFolder()).isDir()
                          ? Strings::FilesSaved(int(written.size()), host.SaveFolder(), int(partial.size()))
                          : Strings::FolderNotMade(host.SaveFolder()));
        break;
    }
    case ID_ERASE_FILES:
        if (EraseFilesOnUnit(Link, host))
            Said->Say(StatusFeedback::Erased(host.ChosenToErase()));
        break;
    case ID_FORMAT_QEL:
        if (FormatUnit(Link, host))
            Said->Say(StatusFeedback::Formatted());
        break;
    case ID_SETUP_HANDHELD:
        // The series: the prompt opens again once this handler has returned,
        // until it is cancelled.
        if (SetupHandheld(Link, host)) {
            ConfigFolder::Remember(Link.LastConfigFolder);
            QMetaObject::invokeMethod(this, [this] { SendCommand(ID_SETUP_HANDHELD); }, Qt::QueuedConnection);
        }
        break;
    default:
        if (const int index = id - ID_BAUD_300; ChangeBaudRate(Link, host, index))
            Said->Say(StatusFeedback::BaudChanged(BaudTable[index]));
        break;
    }
    Router->UpdateAll();
}

bool CMainFrame::OnUpdateLinkCommand(int id, CommandState &state)
{
    switch (id) {
    case ID_BAUD_300:
    case ID_BAUD_1200:
    case ID_BAUD_2400:
    case ID_BAUD_4800:
        state.Checked = Link.CheckedBaudIndex == id - ID_BAUD_300;
        state.Enabled = !Link.LinkBusy;
        return true;
    case ID_LOAD_FILES:
    case ID_ERASE_FILES:
    case ID_FORMAT_QEL:
    case ID_START_WIZARD:
    case ID_SETUP_HANDHELD:
        state.Enabled = !Link.LinkBusy;
        return true;
    default:
        return false;
    }
}

void CMainFrame::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // A maximised report window writes its own name into this title; the
    // frame keeps the one title it wants whatever the windows' states.
    if (event->type() == QEvent::WindowTitleChange && windowTitle() != FrameTitle())
        setWindowTitle(FrameTitle());
}

void CMainFrame::closeEvent(QCloseEvent *event)
{
    // Exit asks for each modified report; Cancel keeps the application running.
    if (App.Documents().CloseAll()) {
        WindowPlace::Save(*this, MainWindowPlacement::Key);
        event->accept();
    } else
        event->ignore();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent *event)
{
    for (const QUrl &url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            App.OpenDocumentFile(url.toLocalFile());
    }
    event->acceptProposedAction();
}
