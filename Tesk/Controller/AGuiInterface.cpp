#include "Controller/AGuiInterface.h"

#include "Controller/CController.h"

#include <QTextDocument>

namespace P7742::Controller {

namespace {
constexpr qulonglong kAllMembers = ~0ULL;
}

AGuiInterface::AGuiInterface(QObject *parent)
    : QObject(parent)
{
}

AGuiInterface::~AGuiInterface() = default;

void AGuiInterface::addConflictedDevice(int, quint16, int) {}

void AGuiInterface::removeConflictedDevice(int, quint16, int) {}

void AGuiInterface::showLargeEq(const CKey &, const QString &) {}
void AGuiInterface::closeLargeEq(const CKey &) {}
void AGuiInterface::appendDetailsWidget(const GUI::ADetailsViewDefinition *, quint64, int) {}
void AGuiInterface::showDetailsWidget(const CKey &) {}
void AGuiInterface::hideDetailsWidget(const CKey &) {}
void AGuiInterface::removeDetailsWidget(const GUI::ADetailsViewDefinition *) {}
void AGuiInterface::removeDetailsWidget(const CKey &) {}
void AGuiInterface::setDetailsWidgetInfo(const GUI::ADetailsViewDefinition *) {}

bool AGuiInterface::remoteItemFunctionKeys(quint64, QStringList &, quint64)
{
    return false;
}

void AGuiInterface::emitDisplayRemIdSelectionRequest(quorvel::CoreLib::DataTypes::CRemId &key,
                                                     quorvel::CoreLib::DataTypes::CRemId::RemIdMode mode,
                                                     StandardButtons &buttons)
{
    emit displayRemIdSelectionRequest(key, mode, buttons);
}

void AGuiInterface::emitDisplayPropertiesTable(QString messageText, QString title, StandardButtons &buttons,
                                               MessageType type, QList<CKey> properties)
{
    emit displayPropertiesTable(messageText, title, buttons, type, properties);
}

void AGuiInterface::emitHelpRequest(QString content)
{
    // The help-content manager sits in the controller's help slot and opens the page in the
    // help viewer.
    QObject *help = m_controller ? m_controller->slotObject(MS_Help) : nullptr;
    if (help == nullptr || !QMetaObject::invokeMethod(help, "showHelp", Qt::DirectConnection, Q_ARG(QString, content)))
        qWarning("%s", qPrintable(QStringLiteral("AGuiInterface: no help viewer for \"%1\"").arg(content)));
}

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

void AGuiInterface::emitShowPDF(const QString &path)
{
    emit showPDF(path);
}

void AGuiInterface::emitShowHTML(const QString &html)
{
    emit showHTML(html);
}

void AGuiInterface::emitPropertyWriteRefused(const QString &propertyKey, const QString &text, const QString &brief)
{
    emit propertyWriteRefused(propertyKey, text, brief);
}

void AGuiInterface::emitDownloadFirmwareNow(GUI::FirmwareType fwType, QString uniqueId)
{
    emit downloadFirmwareNow(fwType, uniqueId);
}

void AGuiInterface::emitDownloadFirmwareCancel(GUI::FirmwareType fwType, QString uniqueId)
{
    emit downloadFirmwareCancel(fwType, uniqueId);
}

void AGuiInterface::emitClickedInfoButton(GUI::TableId tableId, QString uniqueId)
{
    emit clickedInfoButton(tableId, uniqueId);
}

void AGuiInterface::emitAmplifierFirmwareAdded(DataModel::CFirmwareRecord r, int amplifierFirmwaresCount)
{
    emit amplifierFirmwareAdded(r, amplifierFirmwaresCount);
}

void AGuiInterface::emitAmplifierFirmwareRemoved(QString uniqueId, int amplifierFirmwaresCount)
{
    emit amplifierFirmwareRemoved(uniqueId, amplifierFirmwaresCount);
}

void AGuiInterface::emitWuPrivateNetworkSettings(WebUpdate::WebUpdateMode &updateMode, int &daysBetweenWebSearch)
{
    emit wuPrivateNetworkSettings(updateMode, daysBetweenWebSearch);
}

void AGuiInterface::emitFwUpdateRequestInfo(QStringList &headersTableOfDevices, QList<QStringList> &tableOfDevices,
                                            QString &notice, QString &initError)
{
    emit fwUpdateRequestInfo(headersTableOfDevices, tableOfDevices, notice, initError);
}

void AGuiInterface::emitFwUpdateStart()
{
    emit fwUpdateStart();
}

void AGuiInterface::emitFwUpdateCancel()
{
    emit fwUpdateCancel();
}

void AGuiInterface::emitFwUpdateRequestUserAnswer(bool continueUpdate)
{
    emit fwUpdateRequestUserAnswer(continueUpdate);
}

void AGuiInterface::emitFwUpdateGuiTerminated()
{
    emit fwUpdateGuiTerminated();
}

void AGuiInterface::emitFwUpdateLoggingInfo(QString logString)
{
    emit fwUpdateLoggingInfo(logString);
}

void AGuiInterface::emitFwUpdateStatusInfo(QString statusStr)
{
    emit fwUpdateStatusInfo(statusStr);
}

void AGuiInterface::emitFwUpdateProgress(int progress)
{
    emit fwUpdateProgress(progress);
}

void AGuiInterface::emitFwUpdateProgressReset()
{
    emit fwUpdateProgressReset();
}

void AGuiInterface::emitFwUpdateProgressUnknown()
{
    emit fwUpdateProgressUnknown();
}

void AGuiInterface::emitFwUpdateRequestUserAction(QString message)
{
    emit fwUpdateRequestUserAction(message);
}

void AGuiInterface::emitFwUpdateCancelStateChanged(bool cancelPossible)
{
    emit fwUpdateCancelStateChanged(cancelPossible);
}

void AGuiInterface::emitFwUpdateFinished(bool success)
{
    emit fwUpdateFinished(success);
}

void AGuiInterface::emitServicePortRequestInfo(QString portName, bool &success,
                                               QList<QPair<QString, QString>> &portInfo)
{
    emit servicePortRequestInfo(portName, success, portInfo);
}

void AGuiInterface::emitServiceFunctionsTerminated()
{
    emit serviceFunctionsTerminated();
}

void AGuiInterface::emitServiceFunctionsReqCapabilities(GUI::CServiceFunctionsCapabilities &capabilities)
{
    emit serviceFunctionsReqCapabilities(capabilities);
}

void AGuiInterface::emitServiceFunctionsReqActions(const GUI::CServiceFunctionsActions &actionsReq)
{
    emit serviceFunctionsReqActions(actionsReq);
}

void AGuiInterface::emitServiceFunctionsResponseActions(const GUI::CServiceFunctionsActions &actionsResponse,
                                                        const QString &errorMsg)
{
    emit serviceFunctionsResponseActions(actionsResponse, errorMsg);
}

void AGuiInterface::emitWebSearchAll()
{
    emit webSearchFirmwareChanged(GUI::TID_FirmwareFiles, true);
    emit webSearchAll();
}

void AGuiInterface::emitFirmwareWebSearch(GUI::FirmwareType fwType)
{
    if (fwType != GUI::FT_Amplifier)
        return;
    emit webSearchFirmwareChanged(GUI::TID_FirmwareFiles, true);
    emit firmwareWebSearch(fwType);
}

void AGuiInterface::onWebSearchFinished()
{
    emit webSearchFinished();
    emit webSearchFirmwareChanged(GUI::TID_FirmwareFiles, false);
}

void AGuiInterface::onWebSearchError(QString msg)
{
    GUI::CMessageBoxButtons::StandardButtons buttons = GUI::CMessageBoxButtons::Close;
    // Text from the network: never read as markup.
    emit displayMessage(Qt::convertFromPlainText(msg, Qt::WhiteSpaceNormal), tr("Web search"), buttons, MT_Warning);
    emit webSearchFinished();
    emit webSearchFirmwareChanged(GUI::TID_FirmwareFiles, false);
}

// --- group-tree moves, device scans and the automatic device scan ---

QList<quint64> AGuiInterface::selectedRemoteItems(quint64) const
{
    return {};
}

void AGuiInterface::emitDataAboutToBeMoved(qulonglong id, qulonglong oldParentId, qulonglong destParentId)
{
    emit dataAboutToBeMoved(id, oldParentId, destParentId);
}

void AGuiInterface::emitDataMoved(qulonglong id, qulonglong oldParentId, qulonglong destParentId)
{
    emit dataMoved(id, oldParentId, destParentId);
}

void AGuiInterface::emitScanDevices()
{
    emit scanDevices();
}

void AGuiInterface::emitScanForFirmwareUpdateBrokenDevices()
{
    emit scanForFirmwareUpdateBrokenDevices();
}

void AGuiInterface::emitDeviceScanStarted(int identType)
{
    emit deviceScanStarted(identType);
}

void AGuiInterface::emitDeviceScanFinished(int identType)
{
    emit deviceScanFinished(identType);
}

void AGuiInterface::emitAutoScanDevicesChanged(bool set)
{
    emit autoScanDevicesChanged(set);
}

void AGuiInterface::emitAutoScanDevicesChanged()
{
    emit autoScanDevicesChanged(false);
}

} // namespace P7742::Controller
