#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Which of the options the main window shows an OK changed.
struct OptionChanges {
    bool AlwaysOnTop = false;
    bool ShowFullPath = false;
    bool LowerHash = false;
};

// The Options dialog: shows the Settings record and, on OK, stores the changes
// in it, reports them with OptionsApplied and applies the desktop's. It writes
// nothing to Set.ini; the record is saved when the program closes.
class frm_Set : public QDialog {
    Q_OBJECT

public:
    explicit frm_Set(QWidget* parent);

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

signals:
    // Sent on every OK, once Settings holds the new values and before the
    // desktop's registrations change: the main window shows the topmost state
    // and the full paths again, and converts the digests when LowerHash changed.
    void OptionsApplied(const OptionChanges& changed);

private:
    void BuildControls();
    void Form_Load();
    void chkFilter_Click();
    void cmdOk_Click();
    // Sets the flag to the box and adds or removes the desktop's files with
    // apply; a file that could not be written or removed is told in a box.
    void ApplyDesktopOption(bool wanted, bool& flag, bool (*apply)(bool, QStringList*), const QString& addFailed,
                            const QString& removeFailed);

    QGroupBox* fraBase;
    QGroupBox* fraHash;
    QGroupBox* fraMenu;
    QLabel* lblDir;
    QLabel* lblRemoveDir;
};
