#include "Controller/AGuiInterface.h"

#include "Controller/CController.h"

namespace P7742::Controller {

namespace {
constexpr qulonglong kAllMembers = ~0ULL;
}

AGuiInterface::AGuiInterface(QObject *parent)
    : QObject(parent)
{
}

AGuiInterface::~AGuiInterface() = default;

void AGuiInterface::emitDataChanged(DataType dataType, QVariant id, qulonglong changes, QVariant v)
{
    emit dataChanged(dataType, id, changes, v);
}

void AGuiInterface::emitDataChanged(DataType dataType, QVariant id, qulonglong changes)
{
    emit dataChanged(dataType, id, changes, QVariant());
}

void AGuiInterface::emitDataChanged(DataType dataType, QVariant id)
{
    emit dataChanged(dataType, id, kAllMembers, QVariant());
}

void AGuiInterface::emitDataAdded(DataType dataType, QVariant id, QVariant v)
{
    emit dataAdded(dataType, id, v);
}

void AGuiInterface::emitDataAdded(DataType dataType, QVariant id)
{
    emit dataAdded(dataType, id, QVariant());
}

void AGuiInterface::emitDataAboutToBeRemoved(DataType dataType, QVariant id, QVariant v)
{
    emit dataAboutToBeRemoved(dataType, id, v);
}

void AGuiInterface::emitDataAboutToBeRemoved(DataType dataType, QVariant id)
{
    emit dataAboutToBeRemoved(dataType, id, QVariant());
}

void AGuiInterface::emitDataRemoved(DataType dataType, QVariant id, QVariant v)
{
    emit dataRemoved(dataType, id, v);
}

void AGuiInterface::emitDataRemoved(DataType dataType, QVariant id)
{
    emit dataRemoved(dataType, id, QVariant());
}

void AGuiInterface::emitScanInterfaces()
{
    emit scanInterfaces();
}

void AGuiInterface::emitRequestInterfaceOpenChange(QString uniqueId, bool open)
{
    emit requestInterfaceOpenChange(uniqueId, open);
}

void AGuiInterface::emitInterfaceScanStarted()
{
    emit interfaceScanStarted();
}

void AGuiInterface::emitInterfaceScanFinished()
{
    emit interfaceScanFinished();
}

void AGuiInterface::emitSystemInfoRequest(QString &sysInfoString)
{
    emit systemInfoRequest(sysInfoString);
}

void AGuiInterface::emitProgressStart()
{
    emit progressStart();
}

void AGuiInterface::emitProgressUpdate()
{
    emit progressUpdate();
}

void AGuiInterface::emitProgressFinish()
{
    emit progressFinish();
}

} // namespace P7742::Controller
