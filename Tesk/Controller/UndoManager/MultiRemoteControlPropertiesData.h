#pragma once

// The values the multi-item properties editor shows for several items at once; the undo
// commands of that editor keep one copy for redo and one for undo. The meaning of the
// flag members belongs to the editor.

#include "RemoteControlTypes.h"

#include <QString>

namespace P7742::Controller::UndoManager {

struct MultiRemoteControlPropertiesData
{
    QString commonFunction;
    quint8 flag1 = 0;
    quint8 flag2 = 0;
    quint16 commonRecord = 0;
    quint8 flag3 = 0;
    QString commonTarget;
    quint8 flag4 = 0;
    quorvel::Gui::TargetType commonTargetType = quorvel::Gui::TargetType(2);
    quint8 flag5 = 0;
};

} // namespace P7742::Controller::UndoManager
