#pragma once

#include <QString>
#include <array>

class QLabel;
class QProgressBar;
class QStatusBar;

namespace platform {

// The text panels by their numbers: the list's totals, the latest run's
// progress or outcome, the path of the clicked row.
enum StatusPanelNumber : int { TotalsPanel = 1, RunPanel = 2, PathPanel = 3 };

// The status bar's three text panels, numbered from 1 as the program speaks of them.
class StatusPanels {
public:
    // Adds the panels to the bar, at their design widths in twips.
    explicit StatusPanels(QStatusBar& bar);

    QString Text(int panel) const;
    void SetText(int panel, const QString& text);

    // The run's progress, right of the panels: a text, and a bar at the
    // percent (hidden when it is below 0). An empty text hides both.
    void SetProgress(int percent, const QString& text);
    int ProgressPercent() const; // -1 while the bar is hidden
    QString ProgressText() const;

private:
    std::array<QLabel*, 3> m_panels;
    QProgressBar* m_progressBar;
    QLabel* m_progressText;
};

} // namespace platform
