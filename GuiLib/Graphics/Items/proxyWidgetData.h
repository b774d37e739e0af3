#pragma once
// The base of every remote-control item that hosts an ordinary widget: rounded geometry that
// reports its changes, size limits for layouts, a label beside the item, and the split of
// input between editing the view (edit mode) and the hosted widget (operate mode).

#include "controlData.h"
#include "penvik_global.h"

#include <QGraphicsProxyWidget>

namespace quorvel::Gui {
class CRemoteActionData;
}

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT CProxyWidgetData : public QGraphicsProxyWidget, public CControlData
{
    Q_OBJECT
public:
    CProxyWidgetData();
    CProxyWidgetData(RemoteControlType type, quint64 uniqueId, QGraphicsItem *parent = nullptr,
                     Qt::WindowFlags flags = {});
    CProxyWidgetData &operator=(const CProxyWidgetData &other);
    ~CProxyWidgetData() override;

    void setGeometry(const QRectF &rect) override;

    QString label() const override;
    Qt::AlignmentFlag labelAlignment() const override;
    void setLabel(const QString &text, Qt::AlignmentFlag alignment) override;
    void setPos(const QPointF &pos) override;
    void setRect(const QRectF &rect) override;
    QRectF subItemRect(SubItemRect which) const override;
    AGraphicsSelectionTracker *createSelectionTracker() override;
    void onColorIndexChanged(ColorType type, int previousIndex) override;
    void onRectChanged() override;
    void onSizeMinMaxChanged() override;
    void setMaximumSize(const QSizeF &size) override;
    void setMinimumSize(const QSizeF &size) override;
    void updateStyleSettings() override;

Q_SIGNALS:
    void action(quorvel::Gui::CRemoteActionData &data);
    void dragRequest(const QPointF &scenePos, Qt::DropAction *result);
    // Kept for connections of that form; never emitted here.
    void dragRequest(const QPointF &scenePos);
    void functionKeysChanged(qulonglong uniqueId);
    void rectChanged(qulonglong uniqueId, const QRectF &rect);
    void trackingFinished(qulonglong uniqueId,
                          quorvel::Gui::Graphics::Items::TrackerHandle handle, QPointF pos);
    void trackingHandle(qulonglong uniqueId, quorvel::Gui::Graphics::Items::TrackerHandle handle,
                        quorvel::Gui::Graphics::Items::TrackerMoveReason reason, QRectF &rect);
    void tryAction(quorvel::Gui::CRemoteActionData &data);

protected:
    // The work-mode rule of items hosting a widget: the item data's mode, the work-mode guard
    // set, data key 4, the graphics flags (focusable in every mode when the hosted widget takes
    // the focus), geometry and scene-position changes sent.
    void beginHostedWorkMode(WorkMode mode, bool hostTakesFocus);
    // In edit mode a marked selection is shown again; the guard is cleared.
    void endHostedWorkMode(WorkMode mode);

    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    bool sceneEvent(QEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

protected Q_SLOTS:
    virtual void onCursorChanged(int shape);
    void onTrackedRect(QRectF &rect);
    void onTrackingFinished(quorvel::Gui::Graphics::Items::TrackerHandle handle, QPointF pos);
    void onTrackingHandle(quorvel::Gui::Graphics::Items::TrackerHandle handle,
                          quorvel::Gui::Graphics::Items::TrackerMoveReason reason, QRectF &rect);

private:
    using CControlData::itemChange;
};

} // namespace quorvel::Gui::Graphics::Items
