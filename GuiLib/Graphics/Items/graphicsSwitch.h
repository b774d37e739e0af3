#pragma once
// The switch item: an on/off button that sends its new state (toggle) or a fixed value
// (momentary) as a try-action and follows the devices' values.

#include "controlData.h"
#include "graphicsButton.h"
#include "penvik_global.h"

namespace quorvel::Gui {
class CRemoteActionData;
class CStyleOptionRemoteButton;
}

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT CGraphicsSwitch : public AGraphicsButton, public CControlData
{
    Q_OBJECT
    Q_PROPERTY(QVariant remoteValue READ currentRemoteValue WRITE setCurrentRemoteValue)
    Q_PROPERTY(bool hasSeparator READ HasSeparator WRITE SetSeparator)
public:
    static const QString sm_typeId;
    static const int sm_streamVersion = 5;
    enum { Type = QGraphicsItem::UserType + RCT_Switch };
    // The label alignment every switch reports.
    static constexpr int labelAlignmentValue = Qt::AlignHCenter | Qt::AlignVCenter;

    explicit CGraphicsSwitch(quint64 uniqueId = 0, const QString &text = QString(),
                             QGraphicsItem *parent = nullptr, Qt::WindowFlags flags = {});
    CGraphicsSwitch(RemoteControlType type, quint64 uniqueId, const QString &text,
                    QGraphicsItem *parent = nullptr, Qt::WindowFlags flags = {});
    CGraphicsSwitch(const CGraphicsSwitch &other);
    CGraphicsSwitch &operator=(const CGraphicsSwitch &other);
    ~CGraphicsSwitch() override;

    static CGraphicsSwitch *createItem(const CGraphicsSwitch *other);

    void setGeometry(const QRectF &rect) override;
    int type() const override { return Type; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;
    void initStyleOption(CStyleOptionRemoteButton *option) const;

    QString confirmationMessage(ConfirmationMessageType type) const override;
    AGraphicsSelectionTracker *createSelectionTracker() override;
    QString label() const override { return GetText(); }
    Qt::AlignmentFlag labelAlignment() const override;
    void removeControlFlag(ControlFlag flag) override;
    void serializeBinary(QDataStream &stream, bool load) override;
    void setConfirmationMessage(ConfirmationMessageType type, const QString &text) override;
    void setControlFlag(ControlFlag flag) override;
    void setControlFlags(ControlFlags flags) override;
    void setFunctionKey(const QString &key) override;
    // Line feeds become blanks; the alignment is always 132.
    void setLabel(const QString &text, Qt::AlignmentFlag alignment) override;
    void setPos(const QPointF &pos) override;
    void setRect(const QRectF &rect) override;
    void setRemoteValue(const QVariant &value, const QVariant &key, bool flag) override;
    void setState(StateFlags state) override;
    void setWorkMode(WorkMode mode) override;
    QRectF subItemRect(SubItemRect which) const override;
    void onColorIndexChanged(ColorType type, int previousIndex) override;
    void updateStyleSettings() override;

    void SetSeparator(bool on);
    bool HasSeparator() const { return controlFlags() & ControlFlags(0x4000); }
    void SetHasDifferentValues(bool on);

Q_SIGNALS:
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
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    bool sceneEvent(QEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    bool EmitClicked() override;

private:
    using CControlData::itemChange;
    using CControlData::setVisible;
    void CommonInit();
    QVariant currentRemoteValue() const { return remoteValue(QVariant()); }
    void setCurrentRemoteValue(const QVariant &value) { setRemoteValue(value, QVariant(), false); }
    // Sets the checked state with the remote-update mark set.
    void setCheckedFromRemote(bool on);

    QString m_confirmationOn;
    QString m_confirmationOff;
};

} // namespace quorvel::Gui::Graphics::Items
