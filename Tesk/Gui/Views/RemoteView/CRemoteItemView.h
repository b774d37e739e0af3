#pragma once
// The graphics view in which remote-control items live (a remote view's canvas, every details
// page): it creates, binds, registers and connects the items, forwards selection to its scene
// and carries the items' value signals on towards the controller.

#include "DataType.h"

#include "Graphics/Items/TrackerTypes.h"
#include "Graphics/Items/controlData.h"
#include "Graphics/WorkMode.h"
#include "types/RemoteControlTypes.h"

#include <QGraphicsView>
#include <QList>
#include <QPair>
#include <QPointF>
#include <QRectF>
#include <QVariant>

class QGraphicsWidget;

namespace quorvel::CoreLib::DataTypes {
class CKey;
class CDevicePropertyKey;
}
namespace quorvel::Gui {
class CQuorvelStyle;
class CRemoteActionData;
}
namespace P7742::DataModel {
class CRemoteControlRecord;
}
namespace P7742::Controller {
class AController;
}

namespace P7742::GUI::Views::RemoteView {

class CRemoteControlsScene;

// The borders alignItems can align a group to; it takes any int and refuses other values.
enum AlignmentBorderFlag : int { AlignToScene = 0, AlignToViewport = 1 };

// Pushes one item-change command of the (after, before) record pairs with the text; nothing
// for no pairs or without undo manager.
void pushUndo(const QList<QPair<DataModel::CRemoteControlRecord, DataModel::CRemoteControlRecord>> &changes,
              const QString &text);

// One planned move of one item.
struct ItemMoveInfo
{
    quint64 itemId = 0;
    QRectF before;
    QPointF position;
};

class CRemoteItemView : public QGraphicsView
{
    Q_OBJECT
    Q_PROPERTY(int workMode READ workModeValue WRITE setWorkModeValue)

public:
    using CControlData = quorvel::Gui::Graphics::Items::CControlData;
    using CKey = quorvel::CoreLib::DataTypes::CKey;
    using CDevicePropertyKey = quorvel::CoreLib::DataTypes::CDevicePropertyKey;
    using CRemoteActionData = quorvel::Gui::CRemoteActionData;
    using CRemoteControlRecord = DataModel::CRemoteControlRecord;
    using RemoteControlType = quorvel::Gui::RemoteControlType;
    using WorkMode = quorvel::Gui::Graphics::WorkMode;
    using TrackerHandle = quorvel::Gui::Graphics::Items::TrackerHandle;
    using TrackerMoveReason = quorvel::Gui::Graphics::Items::TrackerMoveReason;

    // Colour indexes every new item gets.
    static constexpr int kNewLabelFontIndex = 5;   // colour type 3
    static constexpr int kNewMultipleMainColor = 10; // colour type 0, when unset

    CRemoteItemView(QWidget *parent, bool userView);
    ~CRemoteItemView() override;

    // The application's item factory (installed with CControlData::setCreateHandler).
    static CControlData *createItem(RemoteControlType type, const CControlData *source);

    QGraphicsWidget *mainWidget() const { return m_mainWidget; }
    CRemoteControlsScene *remoteScene() const { return m_scene; }
    int zoom() const { return m_zoom; }
    WorkMode workMode() const { return m_workMode; }
    quint64 viewId() const { return m_viewId; }
    void setViewId(quint64 id) { m_viewId = id; }
    bool isUserView() const { return m_userView; }
    CControlData *currentItem() const;
    QList<quint64> selectedItemIds() const;
    QPoint scrollPosition() const;
    QPoint scrollSize() const;
    void scrollToPosition(const QPoint &p);
    bool getDevicePropertyOfItem(CControlData *item, CDevicePropertyKey &key) const;
    void setZoom(int zoom);
    bool registerItem(CControlData *item, bool serializable);
    void setItemFunctionKey(CControlData *item, const CKey &key);
    bool remoteItemFunctionKeys(quint64 id, QStringList &keys) const;
    // Arrangement: align, same size, space evenly, rigid moves and placement of new items.
    // With undo the operations push one command whose records move the items; without it
    // they move the items at once.
    void alignSelectedItems(Qt::AlignmentFlag align, bool undo);
    void calculateItemsPos(const QList<quint64> &ids, const QPointF &newTopLeft, QList<ItemMoveInfo> &out,
                           bool withLabels) const;
    void setSelectedItemsSameSize();
    void spaceSelectedItemsEvenly(Qt::Orientation orientation, bool undo);
    static bool sortControlDataLessThanPosX(CControlData *a, CControlData *b);
    static bool sortControlDataLessThanPosY(CControlData *a, CControlData *b);
    void setItemsPos(const QList<quint64> &ids, const QPointF &newTopLeft, bool undo, bool withLabels);
    void autoPositionItems(const QList<CControlData *> &items) const;
    QPointF findAvailableViewPos() const;
    virtual void alignItems(const QList<quint64> &ids, quint64 referenceId, Qt::AlignmentFlag align, bool undo);
    virtual void alignItems(const QList<quint64> &ids, AlignmentBorderFlag border, Qt::AlignmentFlag align,
                            bool undo);
    virtual void alignItems(const QList<CControlData *> &items, AlignmentBorderFlag border,
                            Qt::AlignmentFlag align, bool undo);
    virtual void setSameSize(const QList<quint64> &ids, const QSizeF &size, bool undo);
    virtual void setSameSize(const QList<quint64> &ids, quint64 referenceId, bool undo);
    virtual void spaceEvenly(const QList<quint64> &ids, Qt::Orientation orientation, bool undo);

    // The item of the id in the scene, null when none.
    CControlData *findItem(quint64 id) const;
    // The controller of the application's installed GUI interface; null without either.
    static Controller::AController *installedController();

    virtual quint64 addItemToView(const CControlData *source, bool serializable);
    virtual bool addItem(CRemoteControlRecord *record, QGraphicsItem *parent, QGraphicsItem **created);
    virtual void connectItemSignals(CControlData *item, bool connect);
    virtual void connectItemSignals(QGraphicsItem *item, bool connect);
    virtual void connectItemSignals(QObject *item, bool connect);
    virtual bool deleteItem(quint64 id);
    virtual void fillItemValueList(CControlData *item);
    virtual bool removeItem(quint64 id);
    virtual void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra);
    virtual void fillItem(CControlData **item, const CRemoteControlRecord *record);
    virtual bool fillRecord(const CControlData *item, CRemoteControlRecord &record) const;
    virtual bool updateItemMultiWay(CControlData *item);
    virtual void updateItemRemIdDisplay(CControlData *item);
    virtual void updateItemSpeaker(CControlData *item);

public Q_SLOTS:
    void clearSelection();
    virtual void onDefaultValue(qulonglong uniqueId, QVariant *v, QString functionKey);
    virtual void joinSelectedItems();
    virtual void selectItem(qulonglong itemId, bool select = true);
    virtual void setSelectedItems(QList<quint64> itemIds, qulonglong currentItemId = 0);
    void setWorkMode(quorvel::Gui::Graphics::WorkMode newMode);
    virtual void splitSelectedItems();

Q_SIGNALS:
    void action(quorvel::Gui::CRemoteActionData &data);
    void tryAction(quorvel::Gui::CRemoteActionData &data);
    void currentBlockIdChanged();
    void remoteItemSelectionChanged(QList<quint64> uniqueIds);

protected Q_SLOTS:
    virtual void onAction(quorvel::Gui::CRemoteActionData &data);
    virtual void onItemFunctionKeysChanged(qulonglong itemId);
    // A channel strip's level takes its channel's level range and step.
    void applyStripLevelRange(CControlData *item) const;
    void onSceneRectChanged(const QRectF &rect);
    virtual void onSelectionChanged();
    virtual void onThresholdChanged(qulonglong itemId, double value, int index);
    virtual void onTrackingFinished(qulonglong itemId, quorvel::Gui::Graphics::Items::TrackerHandle h,
                                    QPointF pos);
    virtual void onTrackingHandle(qulonglong uniqueId, quorvel::Gui::Graphics::Items::TrackerHandle h,
                                  quorvel::Gui::Graphics::Items::TrackerMoveReason reason, QRectF &r);
    virtual void onTryAction(quorvel::Gui::CRemoteActionData &data);
    virtual void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style);
    void updateStyleSettings();
    void ViewChange(quorvel::Gui::Graphics::Items::CControlData::ViewChange change, QVariant value);

protected:
    void changeEvent(QEvent *event) override;

private:
    int workModeValue() const { return int(m_workMode); }
    void setWorkModeValue(int mode) { setWorkMode(WorkMode(mode)); }
    using RecordPair = QPair<CRemoteControlRecord, CRemoteControlRecord>;
    // The pair (geometry change, stored record) of an item; false when the record cannot be read.
    bool changePair(quint64 id, const QRectF &geometry, RecordPair &pair) const;
    // The moves as pairs pushed under one command, or applied at once with setPos.
    void applyMoves(const QList<ItemMoveInfo> &moves, bool undo);
    // The scene's width and height (the scene rectangle starts at the origin).
    QSizeF sceneSize() const;
    // Whether the copied item's target still exists in the project.
    bool targetExists(const CControlData *item) const;
    // For a user view: a relative group control's absolute value into its record.
    void storeRelativeGroupValue(CControlData *item, const CRemoteActionData &data, const QVariant &value);

    CRemoteControlsScene *m_scene = nullptr;
    QGraphicsWidget *m_mainWidget = nullptr;
    bool m_userView = false;
    WorkMode m_workMode = quorvel::Gui::Graphics::WM_Edit;
    quint64 m_viewId = 0;
    int m_zoom = 100;
};

} // namespace P7742::GUI::Views::RemoteView
