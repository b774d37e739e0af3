#pragma once
// The line decoration: a segment in the item's main colour. The line starts at the item's
// origin; a rectangle given to its geometry is the start point and the vector to the end.

#include "controlData.h"
#include "plainGraphicsItem.h"
#include "penvik_global.h"

#include <QGraphicsLayoutItem>
#include <QGraphicsLineItem>
#include <QObject>

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT CGraphicsLine : public QObject,
                                    public PlainGraphicsItem<QGraphicsLineItem>,
                                    public QGraphicsLayoutItem,
                                    public CControlData
{
    Q_OBJECT
public:
    static const QString m_typeId;
    static const int streamVersion = 3;
    enum { Type = QGraphicsItem::UserType + RCT_Line };

    explicit CGraphicsLine(quint64 uniqueId = 0, QGraphicsItem *parent = nullptr);
    CGraphicsLine(quint64 uniqueId, const QLineF &line, QGraphicsItem *parent = nullptr);
    CGraphicsLine(quint64 uniqueId, double x1, double y1, double x2, double y2,
                  QGraphicsItem *parent = nullptr);
    CGraphicsLine(const CGraphicsLine &other);
    CGraphicsLine &operator=(const CGraphicsLine &other);
    ~CGraphicsLine() override;

    static CGraphicsLine *createItem(const CGraphicsLine *other);

    QRectF subItemRect(SubItemRect which) const override;
    QVariant limitMaximum(const QString &key) const override;
    QVariant limitMinimum(const QString &key) const override;
    QPen pen() const override { return QGraphicsLineItem::pen(); }
    void setWorkMode(WorkMode mode) override;
    void setRect(const QRectF &rect) override;
    void setPen(const QPen &pen) override;
    void setPos(const QPointF &pos) override;
    QVariant step(const QString &key) const override;
    TrackerHandles trackerHandles() const override;
    void serializeBinary(QDataStream &stream, bool load) override;
    QRectF boundingRect() const override;
    QRectF rectangle() const override;
    int type() const override { return Type; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;
    void setGeometry(const QRectF &rect) override;
    QPainterPath shape() const override;
    void onColorIndexChanged(ColorType type, int previousIndex) override;
    void onPositionChange(const QPointF &pos) override;
    AGraphicsSelectionTracker *createSelectionTracker() override;

Q_SIGNALS:
    void dragRequest(const QPointF &scenePos, Qt::DropAction *result);
    void dragRequest(const QPointF &scenePos);
    void rectChanged(qulonglong uniqueId, const QRectF &rect);
    void trackingFinished(qulonglong uniqueId,
                          quorvel::Gui::Graphics::Items::TrackerHandle handle, QPointF pos);
    void trackingHandle(qulonglong uniqueId, quorvel::Gui::Graphics::Items::TrackerHandle handle,
                        quorvel::Gui::Graphics::Items::TrackerMoveReason reason, QRectF &rect);

protected:
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;
    void requestDrag(const QPointF &scenePos, Qt::DropAction *action) override;

private:
    using CControlData::itemChange;
    using CControlData::setVisible;
    void commonInit();
    // The vector from the start to the end point.
    QPointF vector() const { return line().p2() - line().p1(); }
    void told(const QRectF &rect);

    double m_limitMaximum = 10.0;
    double m_limitMinimum = 1.0;
};

} // namespace quorvel::Gui::Graphics::Items
