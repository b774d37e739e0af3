#pragma once
// The vertical value scale beside a meter or slider: end ticks, labelled major ticks and minor
// ticks spaced for the height available, with labels that never overlap.

#include "penvik_global.h"

#include <QList>
#include <QObject>
#include <QRect>

class QPainter;

namespace quorvel::Gui {

class PENVIK_EXPORT CScale : public QObject
{
    Q_OBJECT
public:
    explicit CScale(QObject *parent = nullptr);

    double minimum() const { return m_minimum; }
    void setMinimum(double minimum) { m_minimum = minimum; }
    double maximum() const { return m_maximum; }
    void setMaximum(double maximum) { m_maximum = maximum; }
    QRect rect() const { return m_rect; }
    void setRect(const QRect &rect) { m_rect = rect; }
    int digits() const { return m_digits; }
    void setDigits(int digits) { m_digits = digits; }

    // Ticks hang on the rectangle's right edge. Without a usable step (no height, no range)
    // only the end ticks and end labels are drawn.
    void paint(QPainter *painter);

    // Major and minor step for count pixels over the range; both 0 for count 0, negative for
    // a reversed range.
    static void calcTickSteps(int count, double min, double max, double &major, double &minor);
    // Values of 1000 and more as thousands with one decimal and " k"; system locale.
    QString tickText(double value) const;
    static bool checkOverlap(const QList<QRect> &used, const QRect &rect);
    int valueToPos(double value) const;

private:
    QRect m_rect;
    double m_minimum = 0.0;
    double m_maximum = 100.0;
    int m_digits = 0;
};

} // namespace quorvel::Gui
