/*
 * Shows a message box and returns the button chosen. When a MessageAnswerer has been set with
 * SetMessageAnswerer, it receives the message instead and its answer is returned, with nothing
 * shown. An empty caption becomes the application's name.
 */
#include "platform/MessageBox.h"

#include <QCoreApplication>

namespace platform {

namespace {
MessageAnswerer& Answerer()
{
    static MessageAnswerer answerer;
    return answerer;
}
} // namespace

void SetMessageAnswerer(MessageAnswerer answerer) { Answerer() = std::move(answerer); }

QMessageBox::StandardButton ShowMessage(QWidget* parent, const QString& text, QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons, const QString& caption)
{
    const ShownMessage message{caption.isEmpty() ? QCoreApplication::applicationName() : caption, text, icon,
                               buttons};
    if (Answerer())
        return Answerer()(message);
    QMessageBox box(message.icon, message.caption, message.text, message.buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace platform
