#pragma once
// The base of items that own other items: it lays them out, hands its values and modes down
// to them and relays their actions as its own.

#include "controlDataWidget.h"
#include "penvik_global.h"

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT AGraphicsContainer : public CControlDataWidget
{
    Q_OBJECT
public:
    static const QString m_typeId;
    static const int streamVersion = 4;

    AGraphicsContainer(RemoteControlType type, quint64 uniqueId, QGraphicsItem *parent = nullptr,
                       Qt::WindowFlags flags = {});
    AGraphicsContainer(const AGraphicsContainer &other);
    AGraphicsContainer &operator=(const AGraphicsContainer &other);
    ~AGraphicsContainer() override;

    // Virtual operations, in this order.
    // False for null, non-graphics items and an id or non-empty user name already filed.
    virtual bool addControl(CControlData *item);
    virtual bool addItem(QGraphicsItem *item);
    virtual CControlData *findControl(quint64 uniqueId) const;
    virtual RemoteControlType remoteControlType() const = 0;
    // Takes the item out and deletes it.
    virtual void removeControl(CControlData *item);
    // Takes the item out; the caller owns it from then on.
    virtual void removeControl(quint64 uniqueId);
    virtual void removeItem(QGraphicsItem *item);

    QStringList functionKeys() const override;
    void OnViewChange(ViewChange change, const QVariant &value) override;
    QVariant remoteValue(const QVariant &key) const override;
    void setActionType(ActionType type) override;
    void setPos(const QPointF &pos) override;
    void setRect(const QRectF &rect) override;
    void setRemoteValue(const QVariant &value, const QVariant &key, bool flag) override;
    void setWorkMode(WorkMode mode) override;
    void serializeBinary(QDataStream &stream, bool load) override;
    AGraphicsSelectionTracker *createSelectionTracker() override;

public Q_SLOTS:
    virtual void onItemRectChanged(qulonglong uniqueId, const QRectF &rect);
    virtual void onTryAction(quorvel::Gui::CRemoteActionData &data);
    virtual void onAction(quorvel::Gui::CRemoteActionData &data);

public:
    // Connects (or disconnects) a sub-item's drag request, rectangle and action signals.
    virtual void connectItemSignals(QObject *item, bool connect);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    bool sceneEvent(QEvent *event) override;

private:
    bool isTopLevel() const;
    // Applies a new geometry; force applies it even when it equals the current one.
    void applyRect(const QRectF &rect, bool force);
    void initContainer();
};

} // namespace quorvel::Gui::Graphics::Items
