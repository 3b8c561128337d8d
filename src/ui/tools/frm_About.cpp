#include "ui/tools/frm_About.h"

#include "settings/VersionInfo.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/WebPage.h"
#include "platform/widgets/WindowOps.h"
#include "desktop/HashIcon.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QUrlQuery>

namespace {

using platform::PixelsOf;

// A label that sizes itself to its text, at a place given in twips.
QLabel* PlacedLabel(const QString& text, QWidget* parent, int left, int top, const QString& fontName,
                    double fontSize)
{
    auto* label = new QLabel(text, parent);
    // The font is applied before adjustSize, so the size is measured in that font.
    mod_Main::ApplyFontToControl(label, fontName, fontSize);
    label->adjustSize();
    label->move(PixelsOf(left), PixelsOf(top));
    return label;
}

} // namespace

frm_About::frm_About(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      m_frame1(new QFrame(this))
{
    const QString sansSerif = QStringLiteral("MS Sans Serif");
    setWindowTitle(tr("About"));
    setFixedSize(PixelsOf(3375), PixelsOf(2280));

    auto* image1 = new QLabel(this);
    image1->setGeometry(PixelsOf(180), PixelsOf(120), PixelsOf(480), PixelsOf(480));
    // The icon is drawn at 480 twips square, the size of its label.
    image1->setPixmap(ProgramIcon().pixmap(PixelsOf(480), PixelsOf(480)));
    PlacedLabel(QString::fromLatin1(VersionInfo::ProductName), this, 720, 60, QStringLiteral("Tahoma"), 24);

    m_frame1->setFrameShape(QFrame::Box);
    m_frame1->setFrameShadow(QFrame::Sunken);
    m_frame1->setGeometry(PixelsOf(60), PixelsOf(660), PixelsOf(3255), PixelsOf(1215));
    m_lblVer = PlacedLabel(QString(), m_frame1, 540, 240, sansSerif, 8.25);
    m_lblDate = PlacedLabel(QStringLiteral("2013.09"), m_frame1, 2100, 240, sansSerif, 8.25);
    m_lblCR = PlacedLabel(QString(), m_frame1, 0, 540, sansSerif, 8.25);
    m_label1 = PlacedLabel(QString::fromLatin1(VersionInfo::ContactCaption), m_frame1, 540, 840, sansSerif, 8.25);
    m_lblURL = PlacedLabel(QString::fromLatin1(VersionInfo::ContactAddress), m_frame1, 1080, 840, sansSerif, 8.25);
    m_lblURL->setCursor(Qt::PointingHandCursor);

    m_cmdOk = new QPushButton(tr("Ok"), this);
    m_cmdOk->setDefault(true);
    connect(m_cmdOk, &QPushButton::clicked, this, &QDialog::accept);

    // Load.
    m_lblVer->setText(tr("Version %1.%2.%3").arg(VersionInfo::Major).arg(VersionInfo::Minor).arg(VersionInfo::Revision));
    // Resized after the text is set, since PlacedLabel sized it for empty text.
    m_lblVer->adjustSize();
    m_lblCR->setText(QString::fromLatin1(VersionInfo::LegalCopyright));
    m_lblCR->adjustSize();
    // Centred across the frame: a frame 217 pixels wide and a label 157 wide give x = 30. The
    // label's top is kept.
    m_lblCR->move((m_frame1->width() - m_lblCR->width()) / 2, m_lblCR->y());
    // The button is 975 twips wide and is centred across the dialog in the same way.
    m_cmdOk->setGeometry((width() - PixelsOf(975)) / 2, PixelsOf(1920), PixelsOf(975), PixelsOf(315));
    mod_Main::SetTopMost(this, Settings.AlwaysOnTop, false);
}

void ShowAboutBox(QWidget* owner)
{
    frm_About box(owner);
    // Centres the box on its owner: the owner's centre less the box's own centre gives its
    // top-left. Without an owner, the box keeps its default place.
    if (owner)
        box.move(owner->geometry().center() - box.rect().center());
    // exec blocks until the box is closed; the box lives on the stack and is destroyed when this
    // returns.
    box.exec();
}

QUrl UpdateAddress()
{
    QUrl address;
    address.setScheme(QStringLiteral("http"));
    address.setHost(QStringLiteral("www.softpedia.com"));
    address.setPath(QStringLiteral("/search.aspx"));
    QUrlQuery query;
    // The product name is the search keyword; QUrlQuery carries it with the fixed sType item.
    query.addQueryItem(QStringLiteral("keyword"), QString::fromLatin1(VersionInfo::ProductName));
    query.addQueryItem(QStringLiteral("sType"), QStringLiteral("all"));
    address.setQuery(query);
    return address;
}

void OpenUpdatePage() { platform::OpenWebPage(UpdateAddress()); }
