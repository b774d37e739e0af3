#pragma once
// The digital value item: a numeric read-out drawn like a spin box, with prefix, decimals and
// suffix (or the unit of the unit converter). In operate mode it lays an entry field over
// itself while the pointer is over it or it has the keyboard focus; the field sends the
// actions, which the item passes on as its own.

#include "controlDataWidget.h"
#include "graphicsProxyDigital.h"
#include "penvik_global.h"

#include <QAbstractSpinBox>
#include <QPointer>

class QStyleOptionSpinBox;

namespace quorvel::Gui::Graphics::Items {

// -1 when a is smaller, 1 when it is larger or either is NaN, 0 when equal.
PENVIK_EXPORT int ValueCompare(double a, double b);

class PENVIK_EXPORT CGraphicsDigital : public CControlDataWidget
{
    Q_OBJECT
public:
    using CGraphicsProxyDigital = Items::CGraphicsProxyDigital;
    static const QString m_typeId;
    static const int streamVersion = 5;
    enum { Type = QGraphicsItem::UserType + RCT_Digital };

    CGraphicsDigital(RemoteControlType type, quint64 uniqueId, QGraphicsItem *parent = nullptr,
                     Qt::WindowFlags flags = {});
    explicit CGraphicsDigital(quint64 uniqueId = 0, QGraphicsItem *parent = nullptr,
                              Qt::WindowFlags flags = {});
    CGraphicsDigital(const CGraphicsDigital &other);
    CGraphicsDigital &operator=(const CGraphicsDigital &other);
    ~CGraphicsDigital() override;

    static CGraphicsDigital *createItem(const CGraphicsDigital *other);

    int type() const override { return Type; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

    // The number the read-out shows (display units; 0 in edit mode).
    double GetValue() const;
    QString GetSuffix() const;
    // 1 step up, 2 step down, 3 both.
    int StepEnabled() const;
    // The text the read-out draws.
    QString text() const;
    // The text rectangle inside the edit field for a text width, and the clip to draw it with.
    static void textRect(const QRect &field, int textWidth, QRect *rect, QRect *clip);
    // The live entry field, null when none.
    CGraphicsProxyDigital *entryField() const { return m_entryField; }
    QAbstractSpinBox::ButtonSymbols buttonSymbols() const { return m_buttonSymbols; }

    Qt::Alignment alignment() const override;
    int decimals() const override;
    QVariant limitMaximum(const QString &key) const override;
    QVariant limitMinimum(const QString &key) const override;
    QString prefix() const override;
    void serializeBinary(QDataStream &stream, bool load) override;
    void setAlignment(Qt::Alignment alignment) override;
    void setDecimals(int decimals) override;
    void setFunctionKey(const QString &key) override;
    void setLimitMaximum(const QVariant &value, const QString &key) override;
    void setLimitMinimum(const QVariant &value, const QString &key) override;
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
    TrackerMovingDirections trackerMovingDirections(TrackerHandle handle) const override;
    void updateStyleSettings() override;

    void CreateWidget();
    void DestroyWidget();

    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;

protected:
    void initStyleOption(QStyleOption *option) const override;
    void focusInEvent(QFocusEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    void commonInit(quint64 uniqueId);
    // Hands a focus that came backwards from the item's own field on to the widget before the
    // view showing it, when no item of the scene lies before this one.
    void leaveViewBackwards();

    Qt::Alignment m_alignment = Qt::AlignRight | Qt::AlignVCenter;
    QAbstractSpinBox::ButtonSymbols m_buttonSymbols = QAbstractSpinBox::PlusMinus;
    QPointer<CGraphicsProxyDigital> m_entryField;
    int m_decimals = 2;
    bool m_inGeometry = false;
    double m_maximum = 100.0;
    double m_minimum = 0.0;
    QString m_prefix;
    double m_step = 1.0;
    QString m_suffix;
};

} // namespace quorvel::Gui::Graphics::Items
