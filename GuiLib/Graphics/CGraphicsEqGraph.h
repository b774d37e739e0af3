#pragma once
// Frequency-response diagram of an EQ: logarithmic frequency columns from 20 Hz to 20 kHz, a
// linear gain axis, grid and labels in a cached background, and curves drawn on top.

#include "CCurveData.h"
#include "EqGraphTypes.h"
#include "penvik_global.h"

#include <QGraphicsLayoutItem>
#include <QGraphicsRectItem>
#include <QMargins>
#include <QObject>
#include <QPixmap>
#include <QTransform>
#include <QVector>

class QPainterPath;

namespace quorvel::CoreLib::DataTypes {
class CEqFilter;
}

namespace quorvel::Gui::Graphics {

class PENVIK_EXPORT CGraphicsEqGraph : public QObject, public QGraphicsRectItem,
                                       public QGraphicsLayoutItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsLayoutItem)

public:
    explicit CGraphicsEqGraph(QGraphicsItem *parent = nullptr);
    CGraphicsEqGraph(const QRectF &rect, QGraphicsItem *parent = nullptr);
    CGraphicsEqGraph(qreal x, qreal y, qreal w, qreal h, QGraphicsItem *parent = nullptr);
    ~CGraphicsEqGraph() override;

    static double minimumFrequency() { return 20.0; }
    static double maximumFrequency() { return 20000.0; }

    // One frequency (Hz) per pixel column of the graph rectangle; empty until the first paint.
    const QVector<double> &frequencies() const { return m_frequencies; }
    // The plotting area in item coordinates; invalid (width or height <= 0) until rebuilt.
    QRectF graphRect() const { return m_graphRect; }
    QMargins margins() const { return m_margins; }
    double maximumGain() const { return m_maximumGain; }
    double minimumGain() const { return m_minimumGain; }
    double frequencyStep() const { return m_frequencyStep; }
    const QVector<CCurveData> &curves() const { return m_curves; }
    // Rebuilds of the background pixmap so far.
    int backgroundBuilds() const { return m_backgroundBuilds; }

    // Row of a gain from the top of the graph rectangle, between whole pixels; a gain that is
    // not a number gives the 0 dB row, rows are kept within -4 ... 5 graph heights.
    double gainToRow(double gain) const;
    // The whole row of gainToRow, where the grid, labels and handles go.
    double gainToPixelpos(double gain) const;
    double pixelposToGain(double y) const;
    // Frequency of a column; 0.0 outside the columns.
    double pixelposToFrequency(double x) const;
    // Column of a frequency; -1 without columns.
    int indexOfFrequency(double frequency) const;
    // A point of a curve; the closing points on the 0 dB row are never returned.
    QPointF curvePoint(int curveIndex, int pointIndex) const;

    void removeCurve(int index, bool redraw = true);
    void clearCurves(bool redraw = true);
    void fillFrequencies(double fmin, double fmax);

    // Toolkit operations.
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
    void setGeometry(const QRectF &rect) override;

signals:
    void graphRectChanged(QRectF newRect);
    void selectBand(quorvel::Gui::Graphics::EqBandNumber bandNumber);
    void requestEnablePeq(quorvel::Gui::Graphics::EqBandNumber bandNumber, bool enable = true);

public slots:
    virtual void repaint();
    virtual void clearNumberFrequency(quorvel::Gui::Graphics::CurveNumberKey key);
    virtual void clearNumbering();
    virtual void setCurve(const quorvel::Gui::Graphics::CCurveData &curve, int index,
                          bool redraw = true);
    virtual void setFilter(const quorvel::CoreLib::DataTypes::CEqFilter *filter);
    virtual void setNumberFrequency(quorvel::Gui::Graphics::CurveNumberKey key, double frequency,
                                    int curveIndex);
    virtual void setNumbersVisible(bool visible);
    virtual void updateNumberPositions(int curveIndex);
    virtual void updateStyleSettings();
    void setGainRange(double min, double max, bool redraw = true);
    void setMargins(const QMargins &margins, bool redraw = true);
    void setRect(QRectF rectangle);

protected:
    virtual void graphRectHasChanged(const QRectF &previous);
    virtual void paintGraphBackground(QPainter *painter, const QStyleOptionGraphicsItem *option);
    virtual void LogGridLinesPath(const QRectF &rect, double *positions, int count,
                                  QPainterPath &path);
    virtual void MainGridLinesPath(const QRectF &rect, double *positions, int count,
                                   QPainterPath &path);

    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;

    void calculateGraphRect(QPainter *painter, const QSizeF &size);
    void invalidateGraphRect() { m_graphRect = QRectF(0, 0, 0, 0); }

private:
    void init();
    void drawLabels(QPainter *painter, const double *positions);

    // The background at each device pixel ratio it was painted at since the graph rectangle
    // was last laid out (a view of ratio 2 beside ratio-1 exports and drag images).
    QVector<QPixmap> m_backgrounds;
    QVector<CCurveData> m_curves;
    double m_frequencyStep = 0.0;
    QVector<double> m_frequencies;
    double m_maximumGain = 12.0;
    double m_minimumGain = -18.0;
    QRectF m_graphRect = QRectF(0, 0, 0, 0);
    QMargins m_margins = QMargins(0, 0, 0, 0);
    // Transform of the painter that draws the item, for the background's antialiasing rule.
    QTransform m_paintTransform;
    int m_backgroundBuilds = 0;
};

} // namespace quorvel::Gui::Graphics
