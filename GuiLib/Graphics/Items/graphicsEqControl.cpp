#include "graphicsEqControl.h"

#include "graphicsEq_.h"
#include "graphicsSignalImage.h"
#include "itemRules.h"
#include "remoteControl/CBinarySection.h"
#include "remoteControl/CRemoteActionData.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QPainter>

namespace quorvel::Gui::Graphics::Items {

const QString CGraphicsEqControl::m_typeId = QStringLiteral("CGraphicsEqControl");

CGraphicsEqControl::CGraphicsEqControl(RemoteControlType type, quint64 uniqueId,
                                       QGraphicsItem *parent)
    : CControlDataWidget(type, uniqueId, parent)
{
    setData(1, 3);
    CControlData::setTargetType(TT_DirectAccess);
}

CGraphicsEqControl::CGraphicsEqControl(quint64 uniqueId, QGraphicsItem *parent)
    : CGraphicsEqControl(RCT_Eq, uniqueId, parent)
{
}

CGraphicsEqControl &CGraphicsEqControl::operator=(const CGraphicsEqControl &other)
{
    if (this == &other)
        return *this;
    CControlDataWidget::operator=(other);
    setData(1, 3);
    setMargins(other.m_margins);
    setRect(other.geometry());
    setWorkMode(other.workMode());
    return *this;
}

CGraphicsEqControl::~CGraphicsEqControl()
{
    if (m_eq) {
        clear();
        emit functionKeysChanged(uniqueId());
    }
}

CGraphicsEqControl *CGraphicsEqControl::createItem(const CGraphicsEqControl *source)
{
    auto *item = new CGraphicsEqControl(RCT_Eq, source ? source->uniqueId() : 0);
    if (source)
        *item = *source;
    return item;
}

bool CGraphicsEqControl::setEqControl(AGraphicsEq *eq)
{
    if (eq && eq == m_eq) {
        update();
        return true;
    }
    if (eq && eq->isLargeEq() != bool(controlFlags() & ControlFlags(QFlag(0x20))))
        return false;
    if (m_eq)
        clear();
    m_eq = eq;
    if (eq) {
        eq->setTargetType(targetType());
        eq->setFunctionKey(functionKey());
        eq->setParentItem(this);
        eq->setParent(this);
        eq->setExternalDragEnabled(externalDragEnabled());
        connect(eq, &AGraphicsEq::tryAction, this, &CGraphicsEqControl::tryAction);
        connect(eq, &AGraphicsEq::action, this, &CGraphicsEqControl::action);
        connect(eq, &AGraphicsEq::dragRequest, this, &CGraphicsEqControl::dragRequest);
        connect(eq, &AGraphicsEq::defaultValue, this, &CGraphicsEqControl::defaultValue,
                Qt::DirectConnection);
        eq->setUniqueId(uniqueId());
        eq->setActionType(actionType());
        for (int t = 0; t < colorTypeCount; ++t) {
            eq->setColorIndex(ColorType(t), colorIndex(ColorType(t)));
            eq->setDefaultColorIndex(ColorType(t), defaultColorIndex(ColorType(t)));
        }
        eq->setItemSelected(false);
        eq->setJoinedId(joinedId());
        eq->setTargetType(targetType());
        eq->setUniqueUserName(uniqueUserName());
        eq->setControlFlags(controlFlags());
        eq->setWorkMode(workMode());
        updateEqRect();
    }
    emit functionKeysChanged(uniqueId());
    update();
    return true;
}

void CGraphicsEqControl::clear()
{
    if (!m_eq)
        return;
    AGraphicsEq *eq = m_eq;
    m_eq = nullptr;
    disconnect(eq, nullptr, this, nullptr);
    if (eq->scene())
        eq->scene()->removeItem(eq);
    delete eq;
    update();
}

void CGraphicsEqControl::updateEqRect()
{
    if (m_eq)
        m_eq->setRect(boundingRect().adjusted(m_margins.left(), m_margins.top(),
                                              -m_margins.right(), -m_margins.bottom()));
}

void CGraphicsEqControl::setMargins(const QMargins &margins)
{
    if (margins == m_margins)
        return;
    m_margins = margins;
    updateEqRect();
}

quint8 CGraphicsEqControl::selectedBand() const
{
    return m_eq ? quint8(m_eq->selectedBand()) : 0;
}

void CGraphicsEqControl::setFilter(CoreLib::DataTypes::CEqFilter *filter, signed char curveIndex)
{
    if (m_eq)
        m_eq->setFilter(filter, curveIndex);
}

// Settings passed on.

void CGraphicsEqControl::setActionType(ActionType type)
{
    CControlData::setActionType(type);
    if (m_eq)
        m_eq->setActionType(type);
}

void CGraphicsEqControl::setColorIndex(ColorType type, int index)
{
    CControlData::setColorIndex(type, index);
    if (m_eq)
        m_eq->setColorIndex(type, index);
}

void CGraphicsEqControl::setDefaultColorIndex(ColorType type, int index)
{
    CControlData::setDefaultColorIndex(type, index);
    if (m_eq)
        m_eq->setDefaultColorIndex(type, index);
}

void CGraphicsEqControl::setControlFlag(ControlFlag flag)
{
    if (quint32(flag) == 0x20 && !controlFlags().testFlag(flag))
        clear();
    CControlData::setControlFlag(flag);
    if (m_eq)
        m_eq->setControlFlag(flag);
}

void CGraphicsEqControl::setControlFlags(ControlFlags flags)
{
    if ((quint32(flags) & 0x20) && !(quint32(controlFlags()) & 0x20))
        clear();
    CControlData::setControlFlags(flags);
    if (m_eq)
        m_eq->setControlFlags(flags);
}

void CGraphicsEqControl::setFunctionKey(const QString &key)
{
    CControlData::setFunctionKey(key);
    if (m_eq)
        m_eq->setFunctionKey(key);
}

void CGraphicsEqControl::setItemSelected(bool selected)
{
    CControlData::setItemSelected(selected);
    if (m_eq)
        m_eq->setItemSelected(selected);
}

void CGraphicsEqControl::setJoinedId(quint16 id)
{
    CControlData::setJoinedId(id);
    if (m_eq)
        m_eq->setJoinedId(id);
}

void CGraphicsEqControl::setSpeakerWayCount(const QVector<QString> &wayNames)
{
    CControlData::setSpeakerWayCount(wayNames);
    if (m_eq)
        m_eq->setSpeakerWayCount(wayNames);
}

void CGraphicsEqControl::setSpeakerWayCount(quint8 count)
{
    CControlData::setSpeakerWayCount(count);
    if (m_eq)
        m_eq->setSpeakerWayCount(count);
}

void CGraphicsEqControl::setTargetType(TargetType type)
{
    CControlData::setTargetType(type);
    if (m_eq)
        m_eq->setTargetType(type);
}

void CGraphicsEqControl::setUniqueId(quint64 id)
{
    CControlData::setUniqueId(id);
    setData(2, QVariant::fromValue<quint64>(id));
    if (m_eq)
        m_eq->setUniqueId(id);
}

void CGraphicsEqControl::setUniqueUserName(const QString &name)
{
    CControlData::setUniqueUserName(name);
    setData(3, name);
    if (m_eq)
        m_eq->setUniqueUserName(name);
}

void CGraphicsEqControl::OnViewChange(ViewChange change, const QVariant &value)
{
    CControlData::OnViewChange(change, value);
    if (m_eq)
        m_eq->OnViewChange(change, value);
}

void CGraphicsEqControl::setWorkMode(WorkMode mode)
{
    applyWidgetWorkMode(mode);
    if (m_eq)
        m_eq->setWorkMode(mode);
}

void CGraphicsEqControl::updateStyleSettings()
{
    CControlDataWidget::updateStyleSettings();
    if (m_eq)
        m_eq->onColorPaletteChanged();
}

void CGraphicsEqControl::setLimitMaximum(const QVariant &value, const QString &key)
{
    if (m_eq)
        m_eq->setLimitMaximum(value, key);
}

void CGraphicsEqControl::setLimitMinimum(const QVariant &value, const QString &key)
{
    if (m_eq)
        m_eq->setLimitMinimum(value, key);
}

void CGraphicsEqControl::setLimits(const QVariant &minimum, const QVariant &maximum,
                                   const QVariant &step, const QString &key)
{
    if (m_eq)
        m_eq->setLimits(minimum, maximum, step, key);
}

void CGraphicsEqControl::setStep(const QVariant &value, const QString &key)
{
    if (m_eq)
        m_eq->setStep(value, key);
}

void CGraphicsEqControl::setRemoteValue(const QVariant &value, const QVariant &key, bool flag)
{
    if (m_eq)
        m_eq->setRemoteValue(value, key, flag);
}

QVariant CGraphicsEqControl::limitMaximum(const QString &key) const
{
    return m_eq ? m_eq->limitMaximum(key) : QVariant();
}

QVariant CGraphicsEqControl::limitMinimum(const QString &key) const
{
    return m_eq ? m_eq->limitMinimum(key) : QVariant();
}

QVariant CGraphicsEqControl::step(const QString &key) const
{
    return m_eq ? m_eq->step(key) : QVariant();
}

QStringList CGraphicsEqControl::functionKeys() const
{
    return m_eq ? m_eq->functionKeys() : QStringList();
}

// Geometry and look.

void CGraphicsEqControl::setPos(const QPointF &pos)
{
    setRect(QRectF(pos, geometry().size()));
}

void CGraphicsEqControl::setRect(const QRectF &rect)
{
    applyGeometry(rect, rect);
    updateEqRect();
}

void CGraphicsEqControl::setState(StateFlags flags)
{
    if (!m_eq) {
        CControlData::setState(flags);
        return;
    }
    m_eq->setState(flags);
    m_eq->deleteSignalImage();
    CControlData::setState(m_eq->state());
}

TrackerMovingDirections CGraphicsEqControl::trackerMovingDirections(TrackerHandle handle) const
{
    Q_UNUSED(handle)
    return TrackerMovingDirections();
}

QSizeF CGraphicsEqControl::sizeHint(Qt::SizeHint which, const QSizeF &constraint) const
{
    if (controlFlags() & ControlFlags(QFlag(0x20)))
        return which == Qt::PreferredSize ? QSizeF(-1, -1)
                                          : QGraphicsWidget::sizeHint(which, constraint);
    // Without an EQ item the item base's rule: any size up to the largest.
    const QSizeF base = m_eq ? m_eq->sizeHint(which, constraint)
            : which == Qt::MaximumSize ? QSizeF(16777215, 16777215) : AGraphicsEq::m_preferredSize;
    return base + QSizeF(m_margins.left() + m_margins.right(), m_margins.top() + m_margins.bottom());
}

void CGraphicsEqControl::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                               QWidget *widget)
{
    Q_UNUSED(option)
    Q_UNUSED(widget)
    const QPalette palette = QApplication::palette();
    const QRectF bounds = boundingRect();
    const bool detailsPage = controlFlags() & ControlFlags(QFlag(0x10000000));
    if (detailsPage) {
        painter->fillRect(bounds, palette.brush(QPalette::Mid));
    } else {
        painter->fillRect(bounds, palette.brush(QPalette::Button));
        painter->fillRect(bounds.adjusted(4, 4, -4, -4), palette.brush(QPalette::Mid));
    }
    if (!m_eq) {
        painter->drawText(bounds, Qt::AlignCenter, QStringLiteral("EQ"));
        return;
    }
    if (!m_eq->headerRect().isEmpty()) {
        const QRectF header = m_eq->mapRectToParent(m_eq->headerRect());
        painter->fillRect(header.adjusted(-m_margins.left(), -m_margins.top(), m_margins.right(), 0),
                          palette.brush(QPalette::Button));
    }
    if (!m_eq->selectedBandsRect().isEmpty()) {
        const QRectF bands = m_eq->mapRectToParent(m_eq->selectedBandsRect());
        painter->fillRect(bands.adjusted(-m_margins.left(), 0, m_margins.right(), 0),
                          palette.brush(QPalette::Button));
    }
    if (!detailsPage) {
        painter->setPen(QPen(palette.brush(QPalette::Button), 3.0, Qt::SolidLine, Qt::SquareCap,
                             Qt::MiterJoin));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(1.5, 1.5, bounds.width() - 3, bounds.height() - 3));
    }
}

QVariant CGraphicsEqControl::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemSceneHasChanged && m_eq && !m_eq->scene() && scene())
        scene()->addItem(m_eq);
    return CControlDataWidget::itemChange(change, value);
}

void CGraphicsEqControl::serializeBinary(QDataStream &stream, bool load)
{
    CControlDataWidget::serializeBinary(stream, load);
    if (load && stream.status() != QDataStream::Ok)
        return;
    CBinarySection section(stream, load, m_typeId, streamVersion, CBinarySection::AnyVersion);
    QRectF rect = geometry();
    section.rect(rect);
    qint32 left = m_margins.left(), top = m_margins.top(), right = m_margins.right(),
           bottom = m_margins.bottom();
    const qint64 max = qint64(CBinarySection::maxSpacing);
    if (!load || section.version() >= 2) {
        section.ranged<qint32>(left, 0, max)
                .ranged<qint32>(top, 0, max)
                .ranged<qint32>(right, 0, max)
                .ranged<qint32>(bottom, 0, max);
    }
    if (!load || !section.ok())
        return;
    QString text;
    qint16 alignment = 0;
    if (section.version() == 3)
        section.field(text).field(alignment);
    if (!section.ok())
        return;
    setRect(rect);
    if (section.version() >= 2)
        setMargins(QMargins(left, top, right, bottom));
    if (section.version() == 3)
        setLabel(text, ItemRules::storedAlignment(alignment));
}

} // namespace quorvel::Gui::Graphics::Items
