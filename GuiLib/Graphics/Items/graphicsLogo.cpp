#include "graphicsLogo.h"

#include "CQuorvelStyle.h"
#include "itemRules.h"
#include "plainItemRules.h"
#include "remoteControl/CBinarySection.h"

#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace quorvel::Gui::Graphics::Items {

const QString CGraphicsLogo::m_typeId = QStringLiteral("CGraphicsLogo");
const char *const CGraphicsLogo::imagePath = ":/quorvel/graphics/images/Graphics/Items/qvlogo.png";

CGraphicsLogo::CGraphicsLogo(quint64 uniqueId, QGraphicsItem *parent)
    : PlainGraphicsItem<QGraphicsPixmapItem>(parent)
    , CControlData(RCT_Logo, uniqueId)
{
    setUniqueId(uniqueId); // the graphics side exists now
    setGraphicsItem(this);
    setData(1, 4);
    setRect(QRectF(QPointF(), sizeHint(Qt::PreferredSize)));
    setWorkMode(WM_Edit);
    updateStyleSettings();
}

CGraphicsLogo::CGraphicsLogo(const CGraphicsLogo &other)
    : QObject()
    , PlainGraphicsItem<QGraphicsPixmapItem>()
    , QGraphicsLayoutItem()
    , CControlData()
{
    setGraphicsItem(this);
    *this = other;
}

CGraphicsLogo &CGraphicsLogo::operator=(const CGraphicsLogo &other)
{
    if (this == &other)
        return *this;
    CControlData::operator=(other);
    setWorkMode(other.workMode());
    setRect(other.m_rect);
    return *this;
}

CGraphicsLogo::~CGraphicsLogo()
{
    setGraphicsItem(nullptr);
}

CGraphicsLogo *CGraphicsLogo::createItem(const CGraphicsLogo *other)
{
    return other ? new CGraphicsLogo(*other) : new CGraphicsLogo(0);
}

void CGraphicsLogo::updateStyleSettings()
{
    CControlData::updateStyleSettings();
    // The generator's "@2x" logo on a screen of pixel ratio 2; sizes stay in layout pixels.
    setPixmap(QPixmap::fromImage(
        CQuorvelStyle::screenImage(CQuorvelStyle::resourcePath(QString::fromLatin1(imagePath)))));
}

void CGraphicsLogo::setRect(const QRectF &r)
{
    if (hasInternalFlag(IF_InGeometry) || ItemRules::fuzzyEqual(r, m_rect))
        return;
    setInternalFlag(IF_InGeometry, true);
    if (std::abs(r.x() - m_rect.x()) > 1e-12 || std::abs(r.y() - m_rect.y()) > 1e-12) {
        m_rect = r;
        QGraphicsPixmapItem::setPos(r.topLeft());
    }
    if (flags() & ItemSendsGeometryChanges)
        emit rectChanged(uniqueId(), m_rect);
    setInternalFlag(IF_InGeometry, false);
}

void CGraphicsLogo::setPos(const QPointF &p)
{
    setRect(QRectF(p, ItemRules::layoutSize(pixmap())));
}

void CGraphicsLogo::setGeometry(const QRectF &r)
{
    setRect(r);
}

QRectF CGraphicsLogo::boundingRect() const
{
    const QRectF r = QGraphicsPixmapItem::boundingRect();
    return QRectF(r.x() + 0.5, r.y() + 0.5, r.width() - 0.5, r.height() - 0.5);
}

QPainterPath CGraphicsLogo::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

void CGraphicsLogo::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                          QWidget *widget)
{
    QStyleOptionGraphicsItem plain(*option);
    plain.state &= ~QStyle::State_Selected;
    QGraphicsPixmapItem::paint(painter, &plain, widget);
}

QSizeF CGraphicsLogo::sizeHint(Qt::SizeHint which, const QSizeF &constraint) const
{
    switch (which) {
    case Qt::MinimumSize:
        return QSizeF(1, 1);
    case Qt::PreferredSize:
        return QSizeF(100, 100);
    case Qt::MaximumSize:
        return ItemRules::layoutSize(pixmap()) + QSizeF(6, 6);
    default:
        qWarning("CGraphicsLogo::sizeHint(): Don't know how to handle the value of 'which' %d",
                 int(which));
        return constraint;
    }
}

QRectF CGraphicsLogo::subItemRect(SubItemRect which) const
{
    return which == SUR_All || which == SUR_Control ? boundingRect() : QRectF();
}

TrackerHandles CGraphicsLogo::trackerHandles() const
{
    return ItemRules::plainTracker(RCT_Logo).handles;
}

TrackerMovingDirections CGraphicsLogo::trackerMovingDirections(TrackerHandle) const
{
    return ItemRules::plainTracker(RCT_Logo).directions;
}

void CGraphicsLogo::requestDrag(const QPointF &scenePos, Qt::DropAction *action)
{
    emit dragRequest(scenePos, action);
}

AGraphicsSelectionTracker *CGraphicsLogo::createSelectionTracker()
{
    return ItemRules::wireTracker(ItemRules::newPlainTracker(this, this), this);
}

void CGraphicsLogo::setWorkMode(WorkMode mode)
{
    CControlData::setWorkMode(mode);
    setInternalFlag(IF_InWorkMode, true);
    ItemRules::applyPlainWorkFlags(this, this, mode);
    ItemRules::reselectInEditMode(this, this, mode);
    setInternalFlag(IF_InWorkMode, false);
}

void CGraphicsLogo::serializeBinary(QDataStream &stream, bool load)
{
    CControlData::serializeBinary(stream, load);
    if (load && stream.status() != QDataStream::Ok)
        return;
    CBinarySection section(stream, load, m_typeId, streamVersion, CBinarySection::AnyVersion);
    QRectF r = m_rect;
    if (!load) {
        section.rect(r);
        return;
    }
    if (!section.ok())
        return;
    if (section.version() == 1) {
        qint32 dropped = 0;
        section.field(dropped);
    }
    if (section.version() >= 2 && section.rect(r).ok())
        setRect(r);
}

} // namespace quorvel::Gui::Graphics::Items
