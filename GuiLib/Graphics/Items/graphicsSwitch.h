#pragma once
// The switch item: an on/off button that sends its new state (toggle) or a fixed value
// (momentary) as a try-action and follows the devices' values.

#include "controlData.h"
#include "graphicsButton.h"
#include "penvik_global.h"

class QGraphicsLinearLayout;

namespace quorvel::Gui {
class CRemoteActionData;
class CStyleOptionRemoteButton;
}

namespace quorvel::Gui::Graphics::Items {

class CGraphicsSplitButton;

class PENVIK_EXPORT CGraphicsSwitch : public AGraphicsButton, public CControlData
{
    Q_OBJECT
    Q_PROPERTY(QVariant remoteValue READ currentRemoteValue WRITE setCurrentRemoteValue)
    Q_PROPERTY(bool hasSeparator READ HasSeparator WRITE SetSeparator)
    Q_PROPERTY(int splitButtonIcon READ GetSplitButtonIcon WRITE SetSplitButtonIcon)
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
    virtual void initStyleOption(CStyleOptionRemoteButton *option) const;
    // The width the button needs to draw its label whole: the text's advance in the button's
    // font and what the style's text rectangle leaves around it (margins, icon); 0 without a
    // label. A layout that gives the button this width sees it painted unelided.
    int wholeTextWidth() const;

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

    // Half-buttons: icon 0 gives none, 2 a muted and a speaker half, 3 only the on half,
    // 4 only the off half, any other value a bar and a circle half.
    void SetSplitButtonIcon(int icon) { m_splitButtonIcon = icon; }
    int GetSplitButtonIcon() const { return m_splitButtonIcon; }
    // The on half then the off half, those that exist.
    QList<AGraphicsButton *> SplitButtons() const;
    void CreateSplitButtons();
    void DestroySplitButtons();
    void OnDifferentValueStateChanged(bool different);
    // Moves the focus to the previous focus item.
    void focusPrevious() { focusNextPrevChild(false); }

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
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

protected Q_SLOTS:
    void OnClickedOff(bool checked = false);
    void OnClickedOn(bool checked = false);
    void OnFocusItemChanged(QGraphicsItem *newFocusItem, QGraphicsItem *oldFocusItem,
                            Qt::FocusReason reason);

private:
    using CControlData::itemChange;
    using CControlData::setVisible;
    void CommonInit();
    QVariant currentRemoteValue() const { return remoteValue(QVariant()); }
    void setCurrentRemoteValue(const QVariant &value) { setRemoteValue(value, QVariant(), false); }
    // Sets the checked state with the remote-update mark set.
    void setCheckedFromRemote(bool on);

    bool differentValues() const { return state().testFlag(SF_DifferentValues); }
    bool hasFocusOrHalves() const;
    void chooseHalf(bool on);

    QString m_confirmationOn;
    QString m_confirmationOff;
    int m_splitButtonIcon = 0;
    CGraphicsSplitButton *m_offButton = nullptr;
    CGraphicsSplitButton *m_onButton = nullptr;
    QGraphicsLinearLayout *m_halfLayout = nullptr; // the switch's layout while halves exist
    bool m_destroyingByKey = false;
};

} // namespace quorvel::Gui::Graphics::Items
