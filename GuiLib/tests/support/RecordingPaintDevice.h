#pragma once
// A paint device that records lines, texts and filled rectangles instead of drawing them, so
// that a test can check what a painter routine drew. It has the font resolution and device pixel
// ratio of the primary screen, as a view's viewport has; what it records is in logical pixels.

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>

namespace quorvel::Gui::Test {

class RecordingPaintDevice : public QPaintDevice
{
public:
    struct Text
    {
        QString text;
        QPointF baseline;
        QRectF ink;  // the glyphs' tight bounds
        QRectF clip; // the painter's clip bounds; null without clipping
    };
    struct Fill
    {
        QRectF rect;
        QColor brush;
        QColor pen;
    };

    // size in logical pixels.
    explicit RecordingPaintDevice(const QSize &size);
    ~RecordingPaintDevice() override;

    QPaintEngine *paintEngine() const override;

    QList<QLineF> lines;
    QList<QColor> lineColors;
    QList<Text> texts;
    QList<Fill> fills;
    int pathCount = 0;

    QStringList textList() const;
    void clear();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    QSize m_size;
    int m_dpi;
    qreal m_ratio;
    std::unique_ptr<Engine> m_engine;
};

} // namespace quorvel::Gui::Test
