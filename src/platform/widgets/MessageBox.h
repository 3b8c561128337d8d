#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace platform {

// Shows a message box titled "Tallyfern" (or the caption given) and returns the
// button pressed. Every message of the program goes through here, so that a
// test can answer it instead of a person.
QMessageBox::StandardButton ShowMessage(QWidget* parent, const QString& text, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons, const QString& caption = {});

// The text, then the reason on a line of its own when there is one, in a box
// without an icon: how a failed file operation is told.
void ShowFailure(QWidget* parent, QString text, const QString& reason);

struct ShownMessage {
    QString caption;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
};

// While set, messages are handed to the answerer instead of being shown.
using MessageAnswerer = std::function<QMessageBox::StandardButton(const ShownMessage&)>;
void SetMessageAnswerer(MessageAnswerer answerer);

} // namespace platform
