#pragma once
// The picture decoration: a user's picture for night and one for day, shown for the style's
// colour mode (a built-in default where one is missing), scaled to the item with its aspect
// ratio kept while the scale flag is set, else at its own size.

#include "CPictureData.h"
#include "controlData.h"
#include "plainGraphicsItem.h"
#include "penvik_global.h"

#include <QGraphicsLayoutItem>
#include <QGraphicsPixmapItem>
#include <QObject>

#include <array>

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT CGraphicsPicture : public QObject,
                                       public PlainGraphicsItem<QGraphicsPixmapItem>,
                                       public QGraphicsLayoutItem,
                                       public CControlData
{
    Q_OBJECT
public:
    static const QString m_typeId;
    static const int streamVersion = 3;
    enum { Type = QGraphicsItem::UserType + RCT_Picture };
    enum PictureMode { PM_Night = 0, PM_Day = 1 };
    // Control flag: the picture is scaled to the item.
    static constexpr quint32 ScaleFlag = 0x20;
    static const char *const defaultPath;

    explicit CGraphicsPicture(quint64 uniqueId = 0, QGraphicsItem *parent = nullptr);
    CGraphicsPicture(quint64 uniqueId, const QPixmap &pixmap, QGraphicsItem *parent = nullptr);
    CGraphicsPicture(const CGraphicsPicture &other);
    CGraphicsPicture &operator=(const CGraphicsPicture &other);
    ~CGraphicsPicture() override;

    static CGraphicsPicture *createItem(const CGraphicsPicture *other);
    // The default picture of the current colour mode.
    static QPixmap defaultPicture();

    // A null or empty pixmap keeps the mode's pixmap; id and name are always taken.
    void setPicture(const CPictureData &data, PictureMode mode);
    const CPictureData &pictureData(PictureMode mode) const;
    const QPixmap &picture(PictureMode mode) const { return pictureData(mode).pixmap(); }
    quint64 dayModeId() const { return m_pictures[PM_Day].id(); }
    quint64 nightModeId() const { return m_pictures[PM_Night].id(); }
    PictureMode pictureMode() const { return m_pictureMode; }
    void setPictureMode(PictureMode mode);
    QRectF pictureRect() const { return m_rect; }

    QRectF subItemRect(SubItemRect which) const override;
    void setGeometry(const QRectF &rect) override;
    void setWorkMode(WorkMode mode) override;
    void setControlFlags(ControlFlags flags) override;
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
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;
    void updateStyleSettings() override;
    // A move keeps the shown size (the bounding rectangle is narrowed by half a unit).
    void onPositionChange(const QPointF &pos) override;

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
    void commonInit();
    bool scaled() const { return controlFlags() & ControlFlags(ScaleFlag); }
    void scalePicture(const QRectF &rect);

    QRectF m_rect;
    std::array<CPictureData, 2> m_pictures;
    PictureMode m_pictureMode = PM_Night;
};

} // namespace quorvel::Gui::Graphics::Items
