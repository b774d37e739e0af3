#pragma once
// The LED item: a round lamp per loudspeaker way, lit while the way's value reaches its
// threshold; ways 2 and up are sub-LEDs that hold their way's state and are painted here.

#include "controlData.h"
#include "plainGraphicsItem.h"
#include "penvik_global.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLayoutItem>
#include <QObject>

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT CGraphicsLed : public QObject,
                                   public PlainGraphicsItem<QGraphicsEllipseItem>,
                                   public QGraphicsLayoutItem,
                                   public CControlData
{
    Q_OBJECT
public:
    static const QString m_typeId;
    static const int streamVersion = 4;
    enum { Type = QGraphicsItem::UserType + RCT_Led };

    explicit CGraphicsLed(quint64 uniqueId = 0, QGraphicsItem *parent = nullptr);
    CGraphicsLed(quint64 uniqueId, const QRectF &rect, QGraphicsItem *parent = nullptr);
    CGraphicsLed(quint64 uniqueId, double x, double y, double w, double h,
                 QGraphicsItem *parent = nullptr);
    CGraphicsLed(const CGraphicsLed &other);
    CGraphicsLed &operator=(const CGraphicsLed &other);
    ~CGraphicsLed() override;

    static CGraphicsLed *createItem(const CGraphicsLed *other);

    // Way 0 or 1 is the item itself, way k >= 2 its sub-LED.
    void setValue(double value, unsigned char way);
    double value(unsigned char way) const;
    bool isOn() const { return m_value >= m_threshold; }
    bool isOff() const { return !isOn(); }
    QString wayName() const { return m_wayName; }
    void setWayNamesVisible(bool visible);
    bool wayNamesVisible() const { return controlFlags().testFlag(CF_ShowWayNames); }
    // The lamp of a way: the item for 1 (or less), else its sub-LED or null.
    CGraphicsLed *lamp(int way) const;

    QPointF calculateSignalImagePosition(const QSizeF &size) const override;
    void dump(int indent) const override;
    QString label() const override;
    Qt::AlignmentFlag labelAlignment() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;
    void serializeBinary(QDataStream &stream, bool load) override;
    void setLabel(const QString &text, Qt::AlignmentFlag alignment) override;
    void setOrientation(Qt::Orientation orientation) override;
    void setWorkMode(WorkMode mode) override;
    void setColorIndex(ColorType type, int index) override;
    void setControlFlags(ControlFlags flags) override;
    void setRect(const QRectF &rect) override;
    void setPos(const QPointF &pos) override;
    void setRemoteValue(const QVariant &value, const QVariant &key, bool flag) override;
    void setFunctionKey(const QString &key) override;
    void setSpeakerWayCount(quint8 count) override;
    void setSpeakerWayCount(const QVector<QString> &wayNames) override;
    void setState(StateFlags state) override;
    void setThreshold(double value, int way) override;
    QRectF subItemRect(SubItemRect which) const override;
    TrackerHandles trackerHandles() const override;
    TrackerMovingDirections trackerMovingDirections(TrackerHandle handle) const override;
    double threshold(int way) const override;
    int type() const override { return Type; }
    QPainterPath shape() const override;
    void onColorIndexChanged(ColorType type, int previousIndex) override;
    AGraphicsSelectionTracker *createSelectionTracker() override;
    void setGeometry(const QRectF &rect) override;
    // A move keeps the lamp's size (the bounding rectangle holds the outline too).
    void onPositionChange(const QPointF &pos) override;
    void updateStyleSettings() override;
    virtual void updateFunctionKeys();

    // The fill of a lit lamp: the main colour under our style, red otherwise.
    QColor onColor() const;

Q_SIGNALS:
    void dragRequest(const QPointF &scenePos, Qt::DropAction *result);
    void dragRequest(const QPointF &scenePos);
    void functionKeysChanged(qulonglong uniqueId);
    void rectChanged(qulonglong uniqueId, const QRectF &rect);
    void trackingFinished(qulonglong uniqueId,
                          quorvel::Gui::Graphics::Items::TrackerHandle handle, QPointF pos);
    void trackingHandle(qulonglong uniqueId, quorvel::Gui::Graphics::Items::TrackerHandle handle,
                        quorvel::Gui::Graphics::Items::TrackerMoveReason reason, QRectF &rect);

protected:
    void requestDrag(const QPointF &scenePos, Qt::DropAction *action) override;
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;

private:
    using CControlData::itemChange;
    using CControlData::setVisible;
    void commonInit();
    // Pen and brush of the lamp from its state, style and colour index.
    void updateDrawingParams();
    void paintWays(QPainter *painter);

    double m_value = 0;
    double m_threshold = 1.0;
    QString m_wayName;
};

} // namespace quorvel::Gui::Graphics::Items
