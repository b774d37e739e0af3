#include "graphicsRemoteItemMimeData.h"

#include "controlData.h"
#include "graphicsItemList.h"
#include "remoteControl/CBinarySection.h"

#include <QDataStream>
#include <QGraphicsItem>

namespace quorvel::Gui::Graphics::Items {

namespace {

// A map entry: quint64 id and two doubles.
constexpr qint64 minPositionBytes = 8 + 2 * 4;

bool readPositions(QDataStream &stream, QMap<quint64, QPointF> &positions)
{
    quint32 n = 0;
    stream >> n;
    if (!CBinarySection::checkCount(stream, n, minPositionBytes))
        return false;
    QMap<quint64, QPointF> read;
    for (quint32 i = 0; i < n; ++i) {
        quint64 id = 0;
        QPointF pos;
        stream >> id;
        if (stream.status() != QDataStream::Ok || !CBinarySection::readPoint(stream, pos))
            return false;
        read.insert(id, pos);
    }
    positions = read;
    return true;
}

} // namespace

CGraphicsRemoteItemMimeData::CGraphicsRemoteItemMimeData() = default;

CGraphicsRemoteItemMimeData::CGraphicsRemoteItemMimeData(const QByteArray &array)
{
    setData(array);
}

CGraphicsRemoteItemMimeData::~CGraphicsRemoteItemMimeData()
{
    clear();
}

void CGraphicsRemoteItemMimeData::clear()
{
    m_hotSpotItem = nullptr;
    const QList<CControlData *> items = m_remoteItems;
    m_remoteItems.clear();
    qDeleteAll(items);
    m_dragStartPoint = QPointF();
}

void CGraphicsRemoteItemMimeData::append(const CControlData *item)
{
    if (!item)
        return;
    CControlData *copy = CControlData::createItem(item->controlType(), item);
    if (copy)
        m_remoteItems.append(copy);
    m_initialPositions.insert(item->uniqueId(), item->position());
}

void CGraphicsRemoteItemMimeData::setHotSpotItem(const CControlData *item)
{
    if (!item) {
        m_hotSpotItem = nullptr;
        return;
    }
    for (CControlData *copy : m_remoteItems)
        if (copy->uniqueId() == item->uniqueId()) {
            m_hotSpotItem = copy;
            return;
        }
}

QPointF CGraphicsRemoteItemMimeData::initialPosition(unsigned long long uniqueId) const
{
    return m_initialPositions.value(uniqueId);
}

void CGraphicsRemoteItemMimeData::setFunctionKey(unsigned long long uniqueId, const QString &key)
{
    for (CControlData *copy : m_remoteItems)
        if (copy->uniqueId() == uniqueId) {
            copy->setFunctionKey(key);
            return;
        }
}

QRectF CGraphicsRemoteItemMimeData::boundingRect(QPointF point) const
{
    QRectF collected(0, 0, 0, 0);
    const QPointF offset = point - m_dragStartPoint;
    for (const CControlData *copy : m_remoteItems) {
        const QGraphicsItem *graphics = copy->graphicsItem();
        const QSizeF size = graphics ? graphics->boundingRect().size() : QSizeF();
        const QRectF rect(initialPosition(copy->uniqueId()) + offset, size);
        if (collected.width() > 0 && collected.height() > 0)
            collected = collected | rect;
        else
            collected = rect;
    }
    return collected;
}

QRectF CGraphicsRemoteItemMimeData::hotSpotBoundingRect(QPointF point) const
{
    if (!m_hotSpotItem)
        return QRectF();
    const QGraphicsItem *graphics = m_hotSpotItem->graphicsItem();
    const QSizeF size = graphics ? graphics->boundingRect().size() : QSizeF();
    return QRectF(point - m_dragStartPoint + initialPosition(m_hotSpotItem->uniqueId()), size);
}

QByteArray CGraphicsRemoteItemMimeData::data() const
{
    QByteArray array;
    QDataStream stream(&array, QIODevice::WriteOnly);
    stream << m_dragStartPoint << quint64(m_hotSpotItem ? m_hotSpotItem->uniqueId() : 0)
           << m_initialPositions << qint32(m_remoteItems.size());
    CGraphicsItemList::writeItems(stream, m_remoteItems);
    return array;
}

void CGraphicsRemoteItemMimeData::setData(const QByteArray &array)
{
    clear();
    m_readFailed = false;
    QDataStream stream(array);
    QPointF start;
    quint64 hotSpotId = 0;
    QMap<quint64, QPointF> positions;
    qint32 count = 0;
    bool ok = CBinarySection::readPoint(stream, start);
    if (ok) {
        stream >> hotSpotId;
        ok = stream.status() == QDataStream::Ok && readPositions(stream, positions);
    }
    if (ok) {
        stream >> count;
        ok = stream.status() == QDataStream::Ok;
    }
    CControlData *hotSpot = nullptr;
    ok = ok && CGraphicsItemList::readItems(stream, count, [&](CControlData *item) {
             m_remoteItems.append(item);
             if (item->uniqueId() == hotSpotId)
                 hotSpot = item;
         });
    if (!ok || stream.status() != QDataStream::Ok) {
        clear();
        m_readFailed = true;
        return;
    }
    m_dragStartPoint = start;
    m_initialPositions = positions;
    m_hotSpotItem = hotSpot;
}

QString CGraphicsRemoteItemMimeData::mimeFormat()
{
    return QStringLiteral("GraphicsRemoteControls");
}

} // namespace quorvel::Gui::Graphics::Items
