#pragma once
// The base of every remote-control item drawn as a graphics widget of its own.

#include "controlData.h"
#include "penvik_global.h"

#include <QGraphicsWidget>

class QStyleOption;

namespace quorvel::Gui {
class CQuorvelStyle;
class CRemoteActionData;
}

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT CControlDataWidget : public QGraphicsWidget, public CControlData
{
    Q_OBJECT
public:
    static const QString m_typeId;
    static const int streamVersion = 1;

    CControlDataWidget();
    CControlDataWidget(RemoteControlType type, quint64 uniqueId, QGraphicsItem *parent = nullptr,
                       Qt::WindowFlags flags = {});
    ~CControlDataWidget() override;
    CControlDataWidget &operator=(const CControlDataWidget &other);

    void setGeometry(const QRectF &rect) override;

    // Virtual operations, in this order.
    QString label() const override;
    Qt::AlignmentFlag labelAlignment() const override;
    void serializeBinary(QDataStream &stream, bool load) override;
    void setLabel(const QString &text, Qt::AlignmentFlag alignment) override;
    QRectF subItemRect(SubItemRect which) const override;
    AGraphicsSelectionTracker *createSelectionTracker() override;

    // Fills option from any graphics widget; a null option is left alone.
    static void InitStyleOptionFromWidget(QStyleOption *option, const QGraphicsWidget *widget);

    void onColorIndexChanged(ColorType type, int previousIndex) override;
    void onRectChanged() override;
    void updateStyleSettings() override;

Q_SIGNALS:
    void action(quorvel::Gui::CRemoteActionData &data);
    void tryAction(quorvel::Gui::CRemoteActionData &data);
    void dragRequest(const QPointF &scenePos, Qt::DropAction *result = nullptr);
    void functionKeysChanged(qulonglong uniqueId);
    void rectChanged(qulonglong uniqueId, const QRectF &rect);
    void trackingHandle(qulonglong uniqueId, quorvel::Gui::Graphics::Items::TrackerHandle handle,
                        quorvel::Gui::Graphics::Items::TrackerMoveReason reason, QRectF &rect);
    void trackingFinished(qulonglong uniqueId,
                          quorvel::Gui::Graphics::Items::TrackerHandle handle, QPointF pos);

protected:
    virtual void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    virtual void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    virtual void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    bool sceneEvent(QEvent *event) override;

    // The application style when it is ours, else null.
    static CQuorvelStyle *quorvelStyle();

    // The geometry rule of widget items: nothing while a change runs or when request equals
    // the current geometry (fuzzily, unless forced); otherwise applied takes effect, is told
    // through rectChanged when geometry changes are sent, and onRectChanged follows.
    void applyGeometry(const QRectF &request, const QRectF &applied, bool force = false);
    // The work-mode rule of widget items: data key 4, the graphics flags, and in edit mode a
    // marked selection shown again.
    void applyWidgetWorkMode(WorkMode mode);

protected Q_SLOTS:
    void onTrackedRect(QRectF &rect);
    void onTrackingHandle(quorvel::Gui::Graphics::Items::TrackerHandle handle,
                          quorvel::Gui::Graphics::Items::TrackerMoveReason reason, QRectF &rect);
    void onTrackingFinished(quorvel::Gui::Graphics::Items::TrackerHandle handle, QPointF pos);

private:
    using CControlData::itemChange;
    // The label takes the fill colour of the palette pair at the label-colour index (when one
    // is set, under the application's style).
    void applyLabelColor();
};

} // namespace quorvel::Gui::Graphics::Items
