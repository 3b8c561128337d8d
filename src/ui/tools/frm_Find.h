#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

namespace platform {
class ListView;
}

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The search state kept for as long as the program runs.
struct FindStateRecord {
    int StartRow = 0; // the row the previous pass began at; 0 before the first search
    bool MatchCase = false;
    bool SearchUp = false;
};
extern FindStateRecord FindState;
// The text of the last successful search; "" after a failed one.
extern QString LastFindText;
// Set while the find window is loaded.
extern bool FindWindowOpen;

struct FindFlags {
    bool MatchCase;
    bool SearchUp;
};

// Told of the row a search selected, as of a click on it.
using RowClicked = std::function<void(int row)>;

// Searches the list for the first row, in the search direction, whose
// texts (joined with NUL between the columns) contain the text, and selects
// it. Given flags are stored in FindState first; without them the stored ones
// apply. The text is taken by value: the search empties LastFindText, which
// Find Next passes. The end of the list is reported in a box owned by owner. An empty
// list answers false silently.
bool FindInList(platform::ListView& list, const RowClicked& clicked, QWidget* owner, QString text,
                std::optional<FindFlags> flags = std::nullopt);

// Makes the row the only selected row and the current item, scrolls it into
// view and tells clicked of it.
void SelectListRow(platform::ListView& list, const RowClicked& clicked, int row);

// The modeless search dialog, owned by the window that opens it.
class frm_Find : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(frm_Find)

public:
    frm_Find(QWidget& owner, platform::ListView& list, RowClicked clicked);

    QLineEdit& txtFind() const { return *m_txtFind; }
    QPushButton& cmdFind() const { return *m_cmdFind; }
    QCheckBox& Check1() const { return *m_check1; }
    QRadioButton& Option1() const { return *m_option1; }
    QRadioButton& Option2() const { return *m_option2; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void cmdFind_Click();

    platform::ListView& m_list;
    RowClicked m_clicked;
    QLineEdit* m_txtFind;
    QPushButton* m_cmdFind;
    QCheckBox* m_check1;
    QRadioButton* m_option1;
    QRadioButton* m_option2;
};

// Loads the dialog (a loaded one is left as it is) and shows it over its
// owner (the main window), which steps out of the topmost band while it appears.
void ShowFindWindow(QWidget& owner, platform::ListView& list, RowClicked clicked);
// The loaded dialog, or nullptr.
frm_Find* FindWindow();
// Unloads the dialog if it is loaded.
void UnloadFindWindow();
