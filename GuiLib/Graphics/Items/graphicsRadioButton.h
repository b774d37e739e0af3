#pragma once
// The radio buttons: exclusive choices of one property, a switch per choice carrying a label
// and a value; the choice whose value the property has is checked.

#include "graphicsContainer.h"
#include "penvik_global.h"

class QGraphicsLinearLayout;

namespace quorvel::Gui::Graphics::Items {

class CGraphicsSwitch;

class PENVIK_EXPORT CGraphicsRadioButton : public AGraphicsContainer
{
    Q_OBJECT
public:
    static const QString m_typeId;
    static const int streamVersion = 1;
    enum { Type = QGraphicsItem::UserType + RCT_SwitchRadio };
    // Graphics-item data key of a choice's value.
    static constexpr int valueKey = 256;

    CGraphicsRadioButton(RemoteControlType type, quint64 uniqueId, const QString &name,
                         QGraphicsItem *parent = nullptr, Qt::WindowFlags flags = {});
    explicit CGraphicsRadioButton(quint64 uniqueId = 0, const QString &name = QString(),
                                  QGraphicsItem *parent = nullptr, Qt::WindowFlags flags = {});
    CGraphicsRadioButton(const CGraphicsRadioButton &other);
    CGraphicsRadioButton &operator=(const CGraphicsRadioButton &other);
    ~CGraphicsRadioButton() override;

    static CGraphicsRadioButton *createItem(const CGraphicsRadioButton *other);
    // A vertical or horizontal layout without margins and spacing; the caller owns it.
    static QGraphicsLinearLayout *createLayout(Qt::Orientation orientation);

    int type() const override { return Type; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

    void onColorIndexChanged(ColorType type, int previousIndex) override;
    QStringList functionKeys() const override;
    RemoteControlType remoteControlType() const override { return RCT_SwitchRadio; }
    QVariant remoteValue(const QVariant &key) const override;
    void setRemoteValue(const QVariant &value, const QVariant &key, bool flag) override;
    void setWorkMode(WorkMode mode) override;
    void onTryAction(quorvel::Gui::CRemoteActionData &data) override;
    void onAction(quorvel::Gui::CRemoteActionData &data) override;
    void appendValue(const QString &text, const QVariant &value, const QString &key) override;
    void clearValues(const QString &key) override;
    bool isListControl() const override { return true; }
    void removeValue(int index, const QString &key) override;
    void removeValue(const QString &text, const QString &key) override;
    void setFunctionKey(const QString &key) override;
    void setOrientation(Qt::Orientation orientation) override;
    bool valueAt(int index, QString &text, QVariant &value, const QString &key) const override;
    virtual void init();

    int count() const override;
    CGraphicsSwitch *choiceAt(int index) const;
    int indexOf(const QString &text) const;
    int indexOf(const QVariant &value) const;
    void setCurrentIndex(int index);
    // The smallest id from 1 up that no choice has.
    quint64 nextUniqueId() const;
    void updateRoundCorners();

protected:
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;

protected Q_SLOTS:
    void onChildGeometryChanged();

private:
    void doAction(bool attempt, CRemoteActionData &data);

    QGraphicsLinearLayout *m_layout = nullptr; // owned by the widget
};

} // namespace quorvel::Gui::Graphics::Items
