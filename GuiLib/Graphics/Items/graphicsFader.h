#pragma once
// The fader item: a slider item with a digital value item below it. The fader keeps no value
// settings of its own: it passes them to both children and answers from them, and relays the
// children's attempts and actions as its own.

#include "controlDataWidget.h"
#include "penvik_global.h"

namespace quorvel::Gui::Graphics::Items {

class CGraphicsDigital;
class CGraphicsSlider;

class PENVIK_EXPORT CGraphicsFader : public CControlDataWidget
{
    Q_OBJECT
public:
    static const QString m_typeId;
    static const int streamVersion = 4;
    // The control flags that the children receive.
    static constexpr quint32 childFlagMask = 0x5001803E;
    enum { Type = QGraphicsItem::UserType + RCT_Fader };

    explicit CGraphicsFader(quint64 uniqueId = 0, QGraphicsItem *parent = nullptr);
    CGraphicsFader(const CGraphicsFader &other);
    CGraphicsFader &operator=(const CGraphicsFader &other);
    ~CGraphicsFader() override;

    static CGraphicsFader *createItem(const CGraphicsFader *other);

    int type() const override { return Type; }
    void setGeometry(const QRectF &rect) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;

    CGraphicsSlider *sliderItem() const { return m_sliderItem; }
    CGraphicsDigital *digitalItem() const { return m_digitalItem; }
    // The value the display shows.
    double value() const;

    void serializeBinary(QDataStream &stream, bool load) override;
    QRectF subItemRect(SubItemRect which) const override;
    void onColorIndexChanged(ColorType type, int previousIndex) override;
    int decimals() const override;
    QVariant limitMaximum(const QString &key) const override;
    QVariant limitMinimum(const QString &key) const override;
    QString prefix() const override;
    void setActionType(ActionType type) override;
    void setControlFlags(ControlFlags flags) override;
    void setDecimals(int decimals) override;
    void setExternalDragEnabled(bool on) override;
    void setFunctionKey(const QString &key) override;
    void setLimitMaximum(const QVariant &value, const QString &key) override;
    void setLimitMinimum(const QVariant &value, const QString &key) override;
    using CControlData::setLimits;
    void setLimits(const QVariant &minimum, const QVariant &maximum, const QVariant &step,
                   const QString &key) override;
    void setPos(const QPointF &pos) override;
    void setPrefix(const QString &prefix) override;
    void setPropertyUnitConverter(UnitConverter converter) override;
    void setRect(const QRectF &rect) override;
    void setRemoteValue(const QVariant &value, const QVariant &key, bool flag) override;
    void setStep(const QVariant &value, const QString &key) override;
    void setSuffix(const QString &suffix) override;
    void setWorkMode(WorkMode mode) override;
    QVariant step(const QString &key) const override;
    QString suffix() const override;

protected Q_SLOTS:
    void onTryAction(quorvel::Gui::CRemoteActionData &data);
    void onAction(quorvel::Gui::CRemoteActionData &data);

private:
    void makeChildren();
    // The fader's function key, action and target type and relative bit in data.
    void fillIdentity(CRemoteActionData &data) const;
    // Both children show value (signals blocked when asked).
    void showOnChildren(const QVariant &value, bool blocked);

    CGraphicsSlider *m_sliderItem = nullptr; // child item
    CGraphicsDigital *m_digitalItem = nullptr; // child item
};

} // namespace quorvel::Gui::Graphics::Items
