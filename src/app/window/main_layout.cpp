/*
 * Works out the main window's geometry and the results bar's numbers from plain values, keeping no
 * state.
 */
#include "app/window/main_layout.h"

#include <algorithm>

namespace kv {
namespace {

constexpr double ViewerAspect = 2.03125;
constexpr double NarrowAspect = 1.71875;
constexpr double ToolBarFull = 60;
constexpr double ToolButtonsLeast = 50;

}  // namespace

TMainLayout ComputeMainLayout(QSizeF client, double topPos, bool phone)
{
    TMainLayout out;
    const double work = client.height() - topPos;
    double h = work;
    // The check of work guards the division. A client of 1100 × 740 with topPos 0 gives a viewer
    // 640 high and 1300 wide, starting at x = -100.
    if (!phone && work > 0 && client.width() / work < NarrowAspect)
        h = client.width() * 640 / 1100;
    const double w = h * ViewerAspect;
    double top = topPos;
    if (work > h) {
        // Of the 100 left over in that case the tool bar takes 60 and the bottom bar 40; up to 60,
        // the bottom bar takes it all.
        const double d = work - h;
        if (d > ToolBarFull) {
            out.BottomBarHeight = d - ToolBarFull;
            out.ToolBarHeight = ToolBarFull;
            top += ToolBarFull;
        } else {
            out.BottomBarHeight = d;
        }
    }
    out.Viewer = QRectF((client.width() - w) / 2, top, w, h);
    const double left = out.Viewer.x();
    out.SidePanels = left > 0;
    if (out.SidePanels) {
        out.LeftPanel = QRectF(0, topPos, left, work);
        out.RightPanel = QRectF(client.width() - left, topPos, left, work);
    }
    out.UseToolButtons = out.ToolBarHeight >= ToolButtonsLeast && !phone;
    return out;
}

TResultsValue ResultsFromValue(int32_t value)
{
    // A scene that counts down past nothing shows nothing done, not a
    // negative share; done never passes the total.
    TResultsValue out;
    out.Total = std::max(value / 1000, 0);
    // 5003 gives 3 of 5, or 60 percent; 5009 is held to 5 of 5.
    out.Done = std::clamp(value % 1000, 0, out.Total);
    out.Percent = out.Total == 0 ? 0 : double(out.Done) / out.Total * 100;
    return out;
}

}  // namespace kv
