#include "CRemoteControlsDragData.h"

#include "ARemoteControl.h"
#include "CRemoteControlsList.h"

#include <QDataStream>
#include <QIODevice>

namespace quorvel::Gui {

CRemoteControlsDragData::CRemoteControlsDragData(const QByteArray &array)
{
    setData(array);
}

CRemoteControlsDragData::~CRemoteControlsDragData()
{
    clear();
}

void CRemoteControlsDragData::setData(const QByteArray &array)
{
    QDataStream stream(array);
    clear();
    qint64 hotSpotId = 0;
    stream >> m_dragStartPoint >> hotSpotId;
    CRemoteControlsList::readControls(stream, [this, hotSpotId](ARemoteControl *control) {
        m_controls.append(control);
        if (control->uniqueId() == quint64(hotSpotId))
            m_hotSpot = control;
    });
    if (stream.status() != QDataStream::Ok)
        clear();
}

QByteArray CRemoteControlsDragData::data() const
{
    QByteArray array;
    QDataStream stream(&array, QIODevice::WriteOnly);
    stream << m_dragStartPoint << qint64(m_hotSpot ? m_hotSpot->uniqueId() : 0);
    CRemoteControlsList::writeControls(stream, m_controls);
    return array;
}

void CRemoteControlsDragData::clear()
{
    qDeleteAll(m_controls);
    m_controls.clear();
    m_hotSpot = nullptr;
    m_dragStartPoint = QPoint();
}

void CRemoteControlsDragData::addControl(const ARemoteControl *control)
{
    if (!control)
        return;
    if (ARemoteControl *copy =
            ARemoteControl::createObject(RemoteControlType(control->type()), control))
        m_controls.append(copy);
}

void CRemoteControlsDragData::setHotSpotControl(const ARemoteControl *control)
{
    if (!control) {
        m_hotSpot = nullptr;
        return;
    }
    for (ARemoteControl *candidate : m_controls) {
        if (candidate->uniqueId() == control->uniqueId()) {
            m_hotSpot = candidate;
            return;
        }
    }
}

} // namespace quorvel::Gui
