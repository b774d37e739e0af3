#pragma once
// The arithmetic of the remote view editor that has no widget in it: the value list of a List
// item from a property's range, the step by which pasted copies cascade off their twins, and
// the zoom steps of a pinch, and where a point lies against the viewport's border.

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QVector>

#include <functional>

#include "types/RemoteControlTypes.h"

class QStyle;

namespace P7742::GUI::Views::RemoteView {

// Member bit of a remote-control record's values.
constexpr quint64 kValuesMember = 0x100000;
// Control flag of an EQ control that shows the large EQ.
constexpr int kLargeEqFlag = 0x20;

// The zoom range of a view in percent. A zoom from a record outside it (a damaged or foreign
// project) is not applied: 0 would make the view's transform singular.
constexpr int kMinZoom = 50;
constexpr int kMaxZoom = 400;
constexpr bool zoomInRange(int zoom) { return zoom >= kMinZoom && zoom <= kMaxZoom; }

// The most entries a List item gets from a range; a longer list is cut with a warning.
constexpr int maxListValues = 10000;

// minimum + i * step for i = 0, 1, ... while not above maximum (with a tolerance of 1e-9 x
// step, so that accumulated rounding neither drops the last value nor adds one). A step of 0
// or less, or one that is not finite, lists the minimum and, when different, the maximum.
// cut, when given, tells whether the list was cut at maxListValues.
QVector<double> listValueSteps(double minimum, double maximum, double step, bool *cut = nullptr);

// The cascade step of pasted copies from the spacing settings; (1, 1) when both are 0, so
// that copies on their twins always move away.
QPointF pasteCascadeStep(int horizontal, int vertical);

// Moves the copies by step while onTwins(total offset so far) holds: at most sceneItems + 1
// rounds, since each round must leave at least one twin behind. The total offset.
QPointF cascadeOffset(const QPointF &step, int sceneItems,
                      const std::function<bool(const QPointF &offset)> &onTwins);

// Where a point (viewport coordinates) lies against the border, for auto-scrolling: near an
// edge means within the margin of it or beyond it; beyond means outside the viewport.
enum ViewportRegion {
    VR_NearLeft = 0x01,
    VR_NearTop = 0x02,
    VR_NearRight = 0x04,
    VR_NearBottom = 0x08,
    VR_BeyondLeft = 0x10,
    VR_BeyondTop = 0x20,
    VR_BeyondRight = 0x40,
    VR_BeyondBottom = 0x80,
};
int viewportRegions(const QPoint &pos, const QSize &viewport, int margin);
// The auto-scroll margin: the style's custom metric 9 (20 pixels in the application style),
// 10 pixels when the style answers 0.
int autoScrollMargin(const QStyle *style);

// The selection-frame margin around an item: the style's custom metric 7, 8 pixels when the
// style answers 0 or less.
int itemFrameMargin(const QStyle *style);
// The style's default spacing between layout items in the orientation; 6 when it has none.
int defaultSpacing(const QStyle *style, Qt::Orientation orientation);
// The user's spacing of items in the orientation ("UserPreferences"/"GraphicsSpaceHor" or
// "GraphicsSpaceVer"), read afresh each time; defaultSpacing when unset.
int userSpacing(Qt::Orientation orientation, const QStyle *style);

// The EQ item type an EQ control shows for its property's extended id (1 4-band, 2 and 3
// 16-band, 4 and 5 16-band with curve selection), the large forms with large; RCT_Unknown
// for any other id.
quorvel::Gui::RemoteControlType eqItemType(quint16 extendedId, bool large);

// The zoom requests of a pinch: begin() at the gesture's start, then update() with each new
// total scale factor, which answers +1 (zoom in), -1 (zoom out) or 0. The first step needs a
// scale 0.3 away from 1.0, every further one 0.1 more.
class CPinchZoomSteps
{
public:
    void begin() { m_scale = 1.0; }
    int update(double totalScale);
    double scale() const { return m_scale; }

private:
    double m_scale = 1.0;
};

} // namespace P7742::GUI::Views::RemoteView
