#include "RecordingPaintDevice.h"

#include "GuiTestSupport.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace quorvel::Gui::Test {

class RecordingPaintDevice::Engine : public QPaintEngine
{
public:
    Engine(RecordingPaintDevice *device, qreal ratio)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , m_device(device)
        , m_toLogical(QTransform::fromScale(1 / ratio, 1 / ratio))
        , m_transform(m_toLogical)
    { }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & DirtyPen)
            m_pen = state.pen();
        if (state.state() & DirtyBrush)
            m_brush = state.brush();
        // Recorded in logical pixels: the painter's transform includes the device's ratio.
        if (state.state() & DirtyTransform)
            m_transform = state.transform() * m_toLogical;
    }
    void drawPixmap(const QRectF &target, const QPixmap &, const QRectF &) override
    {
        m_device->pixmapTargets.append(m_transform.mapRect(target));
    }
    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            m_device->lines.append(m_transform.map(lines[i]));
            m_device->lineColors.append(m_pen.color());
            m_device->lineWidths.append(m_pen.widthF());
        }
    }
    void drawLines(const QLine *lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            m_device->lines.append(m_transform.map(QLineF(lines[i])));
            m_device->lineColors.append(m_pen.color());
            m_device->lineWidths.append(m_pen.widthF());
        }
    }
    void drawRects(const QRectF *rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            m_device->fills.append({ m_transform.mapRect(rects[i]),
                                     m_brush.style() == Qt::NoBrush ? QColor() : m_brush.color(),
                                     m_pen.style() == Qt::NoPen ? QColor() : m_pen.color() });
    }
    void drawRects(const QRect *rects, int count) override
    {
        for (int i = 0; i < count; ++i) {
            const QRectF r(rects[i]);
            drawRects(&r, 1);
        }
    }
    void drawPath(const QPainterPath &) override { ++m_device->pathCount; }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { ++m_device->pathCount; }
    void drawTextItem(const QPointF &p, const QTextItem &textItem) override
    {
        const QFontMetricsF metrics(textItem.font());
        const QRectF ink = metrics.tightBoundingRect(textItem.text()).translated(p);
        QRectF clip;
        if (QPainter *painter = this->painter(); painter && painter->hasClipping())
            clip = (painter->deviceTransform() * m_toLogical).mapRect(painter->clipBoundingRect());
        m_device->texts.append({ textItem.text(), m_transform.map(p), m_transform.mapRect(ink), clip, textItem.font() });
    }

private:
    RecordingPaintDevice *m_device;
    QTransform m_toLogical;
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
};

RecordingPaintDevice::RecordingPaintDevice(const QSize &size)
    : m_size(size)
    , m_dpi(screenResolution().dpi)
    , m_ratio(screenResolution().ratio)
    , m_engine(std::make_unique<Engine>(this, m_ratio))
{ }

RecordingPaintDevice::RecordingPaintDevice(const QSize &size, int dpi)
    : m_size(size)
    , m_dpi(dpi)
    , m_ratio(1)
    , m_engine(std::make_unique<Engine>(this, m_ratio))
{ }

RecordingPaintDevice::~RecordingPaintDevice() = default;

QPaintEngine *RecordingPaintDevice::paintEngine() const
{
    return m_engine.get();
}

QStringList RecordingPaintDevice::textList() const
{
    QStringList list;
    for (const Text &t : texts)
        list << t.text;
    return list;
}

void RecordingPaintDevice::clear()
{
    lines.clear();
    lineColors.clear();
    lineWidths.clear();
    pixmapTargets.clear();
    texts.clear();
    fills.clear();
    pathCount = 0;
}

int RecordingPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return qRound(m_size.width() * m_ratio);
    case PdmHeight:
        return qRound(m_size.height() * m_ratio);
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return m_dpi;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    case PdmDevicePixelRatio:
        return qRound(m_ratio);
    case PdmDevicePixelRatioScaled:
        return qRound(m_ratio * QPaintDevice::devicePixelRatioFScale());
    case PdmWidthMM:
        return m_size.width() * 254 / (10 * m_dpi);
    case PdmHeightMM:
        return m_size.height() * 254 / (10 * m_dpi);
    }
    return 0;
}

} // namespace quorvel::Gui::Test
