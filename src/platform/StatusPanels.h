#pragma once

#include <QString>
#include <array>

class QLabel;
class QStatusBar;

namespace platform {

// The status bar's three text panels, numbered from 1 as the program speaks of them.
class StatusPanels {
public:
    // Adds the panels to the bar, at their design widths in twips.
    explicit StatusPanels(QStatusBar& bar);

    QString Text(int panel) const;
    void SetText(int panel, const QString& text);

private:
    std::array<QLabel*, 3> m_panels;
};

} // namespace platform
