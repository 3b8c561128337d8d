#include "platform/widgets/StatusPanels.h"

#include "platform/widgets/Twips.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QStatusBar>
#include <algorithm>

namespace platform {

namespace {

// A panel whose text never widens the window: what does not fit is shown with
// "…" in its middle, so both ends of a long path stay in sight.
class StatusPanel : public QLabel {
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override { return {minimumWidth(), QLabel::minimumSizeHint().height()}; }
    QSize sizeHint() const override { return minimumSizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect area = contentsRect();
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width()));
    }
};

} // namespace

StatusPanels::StatusPanels(QStatusBar& bar)
{
    constexpr int WidthsTwips[] = {6000, 6000, 3000};
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new StatusPanel(&bar);
        m_panels[i]->setMinimumWidth(PixelsOf(WidthsTwips[i]));
        m_panels[i]->setTextFormat(Qt::PlainText);
        // The last panel takes what room is left; it shows a full path.
        bar.addWidget(m_panels[i], i + 1 == PathPanel ? 1 : 0);
    }
    m_progressBar = new QProgressBar(&bar);
    m_progressBar->setRange(0, 100);
    m_progressBar->setTextVisible(false);
    m_progressBar->setMaximumWidth(PixelsOf(1500));
    m_progressText = new QLabel(&bar);
    m_progressText->setTextFormat(Qt::PlainText);
    bar.addPermanentWidget(m_progressText);
    bar.addPermanentWidget(m_progressBar);
    SetProgress(-1, QString());
}

QString StatusPanels::Text(int panel) const { return m_panels.at(panel - 1)->text(); }

void StatusPanels::SetText(int panel, const QString& text) { m_panels.at(panel - 1)->setText(text); }

void StatusPanels::SetProgress(int percent, const QString& text)
{
    m_progressBar->setValue(std::max(percent, 0));
    m_progressBar->setVisible(percent >= 0 && !text.isEmpty());
    m_progressText->setText(text);
    m_progressText->setVisible(!text.isEmpty());
}

int StatusPanels::ProgressPercent() const { return m_progressBar->isHidden() ? -1 : m_progressBar->value(); }

QString StatusPanels::ProgressText() const { return m_progressText->text(); }

} // namespace platform
