#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class frm_Main;

// The Options dialog: shows the Settings record and, on OK, applies the changes
// to the running program and the desktop. It writes nothing to Set.ini; the
// record is saved when the program closes.
class frm_Set : public QDialog {
    Q_OBJECT

public:
    explicit frm_Set(frm_Main* main);

    QCheckBox* chkAlwaysOnTop;
    QCheckBox* chkShowFullPath;
    QCheckBox* chkLowerHash;
    QCheckBox* chkFilterFile;
    QComboBox* cmbType;
    QCheckBox* chkFilter;
    QLineEdit* txtFilter;
    QLineEdit* txtRemoveDir;
    QCheckBox* chkAddMenu;
    QCheckBox* chkAssocHash;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

private:
    void BuildControls();
    void Form_Load();
    void chkFilter_Click();
    void cmdOk_Click();

    frm_Main* m_main;
    QGroupBox* fraBase;
    QGroupBox* fraHash;
    QGroupBox* fraMenu;
    QLabel* lblDir;
    QLabel* lblRemoveDir;
};
