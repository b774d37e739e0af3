#pragma once
// The EQ control of a remote view: a frame that holds the EQ item fitting the channel's device
// and passes every setting on to it.

#include "controlDataWidget.h"
#include "penvik_global.h"

#include <QMargins>

namespace quorvel::CoreLib::DataTypes {
class CEqFilter;
}

namespace quorvel::Gui::Graphics::Items {

class AGraphicsEq;

class PENVIK_EXPORT CGraphicsEqControl : public CControlDataWidget
{
    Q_OBJECT
public:
    static const QString m_typeId;
    static const int streamVersion = 4;
    enum { Type = QGraphicsItem::UserType + RCT_Eq };

    CGraphicsEqControl(RemoteControlType type, quint64 uniqueId, QGraphicsItem *parent = nullptr);
    explicit CGraphicsEqControl(quint64 uniqueId = 0, QGraphicsItem *parent = nullptr);
    CGraphicsEqControl &operator=(const CGraphicsEqControl &other);
    ~CGraphicsEqControl() override;

    static CGraphicsEqControl *createItem(const CGraphicsEqControl *source);

    int type() const override { return Type; }
    AGraphicsEq *eqControl() const { return m_eq; }
    QMargins margins() const { return m_margins; }
    void setMargins(const QMargins &margins);
    void updateEqRect();
    quint8 selectedBand() const;
    void setFilter(CoreLib::DataTypes::CEqFilter *filter, signed char curveIndex);

    void setActionType(ActionType type) override;
    void setColorIndex(ColorType type, int index) override;
    void setDefaultColorIndex(ColorType type, int index) override;
    void setControlFlag(ControlFlag flag) override;
    void setControlFlags(ControlFlags flags) override;
    void setFunctionKey(const QString &key) override;
    void setItemSelected(bool selected) override;
    void setJoinedId(quint16 id) override;
    void setSpeakerWayCount(const QVector<QString> &wayNames) override;
    void setSpeakerWayCount(quint8 count) override;
    void setTargetType(TargetType type) override;
    void setUniqueId(quint64 id) override;
    void setUniqueUserName(const QString &name) override;
    void OnViewChange(ViewChange change, const QVariant &value) override;
    void setWorkMode(WorkMode mode) override;
    void updateStyleSettings() override;
    void setLimitMaximum(const QVariant &value, const QString &key) override;
    void setLimitMinimum(const QVariant &value, const QString &key) override;
    void setLimits(const QVariant &minimum, const QVariant &maximum, const QVariant &step,
                   const QString &key) override;
    void setStep(const QVariant &value, const QString &key) override;
    void setRemoteValue(const QVariant &value, const QVariant &key, bool flag) override;
    QVariant limitMaximum(const QString &key) const override;
    QVariant limitMinimum(const QString &key) const override;
    QVariant step(const QString &key) const override;
    QStringList functionKeys() const override;
    void setPos(const QPointF &pos) override;
    void setRect(const QRectF &rect) override;
    void setState(StateFlags flags) override;
    TrackerMovingDirections trackerMovingDirections(TrackerHandle handle) const override;
    void serializeBinary(QDataStream &stream, bool load) override;
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget) override;

public Q_SLOTS:
    void clear();
    bool setEqControl(quorvel::Gui::Graphics::Items::AGraphicsEq *eq);

Q_SIGNALS:
    void defaultValue(qulonglong uniqueId, QVariant *v, QString functionKey);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    AGraphicsEq *m_eq = nullptr;
    QMargins m_margins = QMargins(12, 6, 12, 10);
};

} // namespace quorvel::Gui::Graphics::Items
