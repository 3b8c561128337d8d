#pragma once

#include "digest/DigestKinds.h"

#include <QCoreApplication>
#include <QDialog>
#include <array>
#include <memory>

class cls_CRC32;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The string hash calculator: the eight digests of a typed text, recomputed
// at every change. Modeless, owned by the window that opens it.
class frm_Calc : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(frm_Calc)

public:
    explicit frm_Calc(QWidget& owner);
    ~frm_Calc() override;

    QLabel& lblMain(int index) const { return *m_lblMain.at(index); }
    QLineEdit& txtHash(int index) const { return *m_txtHash.at(index); }
    QPlainTextEdit& txtStr() const { return *m_txtStr; }
    QCheckBox& chkUnicode() const { return *m_chkUnicode; }
    QPushButton& cmdCopy() const { return *m_cmdCopy; }
    QPushButton& cmdPaste() const { return *m_cmdPaste; }
    QPushButton& cmdClear() const { return *m_cmdClear; }
    QPushButton& cmdClose() const { return *m_cmdClose; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Recompute();
    void cmdCopy_Click();
    void cmdPaste_Click();
    void cmdClear_Click();
    // The whole text, its line breaks as CR LF.
    QString Text() const;
    cls_CRC32& Crc32();

    std::array<QLabel*, DigestKindCount> m_lblMain{};
    std::array<QLineEdit*, DigestKindCount> m_txtHash{};
    QPlainTextEdit* m_txtStr;
    QCheckBox* m_chkUnicode;
    QPushButton* m_cmdCopy;
    QPushButton* m_cmdPaste;
    QPushButton* m_cmdClear;
    QPushButton* m_cmdClose;
    std::unique_ptr<cls_CRC32> m_crc32; // created on first use
};

// Loads the calculator (a loaded one keeps its text) and shows it, its owner
// (the main window) stepping out of the topmost band while it appears.
void ShowCalcWindow(QWidget& owner);
// The loaded calculator, or nullptr.
frm_Calc* CalcWindow();
