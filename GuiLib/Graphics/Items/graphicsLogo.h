#pragma once
// The logo decoration: the maker's mark in the image of the current colour mode. It is moved,
// never resized: it keeps its image's size.

#include "controlData.h"
#include "plainGraphicsItem.h"
#include "penvik_global.h"

#include <QGraphicsLayoutItem>
#include <QGraphicsPixmapItem>
#include <QObject>

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT CGraphicsLogo : public QObject,
                                    public PlainGraphicsItem<QGraphicsPixmapItem>,
                                    public QGraphicsLayoutItem,
                                    public CControlData
{
    Q_OBJECT
public:
    static const QString m_typeId;
    static const int streamVersion = 2;
    enum { Type = QGraphicsItem::UserType + RCT_Logo };
    static const char *const imagePath;

    explicit CGraphicsLogo(quint64 uniqueId = 0, QGraphicsItem *parent = nullptr);
    CGraphicsLogo(const CGraphicsLogo &other);
    CGraphicsLogo &operator=(const CGraphicsLogo &other);
    ~CGraphicsLogo() override;

    static CGraphicsLogo *createItem(const CGraphicsLogo *other);

    // The last rectangle that moved the item; null until one did.
    QRectF logoRect() const { return m_rect; }

    QRectF subItemRect(SubItemRect which) const override;
    void setWorkMode(WorkMode mode) override;
    void setRect(const QRectF &rect) override;
    void setPos(const QPointF &pos) override;
    TrackerMovingDirections trackerMovingDirections(TrackerHandle handle) const override;
    TrackerHandles trackerHandles() const override;
    void serializeBinary(QDataStream &stream, bool load) override;
    int type() const override { return Type; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;
    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    AGraphicsSelectionTracker *createSelectionTracker() override;
    void setGeometry(const QRectF &rect) override;
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;
    void updateStyleSettings() override;

Q_SIGNALS:
    void dragRequest(const QPointF &scenePos, Qt::DropAction *result);
    void dragRequest(const QPointF &scenePos);
    void rectChanged(qulonglong uniqueId, const QRectF &rect);
    void trackingFinished(qulonglong uniqueId,
                          quorvel::Gui::Graphics::Items::TrackerHandle handle, QPointF pos);
    void trackingHandle(qulonglong uniqueId, quorvel::Gui::Graphics::Items::TrackerHandle handle,
                        quorvel::Gui::Graphics::Items::TrackerMoveReason reason, QRectF &rect);

protected:
    void requestDrag(const QPointF &scenePos, Qt::DropAction *action) override;

private:
    using CControlData::itemChange;
    using CControlData::setVisible;

    QRectF m_rect;
};

} // namespace quorvel::Gui::Graphics::Items
