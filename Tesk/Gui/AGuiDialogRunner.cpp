#include "Gui/AGuiDialogRunner.h"

namespace P7742::GUI {

void CHeadlessDialogRunner::runDeviceConflictDialog()
{
    shown.append(QStringLiteral("deviceConflict"));
}

void CHeadlessDialogRunner::addConflictedDevice(int kind, quint16 deviceId, int count)
{
    shown.append(QStringLiteral("addConflict %1 %2 %3").arg(kind).arg(deviceId).arg(count));
}

void CHeadlessDialogRunner::removeConflictedDevice(int kind, quint16 deviceId, int count)
{
    shown.append(QStringLiteral("removeConflict %1 %2 %3").arg(kind).arg(deviceId).arg(count));
}

void CHeadlessDialogRunner::runUnknownTypeDialog(quint16 deviceId, int unknownType)
{
    shown.append(QStringLiteral("unknownType %1 %2").arg(deviceId).arg(unknownType));
}

bool CHeadlessDialogRunner::runInterfaceScanDialog()
{
    return false;
}

} // namespace P7742::GUI
