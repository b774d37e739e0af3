#include "graphicsLine.h"

#include "CColorPalette.h"
#include "CQuorvelStyle.h"
#include "itemRules.h"
#include "plainItemRules.h"
#include "remoteControl/CBinarySection.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QPainterPathStroker>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace quorvel::Gui::Graphics::Items {

const QString CGraphicsLine::m_typeId = QStringLiteral("CGraphicsLine");

namespace {

bool near(const QPointF &a, const QPointF &b)
{
    return std::abs(a.x() - b.x()) <= 1e-12 && std::abs(a.y() - b.y()) <= 1e-12;
}

} // namespace

CGraphicsLine::CGraphicsLine(quint64 uniqueId, QGraphicsItem *parent)
    : PlainGraphicsItem<QGraphicsLineItem>(parent)
    , CControlData(RCT_Line, uniqueId)
{
    QGraphicsLineItem::setPen(QPen(QBrush(Qt::black), 1));
    setRect(QRectF(QPointF(), sizeHint(Qt::PreferredSize)));
    commonInit();
}

CGraphicsLine::CGraphicsLine(quint64 uniqueId, const QLineF &line, QGraphicsItem *parent)
    : PlainGraphicsItem<QGraphicsLineItem>(line, parent)
    , CControlData(RCT_Line, uniqueId)
{
    QGraphicsLineItem::setPen(QPen(QBrush(Qt::black), 1));
    commonInit();
}

CGraphicsLine::CGraphicsLine(quint64 uniqueId, double x1, double y1, double x2, double y2,
                             QGraphicsItem *parent)
    : CGraphicsLine(uniqueId, QLineF(x1, y1, x2, y2), parent)
{
}

CGraphicsLine::CGraphicsLine(const CGraphicsLine &other)
    : QObject()
    , PlainGraphicsItem<QGraphicsLineItem>()
    , QGraphicsLayoutItem()
    , CControlData()
{
    *this = other;
}

CGraphicsLine &CGraphicsLine::operator=(const CGraphicsLine &other)
{
    if (this == &other)
        return *this;
    CControlData::operator=(other);
    m_limitMaximum = other.m_limitMaximum;
    m_limitMinimum = other.m_limitMinimum;
    QPen widthOnly = pen();
    widthOnly.setWidthF(other.pen().widthF());
    setPen(widthOnly);
    setWorkMode(other.workMode());
    setData(1, 4);
    setLine(other.line());
    setPos(other.pos());
    setPen(other.pen());
    setWorkMode(other.workMode());
    return *this;
}

CGraphicsLine::~CGraphicsLine()
{
    setGraphicsItem(nullptr);
}

CGraphicsLine *CGraphicsLine::createItem(const CGraphicsLine *other)
{
    return other ? new CGraphicsLine(*other) : new CGraphicsLine(0);
}

void CGraphicsLine::commonInit()
{
    setUniqueId(uniqueId()); // the graphics side exists now
    setGraphicsItem(this);
    setData(1, 4);
    onColorIndexChanged(CT_MainColor, -1);
    setWorkMode(WM_Edit);
}

QVariant CGraphicsLine::limitMaximum(const QString &) const
{
    return m_limitMaximum;
}

QVariant CGraphicsLine::limitMinimum(const QString &) const
{
    return m_limitMinimum;
}

QVariant CGraphicsLine::step(const QString &) const
{
    return 1.0;
}

void CGraphicsLine::setPen(const QPen &pen)
{
    QGraphicsLineItem::setPen(pen);
}

void CGraphicsLine::onColorIndexChanged(ColorType type, int)
{
    const auto *style = qobject_cast<const CQuorvelStyle *>(QApplication::style());
    const int index = colorIndex(CT_MainColor);
    if (type != CT_MainColor || !style || index < 0 || index >= CColorPalette::EntryCount)
        return;
    QPen coloured = pen();
    coloured.setColor(style->colorPalette()->colorPair(index).fillColor());
    setPen(coloured);
}

// Geometry.

void CGraphicsLine::told(const QRectF &rect)
{
    if (flags() & ItemSendsGeometryChanges)
        emit rectChanged(uniqueId(), rect);
    onRectChanged();
}

void CGraphicsLine::setRect(const QRectF &r)
{
    if (hasInternalFlag(IF_InGeometry))
        return;
    const QPointF p1 = mapFromScene(r.topLeft());
    const QPointF p2 = mapFromScene(r.topLeft() + QPointF(r.width(), r.height()));
    if (near(line().p1(), p1) && near(line().p2(), p2))
        return;
    setInternalFlag(IF_InGeometry, true);
    setLine(QLineF(QPointF(), p2 - p1));
    QGraphicsLineItem::setPos(r.topLeft());
    told(r);
    setInternalFlag(IF_InGeometry, false);
    if (scene())
        scene()->update();
}

void CGraphicsLine::setGeometry(const QRectF &r)
{
    setLine(QLineF(0, 0, r.width(), r.height()));
    QGraphicsLineItem::setPos(r.topLeft());
    told(r);
    if (scene())
        scene()->update();
}

void CGraphicsLine::setPos(const QPointF &p)
{
    const QPointF v = vector();
    setRect(QRectF(p + line().p1(), QSizeF(v.x(), v.y())));
}

void CGraphicsLine::onPositionChange(const QPointF &p)
{
    if (hasInternalFlag(IF_InPositionChange))
        return;
    setInternalFlag(IF_InPositionChange, true);
    const QPointF v = vector();
    setRect(QRectF(p, QSizeF(v.x(), v.y())));
    setInternalFlag(IF_InPositionChange, false);
}

QRectF CGraphicsLine::rectangle() const
{
    return QRectF(mapToScene(line().p1()), mapToScene(line().p2())).normalized();
}

QPainterPath CGraphicsLine::shape() const
{
    QPainterPath path;
    path.moveTo(line().p1());
    path.lineTo(line().p2());
    QPainterPathStroker stroker;
    stroker.setWidth(qMax(pen().widthF() + 2, 6.0));
    return stroker.createStroke(path);
}

QRectF CGraphicsLine::boundingRect() const
{
    return shape().boundingRect();
}

QSizeF CGraphicsLine::sizeHint(Qt::SizeHint which, const QSizeF &) const
{
    switch (which) {
    case Qt::MinimumSize:
        return QSizeF(2, 0);
    case Qt::MaximumSize:
        return QSizeF(16777215, 0);
    default:
        return QSizeF(100, 0);
    }
}

QRectF CGraphicsLine::subItemRect(SubItemRect which) const
{
    return which == SUR_All || which == SUR_Control ? boundingRect() : QRectF();
}

TrackerHandles CGraphicsLine::trackerHandles() const
{
    return ItemRules::plainTracker(RCT_Line).handles;
}

void CGraphicsLine::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                          QWidget *widget)
{
    QStyleOptionGraphicsItem plain(*option);
    plain.state &= ~QStyle::State_Selected;
    QGraphicsLineItem::paint(painter, &plain, widget);
}

// Input and modes.

void CGraphicsLine::requestDrag(const QPointF &scenePos, Qt::DropAction *action)
{
    emit dragRequest(scenePos, action);
}

AGraphicsSelectionTracker *CGraphicsLine::createSelectionTracker()
{
    return ItemRules::wireTracker(ItemRules::newPlainTracker(this, this), this);
}

void CGraphicsLine::setWorkMode(WorkMode mode)
{
    CControlData::setWorkMode(mode);
    setInternalFlag(IF_InWorkMode, true);
    ItemRules::applyPlainWorkFlags(this, this, mode);
    ItemRules::reselectInEditMode(this, this, mode);
    setInternalFlag(IF_InWorkMode, false);
}

// Record.

void CGraphicsLine::serializeBinary(QDataStream &stream, bool load)
{
    CControlData::serializeBinary(stream, load);
    if (load && stream.status() != QDataStream::Ok)
        return;
    CBinarySection section(stream, load, m_typeId, streamVersion, CBinarySection::AnyVersion);
    QPointF p1 = line().p1();
    QPointF p2 = line().p2();
    QPointF position = pos();
    QPen linePen = pen();
    if (!load) {
        section.point(p1).point(p2).point(position).pen(linePen);
        return;
    }
    if (!section.ok())
        return;
    const int version = section.version();
    if (version >= 1 && section.point(p1).point(p2).ok())
        setLine(QLineF(p1, p2));
    if (version >= 2 && section.point(position).ok())
        setPos(position);
    if (version >= 3 && section.pen(linePen).ok())
        setPen(linePen);
}

} // namespace quorvel::Gui::Graphics::Items
