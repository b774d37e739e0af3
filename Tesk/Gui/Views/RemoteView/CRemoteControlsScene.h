#pragma once
// The scene of a remote item view: its items in stacking order with their id and key
// registries, the current item, the selection with its blocks, the click and rubber-band
// gestures and the bounding rectangles the arrangement rests on.

#include "ARemoteWidgetScene.h"
#include "CRubberBand.h"

#include "Graphics/Items/graphicsItemList.h"
#include "dataTypes/Farthermost.h"

#include <QList>
#include <QPointer>
#include <QRectF>

#include <memory>

namespace quorvel::CoreLib::DataTypes {
class CKey;
}

namespace P7742::GUI::Views::RemoteView {

class CRemoteItemView;
class CSelectionBlocks;

class CRemoteControlsScene : public ARemoteWidgetScene
{
    Q_OBJECT

public:
    using CControlData = quorvel::Gui::Graphics::Items::CControlData;
    using CGraphicsItemList = quorvel::Gui::Graphics::Items::CGraphicsItemList;
    using CKey = quorvel::CoreLib::DataTypes::CKey;

    enum BoundingRectOption { Recalculate = 0x1, WithMargin = 0x2, FromOrigin = 0x4 };
    Q_DECLARE_FLAGS(BoundingRectOptions, BoundingRectOption)

    // QGraphicsItem::type() of the items the scene tells apart.
    enum GraphicsType { FirstControlType = 65537, LastControlType = 66036, TrackerType = 66038,
                        LabelType = 66039 };
    // Whether a graphics item is one of the library's control items.
    static bool isControlGraphicsType(const QGraphicsItem *item);
    // Bit of m_mouseFlags: a Ctrl-press on a selected item, which the release deselects.
    static constexpr int CtrlPressOnSelected = 0x8;

    CRemoteControlsScene();
    ~CRemoteControlsScene() override;

    // Bounding rectangles: of every visible item (cached unless Recalculate), of items, of ids.
    QRectF boundingRect(BoundingRectOptions options);
    QRectF boundingRect(const QList<CControlData *> &items, bool withLabels) const;
    QRectF boundingRect(const QList<quint64> &ids, bool withLabels) const;
    // An item's unit: its own rectangle, or its block's without labels.
    QRectF unitRect(CControlData *item) const;

    CControlData *currentItem() const { return m_currentItem; }
    void setCurrentItem(CControlData *item);
    void setCurrentItem(quint64 id);
    CControlData *findControl(quint64 id) const;
    CControlData *firstItem() const;
    CControlData *nextItem(CGraphicsItemList::NextFlags flags, CControlData *item) const;
    CControlData *farthermostItem(const QList<quint64> &ids, quorvel::CoreLib::Farthermost f) const;
    CControlData *farthermostItem(const QList<CControlData *> &items, quorvel::CoreLib::Farthermost f) const;
    QGraphicsItem *itemAtPosition(const QPointF &pos) const;
    // The selected control items with a unique id, the current item first.
    QList<QGraphicsItem *> selectedGraphicsItems() const;
    QList<CControlData *> selectedControls() const;
    void selectAllItems(bool select);
    // While a rubber band is shown: deselects what it selected and deletes it.
    void escapeAction();
    // The replacement takes the old item's place everywhere; the old item is deleted. The scene
    // takes over the replacement: when it refuses (old not in the list, an item without graphics,
    // the replacement's id or unique user name held by another item), it deletes the
    // replacement, keeps the old item and answers false.
    bool replaceItem(CControlData *old, CControlData *replacement, CRemoteItemView *view = nullptr);
    void setItemFunctionKey(CControlData *item, const CKey &key);
    ushort splitIntoNewBlock(const QList<CControlData *> &items);
    ushort newBlockId() const;
    QList<ushort> newBlockIds(int n) const;
    CSelectionBlocks *selectionBlocks() const { return m_selectionBlocks.get(); }
    const CGraphicsItemList &itemList() const { return *m_itemList; }
    CRubberBand *rubberBand() const { return m_rubberBand; }
    QList<quint64> rubberBandItemIds() const { return m_rubberBandItemIds; }
    int mouseFlags() const { return m_mouseFlags; }
    // A press delivered to item so that it grabs the mouse without a selection change.
    // Pulls the items back into area (no undo).
    void ensureItemsInRect(const QList<CControlData *> &items, const QRectF &area, bool withLabels);
    void sendMousePressEventNoSelectionChange(QGraphicsSceneMouseEvent *event, QGraphicsItem *item);

    virtual void focusNextPrevSelectedItem(bool next, quint64 currentId);
    // The first view of the scene, null when there is none.
    virtual CRemoteItemView *view() const;

public Q_SLOTS:
    // Takes the item over: true when it joined the item list; an item the list refuses (its
    // unique id or user name held by another) is deleted and false returned.
    bool appendItem(quorvel::Gui::Graphics::Items::CControlData *newItem);
    void clearSelection();
    void deleteItem(quorvel::Gui::Graphics::Items::CControlData *item);
    void onColorPaletteChanged();
    void onJoinedIdChanged(quorvel::Gui::Graphics::Items::CControlData *item);
    void onRubberBandTimeout();
    void registerItemFunctionKeys(quorvel::Gui::Graphics::Items::CControlData *item);
    void removeItem(quorvel::Gui::Graphics::Items::CControlData *item);
    void selectBlock(ushort blockId, bool select = true);
    void selectItem(quorvel::Gui::Graphics::Items::CControlData *item, bool select = true);
    void setItemPos(quorvel::Gui::Graphics::Items::CControlData *item, QPointF newPos);
    void unregisterItemFunctionKeys(quorvel::Gui::Graphics::Items::CControlData *item);

Q_SIGNALS:
    void currentBlockIdChanged();
    void currentItemChanged(qulonglong id);

protected:
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void drawBackground(QPainter *painter, const QRectF &rect) override;

private:
    // The item leaves its block and the list; the current item is cleared when it was it.
    void unfile(CControlData *item);
    void clearCurrent();
    // Selects the item's block, or the item alone.
    void selectUnit(CControlData *item, bool select);
    void startRubberBand(const QPointF &scenePos);
    void moveRubberBand(const QPointF &scenePos);
    void deleteRubberBand();
    bool pressOnControl(QGraphicsSceneMouseEvent *event, CControlData *item);

    QRectF m_boundingRect;
    int m_mouseFlags = 0;
    CControlData *m_pressedItem = nullptr;
    CControlData *m_currentItem = nullptr;
    std::unique_ptr<CGraphicsItemList> m_itemList;
    QPointer<CRubberBand> m_rubberBand;
    QList<quint64> m_rubberBandItemIds;
    std::unique_ptr<CSelectionBlocks> m_selectionBlocks;
    // Saved across the press that a grabbed item receives without selection change.
    bool m_pressedWasSelected = false;
    int m_pressedFlags = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CRemoteControlsScene::BoundingRectOptions)

} // namespace P7742::GUI::Views::RemoteView
