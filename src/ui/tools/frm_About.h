#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QUrl>

class QFrame;
class QLabel;
class QPushButton;

// The modal about box: product name, version, build date, maker and contact.
class frm_About : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(frm_About)

public:
    explicit frm_About(QWidget* owner);

    QLabel& lblVer() const { return *m_lblVer; }
    QLabel& lblDate() const { return *m_lblDate; }
    QLabel& lblCR() const { return *m_lblCR; }
    QLabel& Label1() const { return *m_label1; }
    QLabel& lblURL() const { return *m_lblURL; }
    QFrame& Frame1() const { return *m_frame1; }
    QPushButton& cmdOk() const { return *m_cmdOk; }

private:
    QFrame* m_frame1;
    QLabel* m_lblVer;
    QLabel* m_lblDate;
    QLabel* m_lblCR;
    QLabel* m_label1;
    QLabel* m_lblURL;
    QPushButton* m_cmdOk;
};

// Shows the about box modally over its owner; returns when it is closed.
void ShowAboutBox(QWidget* owner);

// The search page for this program on a software download site.
QUrl UpdateAddress();
// Opens the update page in the default browser; a failure is passed over.
void OpenUpdatePage();
