#pragma once

#include <QRectF>
#include <QRgb>
#include <QSizeF>
#include <cstdint>

namespace kv {

// Where the main window puts the viewer and the bars around it. The viewer
// keeps the aspect 2.03125 of the lessons; a window narrower than 1.71875
// of its work height gets a viewer as tall as 640 / 1100 of its width, which
// is wider than the window, so the viewer's sides fall outside it.
struct TMainLayout {
    QRectF Viewer;
    // 0 when the bar is hidden.
    double ToolBarHeight = 0;
    double BottomBarHeight = 0;
    bool SidePanels = false;
    QRectF LeftPanel, RightPanel;
    bool UseToolButtons = false;
};

// `topPos` is the caption bar's height; a phone gets the whole work height.
TMainLayout ComputeMainLayout(QSizeF client, double topPos, bool phone);

// What the results bar shows for a scene's packed value: total × 1000 + done.
struct TResultsValue {
    int32_t Done = 0;
    int32_t Total = 0;
    double Percent = 0;
};
TResultsValue ResultsFromValue(int32_t value);

// The results bar's progress bar: its trough and the share done.
inline constexpr QRgb ResultsTroughColour = 0xFF0E3A4A;
inline constexpr QRgb ResultsDoneColour = 0xFF2E9E44;

}  // namespace kv
