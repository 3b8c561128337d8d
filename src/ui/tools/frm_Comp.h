#pragma once

#include "digest/DigestKinds.h"

#include <QCoreApplication>
#include <QDialog>
#include <array>

namespace platform {
class ListView;
}

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Set while the compare window is loaded; the list's row clicks refresh it then.
extern bool CompareWindowOpen;

// Compares a digest the user has with the digests of the list's selected
// file. Modeless, owned by the window that opens it; the list is read only.
class frm_Comp : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(frm_Comp)

public:
    frm_Comp(QWidget& owner, const platform::ListView& list);
    ~frm_Comp() override;

    // Fills the window for the list's current row.
    void ShowHashInfo();

    QLineEdit& txtFile() const { return *m_txtFile; }
    QLineEdit& txtHash(int index) const { return *m_txtHash.at(index); }
    QComboBox& cmbType() const { return *m_cmbType; }
    QLineEdit& txtComp() const { return *m_txtComp; }
    QLabel& lblStatus() const { return *m_lblStatus; }
    QPushButton& cmdPaste() const { return *m_cmdPaste; }
    QPushButton& cmdClear() const { return *m_cmdClear; }
    QPushButton& cmdClose() const { return *m_cmdClose; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Compare();
    void cmdPaste_Click();
    void cmdClear_Click();

    const platform::ListView& m_list;
    QLineEdit* m_txtFile;
    std::array<QLineEdit*, DigestKindCount> m_txtHash{};
    QComboBox* m_cmbType;
    QLineEdit* m_txtComp;
    QLabel* m_lblStatus;
    QPushButton* m_cmdPaste;
    QPushButton* m_cmdClear;
    QPushButton* m_cmdClose;
};

// Loads the window (a loaded one is left as it is) and shows it, its owner
// (the main window) stepping out of the topmost band while it appears.
void ShowCompareWindow(QWidget& owner, const platform::ListView& list);
// The loaded window, or nullptr.
frm_Comp* CompareWindow();
