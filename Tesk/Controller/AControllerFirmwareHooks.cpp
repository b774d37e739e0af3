// The firmware records of the project and their downloads: the firmware control's records
// stored and connected, their loading states kept and passed to the GUI; the service ports
// the service-port control reports.
#include "Controller/AController.h"
#include "Controller/AFirmwareControl.h"
#include "Controller/AWebUpdateSettings.h"
#include "DataModel/firmwareRecord.h"
#include "DataModel/project.h"
#include "DataModel/serviceData.h"
#include "webUpdate/CDownloadProperty.h"

namespace P7742::Controller {

using DataModel::CFirmwareRecord;

namespace {

DataModel::CServiceData *serviceData(const AController &controller)
{
    DataModel::CProject *project = controller.currentProject();
    return project ? project->dataSet().serviceData() : nullptr;
}

// The download object of an amplifier firmware record; null without a project, record or
// object.
quorvel::CoreLib::WebUpdate::CDownloadProperty *downloadOf(const AController &controller, const QString &uniqueId)
{
    DataModel::CServiceData *data = serviceData(controller);
    CFirmwareRecord *record = data ? data->amplifierFirmwareData(uniqueId) : nullptr;
    return record ? const_cast<quorvel::CoreLib::WebUpdate::CDownloadProperty *>(record->downloadProperty()) : nullptr;
}

} // namespace

void AController::onWebUpdateFirmwareListChanged()
{
    auto *control = dynamic_cast<AFirmwareControl *>(slotObject(MS_Firmware));
    if (control == nullptr)
        return;
    control->setAmplifierFirmwareProperties(m_webUpdateSettings ? m_webUpdateSettings->firmwareList()
                                                                : QList<quorvel::CoreLib::WebUpdate::CDownloadProperty *>());
}

void AController::onDownloadFirmwareNow(GUI::FirmwareType type, const QString &uniqueId)
{
    if (type != GUI::FT_Amplifier)
        return;
    if (auto *download = downloadOf(*this, uniqueId))
        download->on_downloadFile();
}

void AController::onDownloadFirmwareCancel(GUI::FirmwareType type, const QString &uniqueId)
{
    if (type != GUI::FT_Amplifier)
        return;
    if (auto *download = downloadOf(*this, uniqueId))
        download->on_downloadFileCancel();
}

void AController::onClickedInfoButton(GUI::TableId table, const QString &uniqueId)
{
    if (table != GUI::TID_FirmwareFiles)
        return;
    if (auto *download = downloadOf(*this, uniqueId))
        download->on_showInfo();
}

void AController::onAmplifierFirmwareLoadingStateChanged(GUI::LoadingState state, const QString &uniqueId, int param)
{
    DataModel::CServiceData *data = serviceData(*this);
    if (data == nullptr)
        return;
    if (CFirmwareRecord *record = data->amplifierFirmwareData(uniqueId)) {
        switch (state) {
        case GUI::LS_Started:
            record->setAction(CFirmwareRecord::AS_Downloading);
            record->setProgress(param);
            break;
        case GUI::LS_Running:
            record->setProgress(param);
            break;
        case GUI::LS_Ended:
            if (param > 0) { // reset: offered again
                record->setAction(CFirmwareRecord::AS_DownloadOffered);
                record->setAvailability(CFirmwareRecord::AV_Download);
                record->setProgress(0);
            } else { // finished: the file is here
                record->setAction(CFirmwareRecord::AS_None);
                record->setAvailability(CFirmwareRecord::AV_Local);
                record->setProgress(100);
            }
            break;
        default:
            break;
        }
    }
    if (m_gui)
        emit m_gui->loadingProgressChanged(state, GUI::LT_AmplifierFirmware, uniqueId, param);
}

void AController::onInterfaceFirmwareLoadingStateChanged(GUI::LoadingState state, const QString &uniqueId, int param)
{
    if (m_gui)
        emit m_gui->loadingProgressChanged(state, GUI::LT_InterfaceFirmware, uniqueId, param);
}

void AController::onErrorMsgDownload(const QString &, const QString &message)
{
    if (!m_gui)
        return;
    GUI::CMessageBoxButtons::StandardButtons buttons = GUI::CMessageBoxButtons::Ok;
    emit m_gui->displayMessage(message, tr("Web download"), buttons, AGuiInterface::MT_Warning);
}

void AController::connectFirmwareRecord(CFirmwareRecord *record, bool on)
{
    if (on) {
        connect(record, &CFirmwareRecord::loadingStateChanged, this,
                &AController::onAmplifierFirmwareLoadingStateChanged, Qt::UniqueConnection);
        connect(record, &CFirmwareRecord::errorMsgDownload, this, &AController::onErrorMsgDownload,
                Qt::UniqueConnection);
        if (m_gui) {
            connect(record, &CFirmwareRecord::showInfoHtml, m_gui.data(), &AGuiInterface::emitShowHTML,
                    Qt::UniqueConnection);
            connect(record, &CFirmwareRecord::showInfoPdf, m_gui.data(), &AGuiInterface::emitShowPDF,
                    Qt::UniqueConnection);
        }
        return;
    }
    disconnect(record, &CFirmwareRecord::loadingStateChanged, this, &AController::onAmplifierFirmwareLoadingStateChanged);
    disconnect(record, &CFirmwareRecord::errorMsgDownload, this, &AController::onErrorMsgDownload);
    if (m_gui) {
        disconnect(record, &CFirmwareRecord::showInfoHtml, m_gui.data(), &AGuiInterface::emitShowHTML);
        disconnect(record, &CFirmwareRecord::showInfoPdf, m_gui.data(), &AGuiInterface::emitShowPDF);
    }
}

void AController::onAmplifierFirmwareAdded(const CFirmwareRecord &record)
{
    DataModel::CServiceData *data = serviceData(*this);
    if (data == nullptr)
        return;
    CFirmwareRecord *stored = data->addAmplifierFirmware(record);
    if (stored == nullptr)
        return;
    *stored = record; // a known id takes the new values
    connectFirmwareRecord(stored, true);
    if (m_gui)
        m_gui->emitAmplifierFirmwareAdded(*stored, data->amplifierFirmwaresCount());
}

void AController::onAmplifierFirmwareRemoved(const QString &uniqueId)
{
    DataModel::CServiceData *data = serviceData(*this);
    if (data == nullptr)
        return;
    if (CFirmwareRecord *stored = data->amplifierFirmwareData(uniqueId))
        connectFirmwareRecord(stored, false);
    currentProject()->dataSet().removeRecord(DG_AmplifierFirmware, uniqueId);
    if (m_gui)
        m_gui->emitAmplifierFirmwareRemoved(uniqueId, data->amplifierFirmwaresCount());
}

void AController::onServicePortAdded(const DataModel::CServicePortsRecord &record)
{
    DataModel::CProject *project = currentProject();
    if (project == nullptr)
        return;
    project->dataSet().addRecord(&record);
    emitDataAdded(DT_ServicePort, record.uniqueId());
}

void AController::onServicePortRemoved(const QString &portName)
{
    DataModel::CProject *project = currentProject();
    if (project == nullptr)
        return;
    emitDataAboutToBeRemoved(DT_ServicePort, portName);
    project->dataSet().removeRecord(DG_ServicePort, portName);
    emitDataRemoved(DT_ServicePort, portName);
}

} // namespace P7742::Controller
