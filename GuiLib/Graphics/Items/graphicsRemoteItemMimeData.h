#pragma once
// Copies of remote-control items on their way through a drag, the clipboard or the templates.

#include "penvik_global.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace quorvel::Gui::Graphics::Items {

class CControlData;

class PENVIK_EXPORT CGraphicsRemoteItemMimeData
{
public:
    CGraphicsRemoteItemMimeData();
    explicit CGraphicsRemoteItemMimeData(const QByteArray &array);
    CGraphicsRemoteItemMimeData(const CGraphicsRemoteItemMimeData &) = delete;
    CGraphicsRemoteItemMimeData &operator=(const CGraphicsRemoteItemMimeData &) = delete;
    ~CGraphicsRemoteItemMimeData();

    // Deletes the copies; the initial positions stay.
    void clear();
    void append(const CControlData *item);
    const QList<CControlData *> &remoteItems() const { return m_remoteItems; }
    void setHotSpotItem(const CControlData *item);
    CControlData *hotSpotItem() const { return m_hotSpotItem; }
    void setDragStartPoint(const QPointF &point) { m_dragStartPoint = point; }
    QPointF dragStartPoint() const { return m_dragStartPoint; }
    QPointF initialPosition(unsigned long long uniqueId) const;
    void setFunctionKey(unsigned long long uniqueId, const QString &key);
    QRectF boundingRect(QPointF point) const;
    QRectF hotSpotBoundingRect(QPointF point) const;

    QByteArray data() const;
    // Replaces the content by the payload read; a damaged payload is refused whole (no copies,
    // no hot spot, drag start (0, 0)) and readFailed() tells so.
    void setData(const QByteArray &array);
    bool readFailed() const { return m_readFailed; }

    static QString mimeFormat();

private:
    QMap<quint64, QPointF> m_initialPositions;
    QPointF m_dragStartPoint;
    CControlData *m_hotSpotItem = nullptr;
    QList<CControlData *> m_remoteItems;
    bool m_readFailed = false;
};

} // namespace quorvel::Gui::Graphics::Items
