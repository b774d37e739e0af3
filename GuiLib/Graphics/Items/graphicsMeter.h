#pragma once
// The meter item: one level bar per loudspeaker way, each listening to the item's property on
// its own channel, with threshold markers, a scale on the first bar and optional way names
// under the bars. In edit mode it shows a demonstration level.

#include "deferredWays.h"
#include "penvik_global.h"
#include "proxyWidgetData.h"

#include <QList>

class QGraphicsTextItem;

namespace quorvel::Gui {
class CMultiWayMeter;
}

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT CGraphicsMeter : public CProxyWidgetData
{
    Q_OBJECT
public:
    static const QString m_typeId;
    static const int streamVersion = 2;
    enum { Type = QGraphicsItem::UserType + RCT_Meter };
    // Control flags of the meter.
    static constexpr int scaleHidden = 0x20;
    static constexpr int markersHidden = 0x40;
    static constexpr int markersDraggable = 0x80;

    explicit CGraphicsMeter(quint64 uniqueId = 0, const QString &name = QString(),
                            QGraphicsItem *parent = nullptr);
    CGraphicsMeter(const CGraphicsMeter &other);
    CGraphicsMeter &operator=(const CGraphicsMeter &other);
    ~CGraphicsMeter() override;

    static CGraphicsMeter *createItem(const CGraphicsMeter *other);

    int type() const override { return Type; }
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;
    CMultiWayMeter *meter() const { return m_meter; }
    const QList<QGraphicsTextItem *> &wayLabels() const { return m_wayLabels; }

    void setScaleVisible(bool visible);
    bool scaleVisible() const;
    void setThresholdMarkerVisible(bool visible);
    bool thresholdMarkerVisible() const;
    void setThresholdMarkerEnabled(bool enabled);
    bool thresholdMarkerEnabled() const;
    void setWayNamesVisible(bool visible);
    bool wayNamesVisible() const;
    void setSpacing(int spacing);
    int spacing() const;

    // Ways from 1; -1 and 0 address every bar. Device units.
    void setValue(double value, int way);
    double value(unsigned char way) const;
    int meterIndexOnFunctionKey(const QVariant &key) const;
    bool setSpeakerWayName(const QString &name, int way);
    QString speakerWayName(unsigned char way) const;
    void updateMeterLabels();
    void updateEditmodeValue();

    void setPos(const QPointF &pos) override;
    QRectF subItemRect(SubItemRect which) const override;
    void onColorIndexChanged(ColorType type, int previousIndex) override;
    void updateStyleSettings() override;
    int decimals() const override;
    QStringList functionKeys() const override;
    QVariant limitMaximum(const QString &key) const override;
    QVariant limitMinimum(const QString &key) const override;
    QVariant remoteValue(const QVariant &key) const override;
    void serializeBinary(QDataStream &stream, bool load) override;
    void setControlFlags(ControlFlags flags) override;
    void setDecimals(int decimals) override;
    void setFunctionKey(const QString &key) override;
    void setLimitMaximum(const QVariant &value, const QString &key) override;
    void setLimitMinimum(const QVariant &value, const QString &key) override;
    using CControlData::setLimits;
    void setLimits(const QVariant &minimum, const QVariant &maximum, const QVariant &step,
                   const QString &key) override;
    void setPropertyUnitConverter(UnitConverter converter) override;
    void setRemoteValue(const QVariant &value, const QVariant &key, bool flag) override;
    void setSpeakerWayCount(const QVector<QString> &wayNames) override;
    void setSpeakerWayCount(quint8 count) override;
    void setStep(const QVariant &value, const QString &key) override;
    // Ways 1 to the way count, or -1 for all; other ways change nothing.
    void setThreshold(double value, int way) override;
    void setWorkMode(WorkMode mode) override;
    QVariant step(const QString &key) const override;
    // 0 outside 1 to the way count.
    double threshold(int way) const override;
    TrackerMovingDirections trackerMovingDirections(TrackerHandle handle) const override;
    virtual void updateFunctionKeys();

Q_SIGNALS:
    void thresholdChanged(qulonglong itemId, double value, int index = -1);

public Q_SLOTS:
    void onMeterResized(int index);

protected Q_SLOTS:
    void onThresholdChanged(double value, int index);

private:
    void makeMeter(int count);
    QVariantMap wayMap(int bar) const;
    void setMeterFlag(int flag, bool on);
    bool hasMeterFlag(int flag) const;
    // Both limits of the bars from the kept ones, without the edit-mode level.
    void applyLimit(bool maximum);
    void writeTail(QDataStream &stream);

    CMultiWayMeter *m_meter = nullptr; // owned by the proxy once set
    QList<double> m_thresholds;
    QList<QGraphicsTextItem *> m_wayLabels; // child items
    double m_minimum = 0.0;
    double m_maximum = 100.0;
    CDeferredWays m_deferredWays;
};

} // namespace quorvel::Gui::Graphics::Items
