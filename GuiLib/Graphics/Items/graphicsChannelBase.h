#pragma once
// The channel strip: one amplifier channel with its level, mute, details button and status
// LEDs. The base owns layout, sub-items, painting, state and binary form; a strip class is a
// row of the variant table (level place, LEDs, channel-number texts, array-processing slot).

#include "controlDataWidget.h"
#include "penvik_global.h"

#include <QHash>

namespace quorvel::Gui::Graphics::Items {

class CGraphicsSimpleTextLayoutItem;

class PENVIK_EXPORT AGraphicsChannel : public CControlDataWidget
{
    Q_OBJECT
public:
    static const QString m_typeId;
    static const int streamVersion = 2;

    // Any int: an id outside the strip's positions has no rectangle and no sub-item.
    enum SubItemId : int {
        SI_PowerBar = 0,
        SI_Level = 1,
        SI_Mute = 2,
        SI_SpeakerType = 3,
        SI_RemoteId = 4,
        SI_Strip = 5,
        SI_Details = 6,
        SI_StatusLed = 7,
        SI_LedGreen = 8,
        SI_LedOverload = 9,
        SI_PairLedGreen = 10,
        SI_PairLedOverload = 11,
        SI_NextLedGreen = 12,
        SI_NextLedOverload = 13,
        SI_SlotLabel = 14,
        SI_Count = 15,
    };

    enum StatusBit : quint8 { SB_Powered = 0x1, SB_Error = 0x2, SB_TvConflicted = 0x4 };

    // The strip classes, each a row of the variant table.
    enum StripClass { SC_OneWay, SC_TwoWay, SC_OneWayTV, SC_TwoWayTV };

    // What a strip class does differently.
    struct Variant
    {
        double levelY; // top of the level field
        quint16 leds; // bit per position that gets an LED besides the status LED 7
        bool twoWay; // channel-number texts "(A/B)" and "(C/D)"
        bool arrayProcessing; // read-only level, slot label, slot keys and slot name
        int slotFontPixelSize; // fallback font of the slot label
        bool restylesSlotLabel; // updateStyleSettings restyles the slot label
    };

    ~AGraphicsChannel() override;
    AGraphicsChannel &operator=(const AGraphicsChannel &other);

    const Variant &variant() const { return *m_variant; }

    QString channelName() const { return m_channelName; }
    void setChannelName(const QString &name);
    QString speakerType() const { return m_speakerType; }
    void setSpeakerType(const QString &text);
    QString remoteId() const { return m_remoteId; }
    QString channelNumberText() const { return m_channelNumber; }
    bool isPowered() const { return m_status & SB_Powered; }
    void setPower(bool on);
    bool isError() const { return m_status & SB_Error; }
    void setError(bool on);
    bool isTvConflicted() const { return m_status & SB_TvConflicted; }
    quint8 statusBits() const { return m_status; }
    // The array-processing slot the label names ("TV n"), or empty.
    QString slotName() const { return m_slotName; }
    CGraphicsSimpleTextLayoutItem *slotLabel() const { return m_slotLabel; }
    QString powerKey() const { return m_powerKey; }
    QString errorKey() const { return m_errorKey; }
    QString channelNameKey() const { return m_channelNameKey; }
    QString speakerKey() const { return m_speakerKey; }

    // The sub-item of a position, or null.
    CControlData *subItem(SubItemId id) const;
    bool hasSubItems() const { return !m_subItemIds.isEmpty(); }

    static QString propertyName(SubItemId id);
    static int channelOffset(SubItemId id);
    static QString createFunctionKey(const QString &propertyName, const QString &channelKey,
                                     int channelOffset);
    void setDeviceStatusFnKeys(const QString &channelKey);

    int type() const override { return QGraphicsItem::UserType + 1; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void setGeometry(const QRectF &rect) override;
    void serializeBinary(QDataStream &stream, bool load) override;
    void updateStyleSettings() override;

    // Virtual operations, in this order.
    QStringList functionKeys() const override;
    virtual QRectF itemRect(SubItemId id) const;
    QVariant remoteValue(const QVariant &key) const override;
    virtual void setTvConflicted(bool on);
    void setFunctionKey(const QString &key) override;
    void setPos(const QPointF &pos) override;
    void setRect(const QRectF &rect) override;
    virtual void setRemoteId(const QString &id);
    void setRemoteValue(const QVariant &value, const QVariant &key, bool flag) override;
    void setState(StateFlags state) override;
    void setWorkMode(WorkMode mode) override;
    TrackerMovingDirections trackerMovingDirections(TrackerHandle handle) const override;
    virtual CControlData *createControl(SubItemId id);
    QString createFunctionKey(SubItemId id) const;
    virtual void updateTVLabel();
    virtual void updateChannelNumber();

protected:
    AGraphicsChannel(StripClass stripClass, quint64 uniqueId, QGraphicsItem *parent);
    AGraphicsChannel(StripClass stripClass, const AGraphicsChannel &other);

    bool event(QEvent *event) override;
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

    // Copies the slot name from a strip of the same class (assignment empties it).
    void copySlotName(const AGraphicsChannel &other);

private:
    void commonInit();
    void createSubItems();
    void createSlotLabel();
    void repaint(SubItemId id);
    void setStatusBit(StatusBit bit, bool on);
    QColor paletteFill(int index, const QColor &fallback) const;

    const Variant *m_variant;
    QString m_channelName;
    QString m_channelNameKey;
    QString m_errorKey;
    QString m_powerKey;
    QString m_speakerKey;
    QString m_speakerType;
    QString m_remoteId;
    QString m_channelNumber;
    QHash<int, quint64> m_subItemIds;
    quint8 m_status = 0;
    QString m_slotName;
    CGraphicsSimpleTextLayoutItem *m_slotLabel = nullptr; // a child item, owned by the tree
};

} // namespace quorvel::Gui::Graphics::Items
