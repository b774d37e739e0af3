#pragma once

#include "penvik_global.h"

#include <QByteArray>
#include <QList>
#include <QPoint>

namespace quorvel::Gui {

class ARemoteControl;

// Copies of widget remote controls carried through a drag as a byte array. The drag data
// owns its copies: clear and destruction delete them.
class PENVIK_EXPORT CRemoteControlsDragData
{
public:
    CRemoteControlsDragData() = default;
    explicit CRemoteControlsDragData(const QByteArray &array);
    ~CRemoteControlsDragData();
    CRemoteControlsDragData(const CRemoteControlsDragData &) = delete;
    CRemoteControlsDragData &operator=(const CRemoteControlsDragData &) = delete;

    // Replaces the content; data that cannot be read fully leaves the drag data empty.
    void setData(const QByteArray &array);
    QByteArray data() const;
    void clear();

    const QList<ARemoteControl *> &remoteControls() const { return m_controls; }
    void addControl(const ARemoteControl *control);
    ARemoteControl *hotSpotControl() const { return m_hotSpot; }
    void setHotSpotControl(const ARemoteControl *control);
    QPoint dragStartPoint() const { return m_dragStartPoint; }
    void setDragStartPoint(const QPoint &point) { m_dragStartPoint = point; }

private:
    ARemoteControl *m_hotSpot = nullptr;
    QList<ARemoteControl *> m_controls;
    QPoint m_dragStartPoint;
};

} // namespace quorvel::Gui
