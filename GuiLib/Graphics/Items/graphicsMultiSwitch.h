#pragma once
// The multi-switch: 1 to 64 switches in a flow layout standing for the bits of one 64-bit
// property value; a click sends the whole bit set.

#include "graphicsContainer.h"
#include "penvik_global.h"

#include <QIcon>

class QGraphicsLinearLayout;

namespace quorvel::Gui::Graphics::Items {

class CGraphicsSwitch;

class PENVIK_EXPORT CGraphicsMultiSwitch : public AGraphicsContainer
{
    Q_OBJECT
public:
    static const QString m_typeId;
    static const int streamVersion = 1;
    enum { Type = QGraphicsItem::UserType + RCT_SwitchMultiple };
    static constexpr int maxCount = 64;

    explicit CGraphicsMultiSwitch(quint64 uniqueId = 0, QGraphicsItem *parent = nullptr);
    CGraphicsMultiSwitch(const CGraphicsMultiSwitch &other);
    CGraphicsMultiSwitch &operator=(const CGraphicsMultiSwitch &other);
    ~CGraphicsMultiSwitch() override;

    // A new item (initialised) or, with other, a copy made in place, initialised, then
    // assigned. The caller owns it.
    static CGraphicsMultiSwitch *createItem(const CGraphicsMultiSwitch *other);

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    QPainterPath shape() const override;

    // Virtual operations, in this order.
    void serializeBinary(QDataStream &stream, bool load) override;
    QStringList functionKeys() const override;
    RemoteControlType remoteControlType() const override { return RCT_SwitchMultiple; }
    QVariant remoteValue(const QVariant &key) const override;
    void setRemoteValue(const QVariant &value, const QVariant &key, bool flag) override;
    void setWorkMode(WorkMode mode) override;
    void onItemRectChanged(qulonglong uniqueId, const QRectF &rect) override;
    void onTryAction(quorvel::Gui::CRemoteActionData &data) override;
    void onAction(quorvel::Gui::CRemoteActionData &data) override;
    int count() const override;
    void setColorIndex(ColorType type, int index) override;
    virtual void init();
    virtual double preferredHeight(double width);
    virtual QGraphicsLinearLayout *createLayout();
    virtual void initRemoteActionData(QList<CRemoteActionData> &list,
                                      const CRemoteActionData &data);

    void setLayout(QGraphicsLinearLayout *layout);
    QGraphicsLinearLayout *itemLayout() const { return m_layout; }

    // False, with nothing changed, outside 1..64.
    bool setCount(int n);
    unsigned char append(unsigned char n);
    void removeLast();
    CGraphicsSwitch *switchAt(int index) const;
    void setChecked(int index, bool on);
    bool isChecked(int index) const;
    void setDown(int index, bool down);
    bool isDown(int index) const;
    void setValue(unsigned long long bits);
    quint64 value() const { return m_value; }
    bool isCheckable() const { return m_checkable; }
    void setCheckable(bool checkable);
    void setIcon(int index, const QIcon &icon);
    QIcon icon(int index) const;
    void setText(const QString &text, int index);
    void setText(const QStringList &texts, int first);
    QString text(int index) const;
    QStringList textList(int first, int count = -1) const;

    static void setBit(unsigned long long &bits, int index, bool on);
    static bool testBit(unsigned long long bits, int index);
    // A received or returned value as a bit set: integers whole, a double converted.
    static quint64 bitsOf(const QVariant &value);

protected:
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;

private:
    void doAction(bool attempt, CRemoteActionData &data);
    // m_value cleared, then every switch i set from bit i.
    void showBits(quint64 bits);

    bool m_checkable = true;
    QGraphicsLinearLayout *m_layout = nullptr; // owned by the widget once installed
    quint64 m_value = 0;
};

} // namespace quorvel::Gui::Graphics::Items
