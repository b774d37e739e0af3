#include "RecordingPaintDevice.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace quorvel::Gui::Test {

class RecordingPaintDevice::Engine : public QPaintEngine
{
public:
    explicit Engine(RecordingPaintDevice *device)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , m_device(device)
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
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
    void drawLines(const QLineF *lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            m_device->lines.append(m_transform.map(lines[i]));
            m_device->lineColors.append(m_pen.color());
        }
    }
    void drawLines(const QLine *lines, int count) override
    {
        for (int i = 0; i < count; ++i) {
            m_device->lines.append(m_transform.map(QLineF(lines[i])));
            m_device->lineColors.append(m_pen.color());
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
            clip = painter->deviceTransform().mapRect(painter->clipBoundingRect());
        m_device->texts.append({ textItem.text(), m_transform.map(p), m_transform.mapRect(ink), clip });
    }

private:
    RecordingPaintDevice *m_device;
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
};

RecordingPaintDevice::RecordingPaintDevice(const QSize &size)
    : m_size(size)
    , m_engine(std::make_unique<Engine>(this))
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
    texts.clear();
    fills.clear();
    pathCount = 0;
}

int RecordingPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    case PdmWidthMM:
        return m_size.width() * 254 / 960;
    case PdmHeightMM:
        return m_size.height() * 254 / 960;
    }
    return 0;
}

} // namespace quorvel::Gui::Test
