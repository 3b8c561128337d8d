/*
 * Implements the main window. The constructor assembles the toolbar, list area, status panels and
 * timers. Load reads the settings, InitSet applies them, and only then is the window shown and the
 * command line opened. A close is refused during a run unless the session is ending; otherwise the
 * run is told to stop, the shared CRC32 object, file drop and list hooks are released, and the
 * settings are saved once. SaveSettingsNow turns the window geometry and list font back into
 * twip-based records for mod_Config.
 */
#include "ui/main/frm_Main.h"

#include "platform/widgets/SessionEnd.h"
#include "digest/cls_CRC32.h"
#include "list/ReadAhead.h"
#include "list/RunState.h"
#include "platform/widgets/ListView.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/StatusPanels.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/WindowOps.h"
#include "settings/Settings.h"
#include "settings/mod_Config.h"
#include "ui/main/ListArea.h"
#include "ui/main/mod_DragFile.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <cstdio>

// statusBar() creates the window's status bar on first use, so the panels wrap the bar the window
// shows.
frm_Main::frm_Main(QWidget* parent)
    : QMainWindow(parent), m_tbMain(new QToolBar(this)), m_area(new ListArea(this)),
      m_sbMain(std::make_unique<platform::StatusPanels>(*statusBar())), m_runProgress(ReadAhead::Progress())
{
    setWindowTitle(QCoreApplication::applicationName());
    setCentralWidget(m_area);
    addToolBar(Qt::TopToolBarArea, m_tbMain);
    BuildMenus();
    BuildToolbar();
    // Both timers are only configured here, at 500 ms each; the constructor starts neither.
    m_timStatus.setInterval(500);
    connect(&m_timStatus, &QTimer::timeout, this, [this] { UpdateCurStatus(true); });
    m_progressTick.setInterval(500);
    connect(&m_progressTick, &QTimer::timeout, this, &frm_Main::UpdateRunProgress);
    // The window filters its own events so that eventFilter can swallow Alt+F4.
    installEventFilter(this);
    WatchSessionEnd(this, [this] { EndSession(); });
}

frm_Main::~frm_Main() = default;

platform::ListView& frm_Main::lvMain() const { return m_area->List(); }

void frm_Main::Load(const QStringList& arguments)
{
    // With no primary screen a 1024 x 768 size is used. It is converted to twips so that
    // LoadDisplay can centre a window whose position is not stored.
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize(1024, 768);
    mod_Config::LoadSettings(QSizeF(platform::TwipsOf(screen.width()), platform::TwipsOf(screen.height())));
    // InitSet reads Settings, WindowPlacement, FontSettings and DigestSelection, so loading must
    // come first.
    InitSet();
    // The command line is opened only after the window is visible.
    show();
    OpenCmdline(arguments);
}

void frm_Main::InitSet()
{
    // The title shows the major and minor version only.
    setWindowTitle(QStringLiteral("%1 %2.%3")
                       .arg(QCoreApplication::applicationName())
                       .arg(TALLYFERN_VERSION_MAJOR)
                       .arg(TALLYFERN_VERSION_MINOR));
    ApplyWindowPlacement();
    ApplyListFont();
    m_tbMain->setMovable(false);
    m_tbMain->setFloatable(false);
    m_tbMain->setToolButtonStyle(Qt::ToolButtonIconOnly);
    mod_Main::ApplyFontToControl(statusBar(), QStringLiteral("宋体"), 9);
    // Hash-menu separators have null entries and are skipped, so only real items take their stored
    // check state.
    for (int i = 0; i < HashMenuCount; ++i) {
        if (QAction* item = m_menus.mnuHashType[i])
            item->setChecked(DigestSelection[i]);
    }
    m_menus.mnuStopCalc->setEnabled(false);
    m_menus.mnuShowFullPath->setChecked(Settings.ShowFullPath);
    // The toolbar button is checked apart from its menu item so that both start out matching.
    ToolbarButton(&MainMenus::mnuShowFullPath)->setChecked(Settings.ShowFullPath);
    ToolbarButton(&MainMenus::mnuStopCalc)->setEnabled(false);
    InitLVColumn();
    InstallListHooks();
    UpdateStatus();
    SetMenuStatus();
    // The shared CRC32 object lives from here until closeEvent resets it.
    m_sharedCrc32 = std::make_unique<cls_CRC32>();
    mod_DragFile::EnableFileDrop(*this);
    mod_Main::SetTopMost(this, Settings.AlwaysOnTop, false);
}

void frm_Main::ApplyWindowPlacement()
{
    // A maximized placement was loaded with zero size and position, so none are applied.
    if (WindowPlacement.Maximized) {
        setWindowState(Qt::WindowMaximized);
        return;
    }
    // Stored twips become pixels. resize sets the inner size and move sets the frame position,
    // matching what SaveSettingsNow records.
    resize(platform::PixelsOf(WindowPlacement.Width), platform::PixelsOf(WindowPlacement.Height));
    move(platform::PixelsOf(WindowPlacement.Left), platform::PixelsOf(WindowPlacement.Top));
}

void frm_Main::ApplyListFont()
{
    QFont font = lvMain().font();
    font.setFamily(FontSettings.FontName);
    font.setPointSizeF(FontSettings.FontSize);
    font.setBold(FontSettings.FontBold);
    font.setItalic(FontSettings.FontItalic);
    lvMain().setFont(font);
}

void frm_Main::closeEvent(QCloseEvent* event)
{
    // While a run is active, a close is ignored unless the session is ending.
    if (RunState.Running && !m_sessionEnding) {
        event->ignore();
        return;
    }
    // The stop request is raised before teardown, and the settings are saved last.
    RunState.StopRequested = true;
    m_sharedCrc32.reset();
    mod_DragFile::DisableFileDrop(*this);
    RemoveListHooks();
    SaveSettingsNow();
    event->accept();
}

void frm_Main::EndSession()
{
    // Setting the flag before close() lets closeEvent accept even during a run.
    m_sessionEnding = true;
    RunState.Ending = true;
    close();
    // A run may be yielding under this call; it stops at its next test, and the
    // program ends once control is back in the main loop.
    QCoreApplication::quit();
}

void frm_Main::SaveSettingsNow()
{
    // Saving happens at most once, however many close paths reach here.
    if (m_settingsSaved)
        return;
    m_settingsSaved = true;
    mod_Config::MainWindowState window;
    // The shape decides what SaveDisplay writes: a maximized window keeps the old geometry, and a
    // minimized one leaves the section alone.
    if (isMaximized())
        window.shape = mod_Config::MainWindowState::Shape::Maximized;
    else if (isMinimized())
        window.shape = mod_Config::MainWindowState::Shape::Minimized;
    else
        window.shape = mod_Config::MainWindowState::Shape::Normal;
    // The position of the frame and the size inside it: what move() and
    // resize() take back at the next start, so the window keeps its size.
    window.left = platform::TwipsOf(pos().x());
    window.top = platform::TwipsOf(pos().y());
    window.width = platform::TwipsOf(width());
    window.height = platform::TwipsOf(height());
    const QFont font = lvMain().font();
    FontSettingsRecord listFont;
    listFont.FontName = font.family();
    // A font sized in pixels reports -1 here. It is saved as "-1", and the next load clamps it to
    // 5.
    listFont.FontSize = static_cast<float>(font.pointSizeF());
    listFont.FontBold = font.bold();
    listFont.FontItalic = font.italic();
    // Fonts here carry no character set; the stored one is kept as it was.
    listFont.FontCharset = FontSettings.FontCharset;
    QString reason;
    if (mod_Config::SaveSettings(window, listFont, &reason))
        return;
    // The message names the settings file chosen, and reason carries the system's text.
    const QString text = tr("Cannot save the settings to %1.").arg(mod_Config::SettingsFilePath());
    // When the session ends no one is there to answer a box.
    if (m_sessionEnding)
        std::fprintf(stderr, "tallyfern: %s\n", (text + u' ' + reason).toUtf8().constData());
    else
        platform::ShowFailure(this, text, reason);
}

// Alt+F4 pressed in the main window does not close it; the window manager's
// own close request still goes through closeEvent.
bool frm_Main::eventFilter(QObject* watched, QEvent* event)
{
    // ShortcutOverride is caught as well, so Alt+F4 cannot fire as a shortcut before the key press
    // arrives.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F4 && (key->modifiers() & Qt::AltModifier))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Exit goes through close(), so it obeys the same run check and saving as any other close.
void frm_Main::mnuExit_Click() { close(); }
