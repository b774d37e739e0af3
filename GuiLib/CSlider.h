#pragma once
// A vertical value slider drawn by hand: a groove filled up to the value, a pointer-shaped
// handle and an optional scale to its left. Drags round the value on the step size.

#include "penvik_global.h"

#include <QColor>
#include <QPainterPath>
#include <QWidget>

namespace quorvel::Gui {

class CScale;

class PENVIK_EXPORT CSlider : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(double value READ value WRITE setValue)
    Q_PROPERTY(double stepSize READ stepSize WRITE setStepSize)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(int digits READ digits WRITE setDigits)
    Q_PROPERTY(bool showScale READ showScale WRITE setShowScale)
    Q_PROPERTY(bool readOnly READ readOnly WRITE setReadOnly)
public:
    explicit CSlider(QWidget *parent = nullptr);

    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    double value() const { return m_value; }
    double stepSize() const { return m_stepSize; }
    QColor color() const { return m_color; }
    int digits() const { return m_digits; }
    bool showScale() const { return m_showScale; }
    bool readOnly() const { return m_readOnly; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Conversions with the groove of the last paint; the range includes the value.
    int valueToPos(double value) const;
    double posToValue(int y) const;
    // Geometry of the last paint.
    QRect grooveRect() const { return m_grooveRect; }
    QPainterPath handlePath() const { return m_handlePath; }
    int handlePosition() const { return m_handleY; }

public Q_SLOTS:
    void setMinimum(double minimum);
    void setMaximum(double maximum);
    void setValue(double value);
    void setValue(int value);
    void setStepSize(double step);
    void setColor(const QColor &color);
    void setDigits(int digits);
    void setShowScale(bool show);
    // Read-only ignores keys and wheel; the handle can still be dragged.
    void setReadOnly(bool readOnly);

Q_SIGNALS:
    void valueChanged(double value);
    void sliderMoved(int pos);
    void sliderPressed();
    void sliderReleased();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    double lower() const { return qMin(m_minimum, m_value); }
    double upper() const { return qMax(m_maximum, m_value); }
    // Stores a changed value, repaints and reports it; false when it was the same.
    bool changeValue(double value);
    // One step of the wheel or keys, bounded to the drawn range.
    void stepBy(int steps);

    double m_minimum = 0.0;
    double m_maximum = 100.0;
    double m_value = 0.0;
    double m_stepSize = 1.0;
    QColor m_color = QColor(0, 128, 0);
    QPainterPath m_handlePath;
    bool m_pressed = false;
    bool m_showScale = true;
    bool m_readOnly = false;
    QPoint m_pressPos;
    int m_pressHandleY = 0;
    int m_handleY = 0;
    int m_digits = 0;
    QRect m_grooveRect;
    CScale *m_scale; // child object
};

} // namespace quorvel::Gui
