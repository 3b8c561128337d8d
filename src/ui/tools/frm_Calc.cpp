/*
 * Runs a modeless window that hashes the typed text with every digest kind and shows one read-only
 * box per kind. Each text change or Unicode click calls Recompute. Recompute hashes Text(), with
 * CR LF line breaks, through cls_CRC32 for CRC32 and through mod_Hash for the other kinds. One
 * window is kept in LoadedCalcWindow: ShowCalcWindow reuses it, and closeEvent clears it so the
 * next call builds a new one.
 */
#include "ui/tools/frm_Calc.h"

#include "digest/cls_CRC32.h"
#include "digest/mod_Hash.h"
#include "platform/widgets/Clipboard.h"
#include "platform/widgets/LabelColumn.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/WindowOps.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace {

using platform::PixelsOf;

// Being a QPointer, it also becomes null by itself when the window is deleted.
QPointer<frm_Calc> LoadedCalcWindow;

// The kinds after the eight first add a row each above the text.
constexpr int LaterRowsTwips = 300 * (DigestKindCount - 8);

QPushButton* PlacedButton(const char* caption, QWidget* parent, int left)
{
    // The caption is translated in the frm_Calc context, where the QT_TRANSLATE_NOOP markers at
    // the call sites register it.
    auto* button = new QPushButton(QCoreApplication::translate("frm_Calc", caption), parent);
    // All buttons share one row below the text. With ten kinds, for example, LaterRowsTwips is 600
    // and the row sits at 4140 twips.
    button->setGeometry(platform::TwipsRect(left, 3540 + LaterRowsTwips, 1035, 315));
    return button;
}

} // namespace

frm_Calc::frm_Calc(QWidget& owner)
    : QDialog(&owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_txtStr(new QPlainTextEdit(this)), m_chkUnicode(new QCheckBox(tr("&Unicode"), this)),
      m_cmdCopy(PlacedButton(QT_TRANSLATE_NOOP("frm_Calc", "&Copy"), this, 2160)), m_cmdPaste(PlacedButton(QT_TRANSLATE_NOOP("frm_Calc", "&Paste"), this, 3240)),
      m_cmdClear(PlacedButton(QT_TRANSLATE_NOOP("frm_Calc", "Clea&r"), this, 4320)), m_cmdClose(PlacedButton(QT_TRANSLATE_NOOP("frm_Calc", "Cl&ose"), this, 5400))
{
    // Each closed window is deleted, so the next showing starts from an empty text.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Hash Calculator"));
    setFixedSize(PixelsOf(6600), PixelsOf(4050 + LaterRowsTwips));

    for (int i = 0; i < DigestKindCount; ++i) {
        m_lblMain[i] = new QLabel(DigestCaption(DigestKinds[i]), this);
        m_lblMain[i]->move(PixelsOf(120), PixelsOf(180 + 307 * i));
        m_txtHash[i] = new QLineEdit(this);
        m_txtHash[i]->setReadOnly(true);
        m_txtHash[i]->setBackgroundRole(QPalette::Button);
        m_txtHash[i]->setGeometry(platform::TwipsRect(900, 180 + 300 * i, 5535, 285));
    }
    auto* lblText = new QLabel(tr("String:"), this);
    lblText->move(PixelsOf(120), PixelsOf(2640 + LaterRowsTwips));
    m_txtStr->setGeometry(platform::TwipsRect(900, 2580 + LaterRowsTwips, 5535, 855));
    // Tab moves focus to the Unicode box instead of typing a tab into the text.
    m_txtStr->setTabChangesFocus(true);
    m_chkUnicode->setGeometry(platform::TwipsRect(900, 3600 + LaterRowsTwips, 1095, 255));
    setTabOrder(m_txtStr, m_chkUnicode);

    connect(m_txtStr, &QPlainTextEdit::textChanged, this, &frm_Calc::Recompute);
    connect(m_chkUnicode, &QCheckBox::clicked, this, &frm_Calc::Recompute);
    connect(m_cmdCopy, &QPushButton::clicked, this, &frm_Calc::cmdCopy_Click);
    connect(m_cmdPaste, &QPushButton::clicked, this, &frm_Calc::cmdPaste_Click);
    connect(m_cmdClear, &QPushButton::clicked, this, &frm_Calc::cmdClear_Click);
    connect(m_cmdClose, &QPushButton::clicked, this, &QWidget::close);

    // Load.
    mod_Main::ApplyFontToControls(this, QStringLiteral("Tahoma"), 8);
    // The later kinds' captions ("BLAKE2b-512:") are wider than the column the
    // first eight fit in.
    QList<QLabel*> captions{lblText};
    QList<QWidget*> boxes{m_txtStr};
    for (int i = 0; i < DigestKindCount; ++i) {
        captions << m_lblMain[i];
        boxes << m_txtHash[i];
    }
    platform::KeepBoxesClearOfLabels(captions, boxes);
    // Fills the boxes with the digests of the empty text at once, since no change signal has fired
    // yet.
    Recompute();
}

frm_Calc::~frm_Calc() = default;

void frm_Calc::closeEvent(QCloseEvent* event)
{
    // Unloaded: the next opening loads afresh, also before this one is deleted.
    LoadedCalcWindow = nullptr;
    QDialog::closeEvent(event);
}

QString frm_Calc::Text() const
{
    QString text = m_txtStr->toPlainText();
    // A typed "a", Enter, "b" becomes the four characters a, CR, LF, b, so the digests are those
    // of text with CR LF breaks.
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

cls_CRC32& frm_Calc::Crc32()
{
    // Created at the first CRC32, which the Recompute call in the constructor already reaches.
    if (!m_crc32)
        m_crc32 = std::make_unique<cls_CRC32>();
    return *m_crc32;
}

void frm_Calc::Recompute()
{
    for (const DigestKindInfo& info : DigestKinds) {
        const bool unicode = m_chkUnicode->isChecked();
        m_txtHash[IndexOf(info.kind)]->setText(info.kind == DigestKind::CRC32
                                                   ? Crc32().GetCRC32Hash_String(Text(), unicode)
                                                   : mod_Hash::GetTextHash(Text(), info.kind, unicode));
    }
    // A long digest shows its start, as in the compare window.
    for (QLineEdit* box : m_txtHash)
        box->setCursorPosition(0);
}

void frm_Calc::cmdCopy_Click()
{
    QString text;
    for (int i = 0; i < DigestKindCount; ++i)
        text += m_lblMain[i]->text() + QLatin1Char(' ') + m_txtHash[i]->text() + QLatin1String("\r\n");
    mod_Main::SetClipboardText(text);
}

void frm_Calc::cmdPaste_Click()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // Without a clipboard the text is empty, and nothing is inserted.
    const QString text = clipboard ? clipboard->text() : QString();
    if (!text.isEmpty())
        m_txtStr->insertPlainText(text);
}

void frm_Calc::cmdClear_Click()
{
    // Clearing also fires textChanged, so the boxes show the digests of the empty text.
    m_txtStr->clear();
    m_txtStr->setFocus();
}

void ShowCalcWindow(QWidget& owner)
{
    // A loaded window is reused with its text.
    if (!LoadedCalcWindow)
        LoadedCalcWindow = new frm_Calc(owner);
    // The owner leaves the topmost band while the calculator is shown and raised, then takes back
    // the topmost state that Settings asks for.
    mod_Main::SetTopMost(&owner, false, true);
    LoadedCalcWindow->show();
    LoadedCalcWindow->raise();
    mod_Main::SetTopMost(&owner, Settings.AlwaysOnTop, true);
}

// Null when no calculator is loaded, including right after one is closed.
frm_Calc* CalcWindow() { return LoadedCalcWindow; }
