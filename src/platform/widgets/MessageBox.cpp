#include "platform/widgets/MessageBox.h"

#include "platform/widgets/Clipboard.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QShortcut>

namespace platform {

namespace {
MessageAnswerer& Answerer()
{
    static MessageAnswerer answerer;
    return answerer;
}
// What Ctrl+C in a Windows message box puts on the clipboard: the caption,
// the text and the buttons between dashed rules.
QString CopiedText(const QMessageBox& box)
{
    const QString rule = QStringLiteral("---------------------------\n");
    QStringList buttons;
    for (const QAbstractButton* button : box.buttons())
        buttons << button->text().remove(QLatin1Char('&'));
    return rule + box.windowTitle() + QLatin1Char('\n') + rule + box.text() + QLatin1Char('\n') + rule +
           buttons.join(QStringLiteral("   ")) + QLatin1Char('\n') + rule;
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
    // As in the message boxes of Windows, Ctrl+C copies what the box says.
    const QShortcut copy(QKeySequence::Copy, &box, [&box] { mod_Main::SetClipboardText(CopiedText(box)); });
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

void ShowFailure(QWidget* parent, QString text, const QString& reason)
{
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    ShowMessage(parent, text, QMessageBox::NoIcon, QMessageBox::Ok);
}

} // namespace platform
