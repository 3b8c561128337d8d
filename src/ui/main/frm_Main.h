#pragma once

#include "list/CheckSummary.h"
#include "list/RunProgress.h"
#include "list/RunTarget.h"
#include "ui/main/MainMenus.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <vector>

class cls_CRC32;
class ListHooks;
class ListArea;
class QAction;
class QToolBar;
struct OptionChanges;

namespace platform {
class ListView;
class StatusPanels;
} // namespace platform

namespace mod_ToolTip {
class ListToolTip;
}

// The main window: the file list with its menus, toolbar and status bar, and
// the calculation run that fills the list.
class frm_Main : public QMainWindow, public RunTarget {
    Q_OBJECT

public:
    using Handler = void (frm_Main::*)();

    explicit frm_Main(QWidget* parent = nullptr);
    ~frm_Main() override;

    // The start-up sequence: settings, InitSet, show, then the command line.
    void Load(const QStringList& arguments);
    void InitSet();
    void OpenCmdline(const QStringList& arguments);

    void SetMenuStatus();
    void SetPopMenuStatus();
    void SetExeStatus(bool bBeginExec, bool bErase);

    // A folder goes to the folder walk, anything else to AddHash_File.
    void AddHash(const QString& strFileName);
    // Computes one file's selected digests and facts into its row.
    void AddHash_File(const QString& strFileName);
    // Writes one file's row from digests already computed for it.
    void AddHash_File(const QString& strFileName, const mod_Hash::FileHashes& hashes) override;
    DigestKindSet RunKinds() const override;
    QStringList RowPaths(int from) const override;
    void UpdateStatus();
    void UpdateCurStatus(bool bCalcing);
    // The bytes, percent and speed beside the run's count: from a run's
    // start, every 500 ms, and the run's totals at its end.
    void BeginRunProgress();
    void UpdateRunProgress();
    void EndRunProgress();

    void InitLVColumn();
    void ShowFullPath(bool bShow);
    // Shows what an OK of the Options dialog changed in the menu, the toolbar
    // and the list.
    void ApplyOptions(const OptionChanges& changed);
    void OpenHashFile(const QString& strFileName);
    // Opens a hash or checksum file, checks just the rows it added and ends
    // with a box that sums up what the check found.
    void CheckHashFile(const QString& strFileName);

    // The session is ending: close now, even during a run, and save the settings.
    void EndSession();

    // Recomputes every row from firstRow on in place; a digest cell is
    // rewritten only when its value changed. Gives what the rows' check found.
    CheckTally RestartCalc(int firstRow = 1);
    // Adds dropped files and folders as one run; paths dropped during a run join it.
    void HandleDroppedFiles(const QStringList& paths);

    platform::ListView& lvMain() const;
    platform::StatusPanels& sbMain() const { return *m_sbMain; }
    const MainMenus& Menus() const { return m_menus; }
    // Toolbar buttons by their index from 1; separators are included.
    QAction* ToolbarButton(int index) const { return m_buttons.at(index - 1); }
    // The toolbar button that runs a menu item.
    QAction* ToolbarButton(QAction* MainMenus::*item) const { return ToolbarButton(ToolbarButtonOf(item)); }
    cls_CRC32* SharedCrc32() const { return m_sharedCrc32.get(); }

    // The list's commands, its events and its sorting.
    void Call_LvMain_ItemClick(int LvwItem);
    void LvwSort(int iIndex);
    void HideListToolTip();
    mod_ToolTip::ListToolTip& ListTip() const { return *m_listTip; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Yield() override;
    // Recomputes one row and adds what its check found to m_checkTally.
    void RecalcRow(int row, const mod_Hash::FileHashes& hashes) override;
    // A command that would start another run, or change the one going on, is
    // refused while a run goes on; true when it was refused.
    bool RefusedDuringRun();

    void BuildMenus();
    void BuildPopupMenu();
    void BuildToolbar();
    void ApplyWindowPlacement();
    void ApplyListFont();
    void SaveSettingsNow();
    void SetListErase(bool erase);

    void mnuStopCalc_Click();
    void mnuShowFullPath_Click();
    void mnuExit_Click();
    void mnuSet_Click();
    void mnuCalcFile_Click();
    void mnuCalcDir_Click();
    void mnuStartCalc_Click();
    void mnuHashType_Click(int index);
    void mnuFont_Click();
    void mnuOpenHash_Click();
    void mnuSaveHash_Click();
    void mnuSaveList_Click();
    void mnuCheckHash_Click();
    void CountFiles(const QStringList& paths);

    // What reading a hash file into the list did.
    struct HashFileRead {
        bool complete = false; // read to its end, neither failed nor stopped
        bool failed = false;   // a read failed, and said so
        int firstRow = 0;      // the first row added
        qint64 rows = 0;
        qint64 skippedLines = 0;
    };
    // Appends a row per usable line; bFacts: with each file's size and times,
    // which a check that follows at once looks up itself.
    HashFileRead ReadHashFile(const QString& path, bool bFacts);
    // Selects a digest kind and gives it its column, without recomputing a row.
    void ShowDigestColumn(DigestKind kind);

    void ConnectListCommands();
    void InstallListHooks();
    void RemoveListHooks();
    void mnuCopy_Click();
    void mnuCopyHashType_Click(int index);
    void mnuCopyPath_Click();
    void mnuDel_Click();
    void mnuDelAll_Click();
    void mnuSelect_Click(int index);
    void mnuAutoColumn_Click();
    void mnuPop_LocalFile_Click();
    void mnuPop_Comp_Click();
    void mnuFind_Click();
    void mnuFindNext_Click();
    // The tool windows and the Help menu.
    void mnuAbout_Click();
    void mnuUpdate_Click();
    void mnuCalc_Click();
    void mnuHashComp_Click();
    void lvMain_MouseDown(const QPoint& pos);
    void lvMain_MouseUp(Qt::MouseButton button, const QPoint& globalPos);
    void lvMain_DblClick();
    void lvMain_MouseMove(const QPoint& pos);

    int CountFailedRows() const;
    void RefreshListStatus();

    MainMenus m_menus;
    QHash<QAction*, Handler> m_handlers; // the Click handler behind each menu item
    QToolBar* m_tbMain;
    std::vector<QAction*> m_buttons;
    ListArea* m_area;
    std::unique_ptr<platform::StatusPanels> m_sbMain;
    QTimer m_timStatus;
    QTimer m_progressTick;
    QElapsedTimer m_runClock;
    RunProgress m_runProgress;
    std::unique_ptr<cls_CRC32> m_sharedCrc32;
    bool m_sessionEnding = false;
    bool m_settingsSaved = false;
    ListHooks* m_listHooks = nullptr; // a child of the window while installed
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    mod_ToolTip::ListToolTip* m_listTip = nullptr; // a child of the window
    CheckTally m_checkTally; // what the rows of the latest Restart found

    friend class ListHooks;
};
