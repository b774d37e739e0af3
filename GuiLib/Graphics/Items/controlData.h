#pragma once
// The data and behaviour that every remote-control item shares, whatever it draws.

#include "Graphics/WorkMode.h"
#include "RemoteControlTypes.h"
#include "TrackerTypes.h"
#include "dataTypes/CDumpObject.h"
#include "penvik_global.h"

#include <QGraphicsItem>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

class QDataStream;
class QPixmap;

namespace quorvel::Gui::Graphics::Items {

class AGraphicsSelectionTracker;
class CGraphicsControlLabel;
class CGraphicsItemList;
class CGraphicsSignalImage;

// Not a QObject: every item class derives from a Qt graphics class and from this one, and
// declares its own item signals. The graphics side is reached by a dynamic cast, which fails
// (and the graphics effects are skipped) while the item is being constructed.
class PENVIK_EXPORT CControlData : public CoreLib::CDumpObject
{
public:
    // Both take any int: other colour types and message types are refused with a warning
    // (nothing is stored, a read gives -1 or an empty text; the range checks are not folded
    // away).
    enum ColorType : int { CT_MainColor = 0, CT_SubColor = 1, CT_LabelColor = 2, CT_LabelFont = 3 };
    enum ConfirmationMessageType : int { CMT_On = 0, CMT_Off = 1 };
    enum ViewChange { VC_None = 0, VC_ViewShown = 1 };
    enum InternalFlag : quint8 {
        IF_RemoteUpdate = 0x1,
        IF_ExternalDrag = 0x2,
        IF_InPositionChange = 0x4,
        IF_InGeometry = 0x8,
        IF_InWorkMode = 0x10,
        IF_Selected = 0x20,
    };
    using CreateHandler = CControlData *(*)(RemoteControlType, const CControlData *);
    using UnitConverter = bool (*)(QVariant &, bool);

    static const QString m_typeId;
    static const int streamVersion = 8;
    static const int colorTypeCount = 4;

    CControlData();
    explicit CControlData(quint64 uniqueId);
    CControlData(RemoteControlType type, quint64 uniqueId);
    CControlData(const CControlData &) = delete;
    CControlData &operator=(const CControlData &other);
    ~CControlData() override;

    // Factory: a new item of the type, or a copy of source. The caller owns the result.
    static CControlData *createItem(RemoteControlType type, const CControlData *source = nullptr);
    // The handler is asked first; it may call createItem back for the built-in item. Null
    // restores the built-in table.
    static void setCreateHandler(CreateHandler handler);
    static CreateHandler createHandler();

    static bool isControlItem(RemoteControlType type);
    static bool isDecorationItem(RemoteControlType type);
    bool isControlItem() const { return isControlItem(m_type); }
    bool isDecorationItem() const { return isDecorationItem(m_type); }
    bool IsPictureItem() const { return m_type == RCT_Picture; }

    // The kept type: written to binary forms and used to copy items, whatever a class reports.
    RemoteControlType controlType() const { return m_type; }
    static CControlData *topLevelControl(QGraphicsItem *item);
    QGraphicsItem *graphicsItem() { return dynamic_cast<QGraphicsItem *>(this); }
    const QGraphicsItem *graphicsItem() const { return dynamic_cast<const QGraphicsItem *>(this); }

    // Plain getters.
    quint64 uniqueId() const { return m_uniqueId; }
    QString uniqueUserName() const { return m_uniqueUserName; }
    QString functionKey() const { return m_functionKey; }
    quint16 joinedId() const { return m_joinedId; }
    TargetType targetType() const { return m_targetType; }
    ActionType actionType() const { return m_actionType; }
    ControlFlags controlFlags() const { return m_controlFlags; }
    StateFlags state() const { return m_state; }
    quint32 currentFlags() const { return m_currentFlags; }
    int colorIndex(ColorType type) const;
    int defaultColorIndex(ColorType type) const;
    WorkMode workMode() const { return m_workMode; }
    quint8 speakerWayCount() const { return m_speakerWayCount; }
    QSizeF minimumSize() const { return m_minimumSize; }
    QSizeF maximumSize() const { return m_maximumSize; }
    QPointF pressPos() const { return m_pressPos; }
    void setPressPos(const QPointF &pos) { m_pressPos = pos; }
    bool hasInternalFlag(InternalFlag flag) const { return m_internalFlags & flag; }
    void setInternalFlag(InternalFlag flag, bool on);
    bool externalDragEnabled() const { return hasInternalFlag(IF_ExternalDrag); }
    bool isItemSelected() const { return hasInternalFlag(IF_Selected); }
    CGraphicsItemList *subItems() const { return m_subItems.get(); }
    AGraphicsSelectionTracker *selectionTracker() const { return m_selectionTracker.get(); }
    CGraphicsSignalImage *signalImage() const { return m_signalImage; }
    CGraphicsControlLabel *labelItem() const { return m_label; }
    QVariant storedRemoteValue() const { return m_remoteValue; }
    // What a value item that holds no value shows while its view is arranged: 0, or the
    // nearer limit when 0 lies outside them (so that a fader's knob and read-out agree).
    static double editModeValue(double minimum, double maximum)
    {
        return minimum <= maximum ? qBound(minimum, 0.0, maximum) : 0.0;
    }

    // Sub-items. appendSubItem is false, and onSubItemAdded not called, when the list refuses.
    bool appendSubItem(CControlData *item);
    // Creates the (empty) sub-item list when there is none.
    void ensureSubItemList();
    void removeSubItem(CControlData *item);
    void removeSubItem(quint64 uniqueId);

    void clearSelection();
    void setCurrentFlags(quint32 flags) { m_currentFlags = flags; }

    // Virtual operations, in this order.
    void dump(int indent) const override;
    virtual Qt::Alignment alignment() const;
    virtual void appendValue(const QString &text, const QVariant &value, const QString &key);
    virtual QPointF calculateSignalImagePosition(const QSizeF &size) const;
    virtual void clearValues(const QString &key);
    virtual QString confirmationMessage(ConfirmationMessageType type) const;
    virtual int count() const;
    virtual void currentItemChanged(bool current);
    virtual int decimals() const;
    virtual void enableExternalDrag(bool on);
    virtual QStringList functionKeys() const;
    virtual bool isListControl() const;
    virtual QVariant itemChange(QGraphicsItem::GraphicsItemChange change, const QVariant &value);
    virtual QString label() const;
    virtual Qt::AlignmentFlag labelAlignment() const;
    virtual QVariant limitMaximum(const QString &key) const;
    virtual QVariant limitMinimum(const QString &key) const;
    virtual void onColorPaletteChanged();
    virtual void OnViewChange(ViewChange change, const QVariant &value);
    virtual Qt::Orientation orientation() const;
    virtual QPen pen() const;
    virtual QPointF position() const;
    virtual QString prefix() const;
    virtual UnitConverter propertyUnitConverter() const;
    virtual QRectF rectangle() const;
    virtual QVariant remoteValue(const QVariant &key) const;
    virtual void removeControlFlag(ControlFlag flag);
    virtual void removeValue(const QString &text, const QString &key);
    virtual void removeValue(int index, const QString &key);
    virtual void serializeBinary(QDataStream &stream, bool load);
    virtual void setActionType(ActionType type);
    virtual void setAlignment(Qt::Alignment alignment);
    virtual void setColorIndex(ColorType type, int index);
    virtual void setConfirmationMessage(ConfirmationMessageType type, const QString &text);
    virtual void setControlFlag(ControlFlag flag);
    virtual void setControlFlags(ControlFlags flags);
    virtual void setDecimals(int decimals);
    virtual void setDefaultColorIndex(ColorType type, int index);
    virtual void setExternalDragEnabled(bool on);
    virtual void setFunctionKey(const QString &key);
    virtual void setItemEnabled(bool on);
    virtual void setItemConflicted(bool on);
    virtual void setItemLocked(bool on);
    virtual void setItemSelected(bool selected);
    virtual void setJoinedId(quint16 id);
    virtual void setLabel(const QString &text, Qt::AlignmentFlag alignment);
    virtual void setLimitMaximum(const QVariant &value, const QString &key);
    virtual void setLimitMinimum(const QVariant &value, const QString &key);
    virtual void setMaximumSize(const QSizeF &size);
    virtual void setMinimumSize(const QSizeF &size);
    virtual void setNextUniqueId(bool advance);
    virtual void setOrientation(Qt::Orientation orientation);
    virtual void setPen(const QPen &pen);
    virtual void setPos(const QPointF &pos) = 0;
    virtual void setPrefix(const QString &prefix);
    virtual void setPropertyUnitConverter(UnitConverter converter);
    virtual void setLimits(const QVariant &minimum, const QVariant &maximum, const QString &key);
    virtual void setLimits(const QVariant &minimum, const QVariant &maximum, const QVariant &step,
                           const QString &key);
    virtual void setRect(const QRectF &rect) = 0;
    virtual void setRemoteValue(const QVariant &value, const QVariant &key, bool flag);
    virtual void setSignalImage(const QPixmap &pixmap);
    virtual void setSpeakerWayCount(const QVector<QString> &wayNames);
    virtual void setSpeakerWayCount(quint8 count);
    virtual void setState(StateFlags state);
    virtual void setStep(const QVariant &value, const QString &key);
    virtual void setSuffix(const QString &suffix);
    virtual void setTargetType(TargetType type);
    virtual void setThreshold(double value, int way);
    virtual void setUniqueId(quint64 id);
    virtual void setUniqueUserName(const QString &name);
    virtual void setVisible(bool visible);
    virtual void setWorkMode(WorkMode mode);
    virtual QVariant step(const QString &key) const;
    virtual QRectF subItemRect(SubItemRect part) const = 0;
    virtual QString suffix() const;
    virtual double threshold(int way) const;
    virtual TrackerHandles trackerHandles() const;
    virtual TrackerMovingDirections trackerMovingDirections(TrackerHandle handle) const;
    virtual void updateSignalImage();
    virtual bool valueAt(int index, QString &text, QVariant &value, const QString &key) const;
    virtual AGraphicsSelectionTracker *createSelectionTracker() = 0;
    virtual void onColorIndexChanged(ColorType type, int previousIndex);
    virtual void onPositionChange(const QPointF &pos);
    virtual void onRectChanged();
    virtual void onSizeMinMaxChanged();
    virtual void onSubItemAdded(CControlData *item);
    virtual void updateSelectionTrackerMoveDirection(TrackerMovingDirections directions);
    virtual void updateStyleSettings();

    void setSelectionVisible(bool visible);
    // Deletes the status image and forgets it; updateSignalImage brings it back.
    void deleteSignalImage();
    void updateSelectionTrackerColor();
    void setLabelItem(CGraphicsControlLabel *label) { m_label = label; }

    // Calls f on every sub-item, in list order.
    template<typename F> void forEachSubItem(F f) const;

private:
    void commonInit(RemoteControlType type, quint64 uniqueId);
    bool showTracker();
    // Enabled and neither conflicted nor locked.
    bool usable() const;
    // Sets one of those flags, passes it on to the sub-items and enables the graphics item.
    void setUsabilityFlag(ControlFlag flag, bool on, void (CControlData::*same)(bool));
    QList<CControlData *> subItemsUnder(const QString &key) const;

    quint8 m_internalFlags = 0;
    QPointF m_pressPos;
    RemoteControlType m_type = RCT_Unknown;
    std::unique_ptr<CGraphicsItemList> m_subItems;
    ActionType m_actionType = AT_None;
    QVector<int> m_colorIndexes;
    ControlFlags m_controlFlags;
    quint32 m_currentFlags = 0;
    QVector<int> m_defaultColorIndexes;
    QString m_functionKey;
    quint16 m_joinedId = 0;
    QSizeF m_maximumSize;
    QSizeF m_minimumSize;
    UnitConverter m_propertyUnitConverter = nullptr;
    std::unique_ptr<AGraphicsSelectionTracker> m_selectionTracker;
    CGraphicsSignalImage *m_signalImage = nullptr; // a child of the graphics item; deleted here
    quint8 m_speakerWayCount = 1;
    StateFlags m_state;
    TargetType m_targetType = TT_None;
    quint64 m_uniqueId = 0;
    QString m_uniqueUserName;
    QVariant m_remoteValue;
    WorkMode m_workMode = WM_Edit;
    CGraphicsControlLabel *m_label = nullptr; // owned by the widget bases

    static CreateHandler m_createItemHandler;

    friend class CControlDataBinary;
};

} // namespace quorvel::Gui::Graphics::Items

#include "graphicsItemList.h"

template<typename F> void quorvel::Gui::Graphics::Items::CControlData::forEachSubItem(F f) const
{
    if (!m_subItems)
        return;
    for (CControlData *item : m_subItems->items())
        f(item);
}
