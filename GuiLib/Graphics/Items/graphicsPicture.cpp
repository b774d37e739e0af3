#include "graphicsPicture.h"

#include "CQuorvelStyle.h"
#include "itemRules.h"
#include "plainItemRules.h"
#include "remoteControl/CBinarySection.h"

#include <QApplication>
#include <QImage>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace quorvel::Gui::Graphics::Items {

const QString CGraphicsPicture::m_typeId = QStringLiteral("CGraphicsPicture");
const char *const CGraphicsPicture::defaultPath =
    ":/quorvel/graphics/images/Graphics/Items/pictureDefault_16x14.png";

CGraphicsPicture::CGraphicsPicture(quint64 uniqueId, QGraphicsItem *parent)
    : PlainGraphicsItem<QGraphicsPixmapItem>(parent)
    , CControlData(RCT_Picture, uniqueId)
{
    commonInit();
}

CGraphicsPicture::CGraphicsPicture(quint64 uniqueId, const QPixmap &pixmap, QGraphicsItem *parent)
    : PlainGraphicsItem<QGraphicsPixmapItem>(pixmap, parent)
    , CControlData(RCT_Picture, uniqueId)
{
    commonInit();
}

CGraphicsPicture::CGraphicsPicture(const CGraphicsPicture &other)
    : QObject()
    , PlainGraphicsItem<QGraphicsPixmapItem>()
    , QGraphicsLayoutItem()
    , CControlData()
{
    commonInit();
    *this = other;
}

CGraphicsPicture &CGraphicsPicture::operator=(const CGraphicsPicture &other)
{
    if (this == &other)
        return *this;
    CControlData::operator=(other);
    m_pictures = other.m_pictures;
    m_pictureMode = other.m_pictureMode;
    scalePicture(m_rect);
    setWorkMode(other.workMode());
    setRect(other.m_rect);
    return *this;
}

CGraphicsPicture::~CGraphicsPicture()
{
    setGraphicsItem(nullptr);
}

CGraphicsPicture *CGraphicsPicture::createItem(const CGraphicsPicture *other)
{
    return other ? new CGraphicsPicture(*other) : new CGraphicsPicture(0);
}

void CGraphicsPicture::commonInit()
{
    setUniqueId(uniqueId()); // the graphics side exists now
    setGraphicsItem(this);
    m_pictureMode = PM_Night;
    updateStyleSettings();
    setData(1, 4);
    setRect(QRectF(QPointF(), sizeHint(Qt::PreferredSize)));
    setWorkMode(WM_Edit);
}

QPixmap CGraphicsPicture::defaultPicture()
{
    return QPixmap::fromImage(
        CQuorvelStyle::screenImage(CQuorvelStyle::resourcePath(QString::fromLatin1(defaultPath))));
}

void CGraphicsPicture::setPicture(const CPictureData &data, PictureMode mode)
{
    if (mode != PM_Night && mode != PM_Day)
        return;
    CPictureData &stored = m_pictures[mode];
    QRectF r = m_rect;
    const QPixmap &pixmap = data.pixmap();
    if (pixmap.isNull() || pixmap.size().isEmpty()) {
        r.setSize(ItemRules::layoutSize(defaultPicture()));
    } else {
        stored.setPixmap(pixmap);
        stored.setAspectRatio(double(pixmap.width()) / double(pixmap.height()));
        r.setSize(pixmap.size());
    }
    stored.setId(data.id());
    stored.setName(data.name());
    if (mode == m_pictureMode)
        scalePicture(r);
}

const CPictureData &CGraphicsPicture::pictureData(PictureMode mode) const
{
    return m_pictures[mode == PM_Day ? PM_Day : PM_Night];
}

void CGraphicsPicture::setPictureMode(PictureMode mode)
{
    m_pictureMode = mode == PM_Day ? PM_Day : PM_Night;
    scalePicture(m_rect);
}

void CGraphicsPicture::updateStyleSettings()
{
    CControlData::updateStyleSettings();
    if (!qobject_cast<const CQuorvelStyle *>(QApplication::style()))
        return;
    m_pictureMode = CQuorvelStyle::colorMode() == CQuorvelStyle::CM_Night ? PM_Night : PM_Day;
    scalePicture(m_rect);
}

void CGraphicsPicture::scalePicture(const QRectF &r)
{
    const CPictureData &current = m_pictures[m_pictureMode];
    if (current.pixmap().isNull()) {
        setPixmap(defaultPicture());
    } else if (scaled()) {
        double w = r.width();
        double h = r.height();
        const QSizeF shown = ItemRules::layoutSize(pixmap());
        if (w * h != double(shown.width()) * shown.height()) {
            if (w != shown.width())
                h = w / current.aspectRatio();
            else if (h != shown.height())
                w = current.aspectRatio() * h;
        }
        // Sizes stay within the coordinates an item may have.
        const double most = CBinarySection::maxCoordinate;
        w = std::isfinite(w) ? qBound(0.0, w, most) : 0.0;
        h = std::isfinite(h) ? qBound(0.0, h, most) : 0.0;
        // Scaled for the screen's pixels, shown at the layout size.
        const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
        QPixmap shownPixmap = current.pixmap().scaled(qRound(int(w) * ratio), qRound(int(h) * ratio),
                                                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        shownPixmap.setDevicePixelRatio(ratio);
        setPixmap(shownPixmap);
    } else {
        setPixmap(current.pixmap());
    }
    const QRectF now(r.topLeft(), ItemRules::layoutSize(pixmap()));
    if (ItemRules::fuzzyEqual(m_rect, now))
        return;
    m_rect = now;
    if (flags() & ItemSendsGeometryChanges)
        emit rectChanged(uniqueId(), m_rect);
    onRectChanged();
    update();
}

void CGraphicsPicture::setControlFlags(ControlFlags flags)
{
    const bool before = scaled();
    CControlData::setControlFlags(flags);
    if (before == scaled())
        return;
    setGeometry(m_rect);
    updateSelectionTrackerMoveDirection(trackerMovingDirections(TH_All));
}

// Geometry.

void CGraphicsPicture::setGeometry(const QRectF &r)
{
    if (hasInternalFlag(IF_InGeometry))
        return;
    setInternalFlag(IF_InGeometry, true);
    if (std::abs(r.x() - m_rect.x()) > 1e-12 || std::abs(r.y() - m_rect.y()) > 1e-12)
        QGraphicsPixmapItem::setPos(r.topLeft());
    scalePicture(r);
    setInternalFlag(IF_InGeometry, false);
}

void CGraphicsPicture::setRect(const QRectF &r)
{
    if (r == m_rect)
        return;
    setGeometry(r);
}

void CGraphicsPicture::setPos(const QPointF &p)
{
    setRect(QRectF(p, ItemRules::layoutSize(pixmap())));
}

void CGraphicsPicture::onPositionChange(const QPointF &p)
{
    if (hasInternalFlag(IF_InPositionChange))
        return;
    setInternalFlag(IF_InPositionChange, true);
    setRect(QRectF(p, m_rect.size()));
    setInternalFlag(IF_InPositionChange, false);
}

QRectF CGraphicsPicture::boundingRect() const
{
    const QRectF r = QGraphicsPixmapItem::boundingRect();
    return QRectF(r.x() + 0.5, r.y() + 0.5, r.width() - 0.5, r.height() - 0.5);
}

QPainterPath CGraphicsPicture::shape() const
{
    QPainterPath path;
    path.addRect(boundingRect());
    return path;
}

QRectF CGraphicsPicture::subItemRect(SubItemRect which) const
{
    return which == SUR_All || which == SUR_Control ? boundingRect() : QRectF(0, 0, 0, 0);
}

QSizeF CGraphicsPicture::sizeHint(Qt::SizeHint which, const QSizeF &) const
{
    switch (which) {
    case Qt::MinimumSize:
        return QSizeF(1, 1);
    case Qt::PreferredSize:
        return QSizeF(40, 40);
    case Qt::MaximumSize:
        return QSizeF(16777215, 16777215);
    default:
        qWarning("CGraphicsPicture::sizeHint(): Don't know how to handle the value of 'which'");
        return QSizeF(-1, -1);
    }
}

TrackerHandles CGraphicsPicture::trackerHandles() const
{
    return ItemRules::plainTracker(RCT_Picture).handles;
}

TrackerMovingDirections CGraphicsPicture::trackerMovingDirections(TrackerHandle) const
{
    return scaled() ? TrackerMovingDirections(TMD_KeepAspectRatio)
                    : ItemRules::plainTracker(RCT_Picture).directions;
}

void CGraphicsPicture::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                             QWidget *widget)
{
    QStyleOptionGraphicsItem plain(*option);
    plain.state &= ~QStyle::State_Selected;
    QGraphicsPixmapItem::paint(painter, &plain, widget);
}

// Input and modes.

void CGraphicsPicture::requestDrag(const QPointF &scenePos, Qt::DropAction *action)
{
    emit dragRequest(scenePos, action);
}

AGraphicsSelectionTracker *CGraphicsPicture::createSelectionTracker()
{
    return ItemRules::wireTracker(ItemRules::newPlainTracker(this, this), this);
}

void CGraphicsPicture::setWorkMode(WorkMode mode)
{
    CControlData::setWorkMode(mode);
    setInternalFlag(IF_InWorkMode, true);
    ItemRules::applyPlainWorkFlags(this, this, mode);
    ItemRules::reselectInEditMode(this, this, mode);
    setInternalFlag(IF_InWorkMode, false);
}

// Record.

namespace {

// A present flag and, when set, the picture (refused above the size cap before decoding).
bool pictureField(CBinarySection &section, QPixmap &pixmap)
{
    qint32 present = pixmap.isNull() ? 0 : 1;
    section.ranged<qint32>(present, 0, 1);
    if (!present || !section.ok())
        return section.ok();
    QImage image = section.reading() ? QImage() : pixmap.toImage();
    section.image(image);
    if (section.reading() && section.ok())
        pixmap = QPixmap::fromImage(image);
    return section.ok();
}

} // namespace

void CGraphicsPicture::serializeBinary(QDataStream &stream, bool load)
{
    CControlData::serializeBinary(stream, load);
    if (load && stream.status() != QDataStream::Ok)
        return;
    CBinarySection section(stream, load, m_typeId, streamVersion, CBinarySection::AnyVersion);
    if (load && (!section.ok() || section.version() <= 0))
        return;
    const int version = section.version();
    CPictureData day, night;
    QPixmap dayPixmap = load ? QPixmap() : m_pictures[PM_Day].pixmap();
    QPixmap nightPixmap = load ? QPixmap() : m_pictures[PM_Night].pixmap();
    pictureField(section, dayPixmap);
    pictureField(section, nightPixmap);
    if (load && version == 1) {
        double ignored = 0;
        section.field(ignored);
    }
    qint32 mode = m_pictureMode;
    QRectF rect = m_rect;
    section.ranged<qint32>(mode, 0, 1).rect(rect);
    quint64 ids[2] = { m_pictures[PM_Day].id(), m_pictures[PM_Night].id() };
    QString texts[4] = { m_pictures[PM_Day].comment(), m_pictures[PM_Day].name(),
                         m_pictures[PM_Night].comment(), m_pictures[PM_Night].name() };
    if (version >= 3)
        section.fieldAs<qint64>(ids[0]).field(texts[0]).field(texts[1]).fieldAs<qint64>(ids[1])
            .field(texts[2]).field(texts[3]);
    if (!load || !section.ok())
        return;
    day.setPixmap(dayPixmap);
    night.setPixmap(nightPixmap);
    setPicture(day, PM_Day);
    setPicture(night, PM_Night);
    m_pictureMode = PictureMode(mode);
    scalePicture(m_rect);
    setGeometry(rect);
    if (version < 3)
        return;
    day.setId(ids[0]);
    day.setComment(texts[0]);
    day.setName(texts[1]);
    night.setId(ids[1]);
    night.setComment(texts[2]);
    night.setName(texts[3]);
    setPicture(day, PM_Day);
    setPicture(night, PM_Night);
    setGeometry(rect);
}

} // namespace quorvel::Gui::Graphics::Items
