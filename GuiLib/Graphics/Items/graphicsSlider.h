#pragma once
// The slider item: a value slider bound to one numeric device property. Limits are kept in
// device units; the slider shows display units through the unit converter and widens its range
// to hold any value instead of clamping it.

#include "penvik_global.h"
#include "proxyWidgetData.h"

namespace quorvel::Gui {
class CSlider;
}

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT CGraphicsSlider : public CProxyWidgetData
{
    Q_OBJECT
public:
    static const QString m_typeId;
    static const int streamVersion = 2;

    explicit CGraphicsSlider(quint64 uniqueId = 0, QGraphicsItem *parent = nullptr,
                             Qt::WindowFlags flags = {});
    CGraphicsSlider(const CGraphicsSlider &other);
    CGraphicsSlider &operator=(const CGraphicsSlider &other);
    ~CGraphicsSlider() override;

    static CGraphicsSlider *createItem(const CGraphicsSlider *other);

    CSlider *slider() const { return m_slider; }
    // The slider's value in device units.
    double value() const;
    void setValue(double value);
    // The slider's range holds the limits and value (device units).
    void updateLimits(double value);
    // In edit mode the slider shows the middle of the limits.
    void updateEditmodeValue();

    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;
    void onColorIndexChanged(ColorType type, int previousIndex) override;
    void updateStyleSettings() override;

    QVariant limitMaximum(const QString &key) const override;
    QVariant limitMinimum(const QString &key) const override;
    void serializeBinary(QDataStream &stream, bool load) override;
    void setFunctionKey(const QString &key) override;
    void setLimitMaximum(const QVariant &value, const QString &key) override;
    void setLimitMinimum(const QVariant &value, const QString &key) override;
    using CControlData::setLimits;
    void setLimits(const QVariant &minimum, const QVariant &maximum, const QVariant &step,
                   const QString &key) override;
    void setPropertyUnitConverter(UnitConverter converter) override;
    void setRemoteValue(const QVariant &value, const QVariant &key, bool flag) override;
    void setStep(const QVariant &value, const QString &key) override;
    void setWorkMode(WorkMode mode) override;
    QVariant step(const QString &key) const override;

Q_SIGNALS:
    void sliderMoved(int pos);
    void sliderPressed();
    void sliderReleased();

public Q_SLOTS:
    void onValueChanged(double value);

private:
    void makeSlider();

    double m_limitMaximum = 100.0;
    double m_limitMinimum = 0.0;
    CSlider *m_slider = nullptr; // owned by the proxy once set
};

} // namespace quorvel::Gui::Graphics::Items
