#pragma once
// A paint device that records lines, texts, rectangles and pixmap targets instead of drawing
// them, so that a test can check what a painter routine drew. By default it has the font
// resolution and device pixel ratio of the primary screen, as a view's viewport has; what it
// records is in logical pixels. A device made with a resolution (a printer page, say) has that
// resolution and ratio 1.

#include <QColor>
#include <QFont>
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
        QFont font;
    };
    struct Fill
    {
        QRectF rect;
        QColor brush;
        QColor pen;
    };

    // size in logical pixels.
    explicit RecordingPaintDevice(const QSize &size);
    RecordingPaintDevice(const QSize &size, int dpi);
    ~RecordingPaintDevice() override;

    QPaintEngine *paintEngine() const override;

    QList<QLineF> lines;
    QList<QColor> lineColors;
    QList<qreal> lineWidths; // the pen's width (0: cosmetic)
    QList<Text> texts;
    QList<Fill> fills;
    int pathCount = 0;
    QList<QRectF> pixmapTargets;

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
