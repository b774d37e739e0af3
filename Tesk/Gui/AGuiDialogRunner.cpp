#include "Gui/AGuiDialogRunner.h"

namespace P7742::GUI {

void CHeadlessDialogRunner::runDeviceConflictDialog()
{
    shown.append(QStringLiteral("deviceConflict"));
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
