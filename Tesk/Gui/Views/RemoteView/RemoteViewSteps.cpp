// The editor's widget-free arithmetic (list values, paste cascade, pinch steps) and the
// margins and spacings it takes from the style and the user's settings.
#include "RemoteViewSteps.h"

#include "CAppSettings.h"

#include <QSizePolicy>
#include <QStyle>
#include <QtGlobal>

#include <cmath>

namespace P7742::GUI::Views::RemoteView {

QVector<double> listValueSteps(double minimum, double maximum, double step, bool *cut)
{
    if (cut)
        *cut = false;
    QVector<double> values;
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || maximum < minimum)
        return values;
    if (!(step > 0) || !std::isfinite(step)) {
        values << minimum;
        if (maximum != minimum)
            values << maximum;
        return values;
    }
    const double tolerance = 1e-9 * step;
    for (qint64 i = 0;; ++i) {
        const double value = minimum + double(i) * step;
        if (value > maximum + tolerance)
            break;
        if (values.size() == maxListValues) {
            qWarning("List values from %g to %g by %g cut at %d entries", minimum, maximum, step,
                     maxListValues);
            if (cut)
                *cut = true;
            break;
        }
        values << value;
    }
    return values;
}

QPointF pasteCascadeStep(int horizontal, int vertical)
{
    if (horizontal == 0 && vertical == 0)
        return QPointF(1, 1);
    return QPointF(horizontal, vertical);
}

QPointF cascadeOffset(const QPointF &step, int sceneItems,
                      const std::function<bool(const QPointF &offset)> &onTwins)
{
    QPointF offset;
    for (int round = 0; round <= sceneItems && onTwins(offset); ++round)
        offset += step;
    return offset;
}

int viewportRegions(const QPoint &pos, const QSize &viewport, int margin)
{
    int regions = 0;
    if (pos.x() <= margin)
        regions |= VR_NearLeft;
    else if (pos.x() >= viewport.width() - margin)
        regions |= VR_NearRight;
    if (pos.y() <= margin)
        regions |= VR_NearTop;
    else if (pos.y() >= viewport.height() - margin)
        regions |= VR_NearBottom;
    if (pos.x() < 0)
        regions |= VR_BeyondLeft;
    else if (pos.x() > viewport.width())
        regions |= VR_BeyondRight;
    if (pos.y() < 0)
        regions |= VR_BeyondTop;
    else if (pos.y() > viewport.height())
        regions |= VR_BeyondBottom;
    return regions;
}

int autoScrollMargin(const QStyle *style)
{
    const int margin =
        style ? style->pixelMetric(QStyle::PixelMetric(QStyle::PM_CustomBase + 9)) : 0;
    return margin != 0 ? margin : 10;
}

int CPinchZoomSteps::update(double totalScale)
{
    // The threshold is fixed before either check, so one update asks for one step at most.
    const double threshold = m_scale == 1.0 ? 0.3 : 0.1;
    int request = 0;
    if (totalScale > m_scale + threshold) {
        m_scale += threshold;
        request = 1;
    }
    if (totalScale < m_scale - threshold) {
        m_scale -= threshold;
        request = -1;
    }
    return request;
}

quorvel::Gui::RemoteControlType eqItemType(quint16 extendedId, bool large)
{
    using namespace quorvel::Gui;
    switch (extendedId) {
    case 1: return large ? RCT_Eq4BandLarge : RCT_Eq4Band;
    case 2:
    case 3: return large ? RCT_Eq16BandLarge : RCT_Eq16Band;
    case 4:
    case 5: return large ? RCT_Eq16BandCurveSelLarge : RCT_Eq16BandCurveSel;
    default: return RCT_Unknown;
    }
}

int itemFrameMargin(const QStyle *style)
{
    const int margin = style ? style->pixelMetric(QStyle::PixelMetric(QStyle::PM_CustomBase + 7)) : 0;
    return margin > 0 ? margin : 8;
}

int defaultSpacing(const QStyle *style, Qt::Orientation orientation)
{
    if (!style)
        return 6;
    int spacing = style->pixelMetric(orientation == Qt::Vertical ? QStyle::PM_LayoutVerticalSpacing
                                                                 : QStyle::PM_LayoutHorizontalSpacing);
    if (spacing < 0)
        spacing = style->layoutSpacing(QSizePolicy::DefaultType, QSizePolicy::DefaultType, orientation);
    return spacing < 0 ? 6 : spacing;
}

int userSpacing(Qt::Orientation orientation, const QStyle *style)
{
    Controller::CAppSettings settings;
    settings.beginGroup(QStringLiteral("UserPreferences"));
    const QString key = orientation == Qt::Vertical ? QStringLiteral("GraphicsSpaceVer")
                                                    : QStringLiteral("GraphicsSpaceHor");
    return settings.value(key, defaultSpacing(style, orientation)).toInt();
}

} // namespace P7742::GUI::Views::RemoteView
