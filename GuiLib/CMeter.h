#pragma once
// A vertical bar meter for one value with a threshold the user can drag, a second colour above
// the threshold and an optional scale to the left of the bar.

#include "penvik_global.h"

#include <QColor>
#include <QVariant>
#include <QWidget>

namespace quorvel::Gui {

class CScale;

class PENVIK_EXPORT CMeter : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(double value READ value WRITE setValue)
    Q_PROPERTY(double stepSize READ stepSize WRITE setStepSize)
    Q_PROPERTY(double threshold READ threshold WRITE setThreshold)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QColor colorAboveThreshold READ colorAboveThreshold WRITE setColorAboveThreshold)
    Q_PROPERTY(int digits READ digits WRITE setDigits)
    Q_PROPERTY(bool showScale READ showScale WRITE setShowScale)
    Q_PROPERTY(bool showThreshold READ showThreshold WRITE setShowThreshold)
    Q_PROPERTY(bool thresholdEnabled READ thresholdEnabled WRITE setThresholdEnabled)
    Q_PROPERTY(int sliderWidth READ sliderWidth WRITE setSliderWidth)
public:
    static constexpr int m_defaultSliderSize = 24;

    explicit CMeter(QWidget *parent = nullptr);

    double minimum() const { return m_minimum; }
    double maximum() const { return m_maximum; }
    double value() const { return m_value; }
    double stepSize() const { return m_stepSize; }
    double threshold() const { return m_threshold; }
    QColor color() const { return m_color; }
    QColor colorAboveThreshold() const { return m_colorAboveThreshold; }
    int digits() const { return m_digits; }
    bool showScale() const { return m_showScale; }
    bool showThreshold() const { return m_showThreshold; }
    bool showWayNames() const { return m_showWayNames; }
    bool thresholdEnabled() const { return m_thresholdEnabled; }
    int sliderWidth() const { return m_sliderWidth; }
    QVariant userData() const { return m_userData; }

    // The bar for the current size and font.
    QRect sliderRect() const;
    // The area in which a press drags the threshold, as last painted; null when none.
    QRect thresholdHandleRect() const { return m_handleRect; }
    // Conversions with the bar of the last paint; the range includes the value.
    int valueToPos(double value) const;
    double posToValue(int y) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    // Neither re-clamps value or threshold.
    void setMinimum(double minimum);
    void setMaximum(double maximum);
    // Clamped to the range; reported only when the stored value changes.
    void setValue(double value);
    void setValue(int value);
    void setStepSize(double step);
    // Rounded on the step and clamped; reported whenever the argument differs from the stored
    // threshold, also when rounding gives the old one back.
    void setThreshold(double threshold);
    void setColor(const QColor &color);
    void setColorAboveThreshold(const QColor &color);
    void setDigits(int digits);
    void setShowScale(bool show);
    void setShowThreshold(bool show);
    // Reserves 10 pixels under the bar for way names that another widget draws.
    void setShowWayNames(bool show);
    void setSliderWidth(int width);
    void setThresholdEnabled(bool enabled);
    void setUserData(const QVariant &data);

Q_SIGNALS:
    void valueChanged(double value);
    void thresholdChanged(double value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    double lower() const { return qMin(m_minimum, m_value); }
    double upper() const { return qMax(m_maximum, m_value); }
    // Rounds on the step, clamps, stores, repaints and reports.
    void storeThreshold(double threshold);

    double m_minimum = 0.0;
    double m_maximum = 100.0;
    double m_value = 0.0;
    double m_stepSize = 1.0;
    double m_threshold = 20.0;
    QColor m_color = QColor(0, 128, 0);
    QColor m_colorAboveThreshold = QColor(128, 0, 0);
    QRect m_handleRect;
    bool m_dragging = false;
    bool m_showScale = true;
    bool m_showThreshold = false;
    bool m_showWayNames = false;
    bool m_thresholdEnabled = true;
    int m_digits = 0;
    QRect m_barRect;
    CScale *m_scale; // child object
    int m_sliderWidth = m_defaultSliderSize;
    QVariant m_userData;
};

} // namespace quorvel::Gui
