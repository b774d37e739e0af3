#pragma once
// One level meter per way of a loudspeaker side by side. Per-meter operations take an index:
// 0 to count - 1 addresses one meter, -1 all of them (user data: this widget's own); any other
// index does nothing and readers answer 0.0, an invalid value or the null rectangle.

#include "penvik_global.h"

#include <QList>
#include <QVariant>
#include <QWidget>

class QHBoxLayout;

namespace quorvel::Gui {

class CMeter;

class PENVIK_EXPORT CMultiWayMeter : public QWidget
{
    Q_OBJECT
public:
    // At least one meter.
    explicit CMultiWayMeter(int count = 1, QWidget *parent = nullptr);
    ~CMultiWayMeter() override;

    // New meters copy meter 0's range, colours, threshold settings and value, never its scale.
    // A negative count acts as 0.
    void setMeterCount(int count);
    int meterCount() const { return m_meters.size(); }
    CMeter *meter(int index) const { return m_meters.value(index); }

    double threshold(int index = -1) const;
    double value(int index = -1) const;
    QVariant userData(int index = -1) const;
    QRect sliderRect(int index) const;
    // False without a meter.
    bool wayNamesVisible() const;

    // The sum of the meters' widths (no spacing) and meter 0's height; (0, 0) without a meter.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    void setSliderWidth(int width);
    void setColor(const QColor &color);
    void setColorAboveThreshold(const QColor &color);
    void setMaximum(double maximum);
    void setMinimum(double minimum);
    void setStep(double step);
    void setThresholdVisible(bool visible);
    void setThresholdEnabled(bool enabled);
    void setWayNamesVisible(bool visible);
    // Meter 0 only.
    void setDigitCount(int digits);
    void setScaleVisible(bool visible);
    void setSpacing(int spacing);
    void setThreshold(double threshold, int index = -1);
    void setValue(double value, int index = -1);
    void setValue(int value, int index = -1);
    void setUserData(const QVariant &data, int index = -1);
    // With a horizontal policy of Maximum: the width becomes the width of sizeHint.
    void updateWidth();

Q_SIGNALS:
    void cursorChanged(int shape);
    void meterResized(int index);
    void thresholdChanged(double value, int index);

protected Q_SLOTS:
    void onThresholdChanged(double value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CMeter *createMeter();
    // Runs apply on meter index, or on every meter for -1.
    template<typename F> void forMeters(int index, F apply);

    QHBoxLayout *m_layout; // owned by the widget
    QList<CMeter *> m_meters;
    QVariant m_userData;
};

} // namespace quorvel::Gui
