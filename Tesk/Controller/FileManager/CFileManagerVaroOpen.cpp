// The reading side of the device-settings file: a file becomes an "External file" interface
// whose amplifiers are read-only file devices.
#include "Controller/FileManager/CFileManagerVaro.h"

#include "Controller/AGuiInterface.h"
#include "Controller/CController.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CProgressHandler.h"
#include "Controller/P7742Text.h"
#include "DataModel/commonData.h"
#include "DataModel/interface.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"

#include "CDeviceInfo.h"
#include "CRemoteInterface.h"
#include "CWaitCursor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace P7742::Controller::FileManager {

namespace {
constexpr unsigned long long kVaroOpenDeviceMembers = 0x20040ULL; // status and flags
constexpr unsigned long long kVaroOpenPropertyMembers = 0x100041ULL; // unique id, flags, value
constexpr quint64 kVaroStatusChangeBits = (1ULL << 48) | (1ULL << 49);
constexpr int kVaroAddAttempts = 3;
constexpr int kVaroRemovalMessageDelayMs = 250;

using VaroRemId = quorvel::CoreLib::DataTypes::CRemId;
using VaroButtons = GUI::CMessageBoxButtons::StandardButtons;
} // namespace

void CFileManagerVaro::showMessage(const QString &text, const QString &title, int type) const
{
    AGuiInterface *gui = controller() ? controller()->gui() : nullptr;
    if (!gui)
        return;
    VaroButtons buttons = GUI::CMessageBoxButtons::Ok;
    emit gui->displayMessage(text, title, buttons, AGuiInterface::MessageType(type));
}

void CFileManagerVaro::setProgress(const QString &status, int value) const
{
    CProgressHandler *progress = controller() ? controller()->progressHandler() : nullptr;
    if (!progress)
        return;
    progress->setStatusText(status);
    progress->setCurrentValue(value);
    progress->progressUpdate();
}

bool CFileManagerVaro::onOpenVaroFile(const QString &path)
{
    if (!QFileInfo::exists(path)) {
        showMessage(tr("Cannot open file.\n\nThe %1 selected is not available.").arg(P7742Text::fileNameService()),
                    tr("File not found"), AGuiInterface::MT_Warning);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showMessage(tr("Cannot open file.\n\nError might be due to missing file access rights."),
                    tr("File not accessible"), AGuiInterface::MT_Warning);
        return false;
    }
    const int interfaceId = openFileInterface(file);
    if (interfaceId == 0)
        return false;
    if (!openFileDevices(file, interfaceId)) {
        showMessage(tr("Cannot open %1.\nAn internal error occurred while processing the file data.")
                        .arg(P7742Text::fileNameService()),
                    tr("File error"), AGuiInterface::MT_Warning);
        return false;
    }
    return true;
}

int CFileManagerVaro::openFileInterface(QFile &file)
{
    DataModel::CProjectDataSet *set = projectDataSet();
    if (!file.isOpen() || !set || !controller())
        return 0;
    const QString name = QDir::fromNativeSeparators(file.fileName()).section(QLatin1Char('/'), -1);
    // The data model keys an interface by its name and tells a file interface by its type.
    quorvel::RemLib::CRemoteInterface info;
    info.name = name;
    info.interfaceId = name;
    info.type = QStringLiteral("FILE");
    info.description = tr("External file");
    info.portId = QFileInfo(file).absoluteFilePath();
    if (m_fileInterfaces.contains(name)) {
        showMessage(tr("Cannot open file.\nAn %1 with the same file name is already in use.\n\nThe operation is aborted.")
                        .arg(P7742Text::fileNameService()),
                    tr("File already in use"), AGuiInterface::MT_Warning);
        return 0;
    }
    DataModel::CInterfaceRecord *added = set->commonData()->addInterface(info);
    if (!added)
        return 0;
    DataModel::CInterfaceRecord record(0x20000ULL);
    record.setUniqueId(added->uniqueId());
    record.setConnected(true);
    record.setOpen(true);
    record.setMarkedForOpen(true);
    controller()->setRecord(record.uniqueId(), &record);
    int id = 1;
    const QList<int> used = m_fileInterfaces.values();
    while (used.contains(id))
        ++id;
    m_fileInterfaces.insert(name, id);
    controller()->emitDataAdded(DT_Interface, record.uniqueId(), QVariant());
    controller()->emitDataChanged(DT_Interface, record.uniqueId(), ~0ULL, QVariant());
    return id;
}

quint16 CFileManagerVaro::addFileDevice(const DataModel::CDeviceRecord &device, int interfaceId)
{
    CDeviceManager *devices = controller()->deviceManager();
    if (!devices)
        return 0;
    quorvel::RemLib::CDeviceInfo info(tr("Unknown device name"), device.model());
    info.remId = device.remId();
    info.guidVersion = quint8((quint32(device.guid()) >> 8) & 0xFF);
    info.source = quorvel::RemLib::DS_Offline;
    info.interfaceName = fileInterfaceName(interfaceId);
    for (int attempt = 1; attempt <= kVaroAddAttempts; ++attempt) {
        if (const quint16 id = devices->addDevice(info, false, 0))
            return id;
        if (devices->deviceId(info.remId) == 0) {
            qWarning("%s Error occurred while adding device to application data. (in %s %d)", "openFileDevices",
                     __FILE__, __LINE__);
            return 0;
        }
        qWarning("%s The remId %s is already part of the project. (in %s %d)", "openFileDevices",
                 qPrintable(info.remId.toString()), __FILE__, __LINE__);
        VaroRemId chosen = info.remId;
        VaroButtons buttons = GUI::CMessageBoxButtons::Ok | GUI::CMessageBoxButtons::Ignore;
        if (AGuiInterface *gui = controller()->gui())
            gui->emitDisplayRemIdSelectionRequest(chosen, VaroRemId::RemIdMode(2), buttons);
        if (buttons != GUI::CMessageBoxButtons::Ok)
            return 0;
        info.remId = chosen;
    }
    return 0;
}

bool CFileManagerVaro::openFileDevices(QFile &file, int interfaceId)
{
    if (!file.isOpen() || !controller())
        return false;
    CProgressHandler *progress = controller()->progressHandler();
    if (progress) {
        progress->setTitle(tr("Open"));
        progress->setStatusText(tr("Opening file..."));
        progress->setAbortButtonState(BS_Hidden);
        progress->setMinValue(0);
        progress->setMaxValue(100);
        progress->setModal(true);
        progress->setCurrentValue(0);
        progress->progressStart();
    }
    const auto finish = [progress] {
        if (progress)
            progress->progressFinish(true);
    };
    QFile content(file.fileName());
    QDomDocument document;
    QDomNode deviceList;
    if (!content.open(QIODevice::ReadOnly) || !parseVaroDocument(content, document, deviceList)) {
        finish();
        return false;
    }
    setProgress(tr("Reading file..."), 10);

    const QString interfaceName = fileInterfaceName(interfaceId);
    const QDomNodeList nodes = deviceList.childNodes();
    const int step = 90 / nodes.count();
    int completed = 0;
    for (int i = 0; i < nodes.count(); ++i) {
        FileDevice read;
        if (!readFileDevice(nodes.at(i), read))
            continue;
        const quint16 deviceId = addFileDevice(read.device, interfaceId);
        if (deviceId == 0)
            continue;
        DataModel::CDeviceRecord record(kVaroOpenDeviceMembers);
        record.setDeviceId(deviceId);
        if (!controller()->getRecord(&record))
            continue;
        record.addValidMembers(DataModel::CDeviceRecord::M_InterfaceName);
        record.setInterfaceName(interfaceName);
        record.setFileDevice(true);
        record.setEditable(false);
        controller()->setRecord(QVariant(uint(deviceId)), &record);
        m_fileDeviceInterfaces.insert(deviceId, interfaceId);
        // The remote id the device was added under (the user may have chosen another).
        DataModel::CDeviceRecord added(DataModel::CDeviceRecord::M_RemId);
        added.setDeviceId(deviceId);
        const VaroRemId remId = controller()->getRecord(&added) ? added.remId() : read.device.remId();

        const QDomNodeList objects = nodes.at(i).firstChild().childNodes();
        const int objectCount = objects.count();
        const int base = completed * step + 10;
        for (int k = 0; k < objectCount; ++k) {
            DataModel::CDevicePropertyRecord property;
            if (property.fromVaroObject(objects.at(k))) {
                PropertyKey key = property.key();
                key.setDeviceId(deviceId);
                controller()->addToMonitoring(key, 1);
                DataModel::CDevicePropertyRecord stored(DataModel::CDevicePropertyRecord::M_Flags);
                stored.setUniqueId(key.toString());
                const auto flags = controller()->getRecord(&stored) ? stored.flags()
                                                                     : DataModel::DevicePropertyFlags();
                DataModel::CDevicePropertyRecord write(kVaroOpenPropertyMembers);
                write.setUniqueId(key.toString());
                write.setValue(property.value());
                if (key.propertyName() == QLatin1String("Settings_DeviceId"))
                    write.setValue(int(remId.device()));
                else if (key.propertyName() == QLatin1String("Settings_SubNet"))
                    write.setValue(int(remId.subnet()));
                write.setFlags(flags | DataModel::DPF_Loaded);
                controller()->setRecord(write.uniqueId(), &write);
                m_fileDeviceProperties.insert(deviceId, key);
            }
            setProgress(tr("Reading file..."), ((k + 1) * 100 / objectCount) * step / 100 + base);
        }
        ++completed;
        setProgress(tr("Reading file..."), completed * step + 10);
    }
    if (completed == 0)
        unmarkFileInterface(interfaceName);
    setProgress(tr("Completed..."), 100);
    finish();
    return true;
}

void CFileManagerVaro::unmarkFileInterface(const QString &name)
{
    DataModel::CInterfaceRecord record(0x20000ULL);
    record.setUniqueId(name);
    if (!controller() || !controller()->getRecord(&record))
        return;
    record.setMarkedForOpen(false);
    controller()->setRecord(name, &record);
}

QString CFileManagerVaro::fileInterfaceName(int interfaceId) const
{
    for (auto it = m_fileInterfaces.cbegin(); it != m_fileInterfaces.cend(); ++it) {
        if (it.value() == interfaceId)
            return it.key();
    }
    return QString();
}

void CFileManagerVaro::onDataChanged(DataType dataType, const QVariant &id, quint64 changes, const QVariant &v)
{
    Q_UNUSED(v)
    if (dataType == DT_Device && (changes & kVaroStatusChangeBits))
        closeFileDeviceOnStateChange(quint16(id.toUInt()));
    else if (dataType == DT_Interface && (changes & 0x20000ULL))
        closeFileInterface(id.toString());
    else if (dataType == DT_DeviceProperty && (changes & DataModel::CDevicePropertyRecord::M_Flags))
        onPropertyFlagsChanged(id);
}

bool CFileManagerVaro::hearsEach(DataType dataType, bool added, quint64 changes) const
{
    if (added)
        return false;
    switch (dataType) {
    case DT_Device:
        return (changes & kVaroStatusChangeBits) != 0;
    case DT_Interface:
        return (changes & 0x20000ULL) != 0;
    case DT_DeviceProperty:
        return (changes & DataModel::CDevicePropertyRecord::M_Flags) != 0;
    default:
        return false;
    }
}

void CFileManagerVaro::closeFileDeviceOnStateChange(quint16 deviceId)
{
    if (deviceId == 0 || !m_fileDeviceInterfaces.contains(deviceId))
        return;
    const int interfaceId = m_fileDeviceInterfaces.value(deviceId);
    DataModel::CDeviceRecord record(DataModel::CDeviceRecord::M_Status);
    record.setDeviceId(deviceId);
    if (controller()->getRecord(&record) && (record.isConnected() || record.isFound())) {
        closeFileDevice(deviceId);
        QTimer::singleShot(kVaroRemovalMessageDelayMs, this, &CFileManagerVaro::displayDeviceRemovalMessage);
    }
    const QList<int> remaining = m_fileDeviceInterfaces.values();
    if (!remaining.contains(interfaceId))
        unmarkFileInterface(fileInterfaceName(interfaceId));
}

void CFileManagerVaro::closeFileDevice(quint16 deviceId)
{
    if (!m_fileDeviceInterfaces.contains(deviceId))
        return;
    for (const PropertyKey &key : m_fileDeviceProperties.values(deviceId))
        controller()->removeFromMonitoring(key, 1);
    m_fileDeviceProperties.remove(deviceId);
    DataModel::CDeviceRecord record(kVaroOpenDeviceMembers);
    record.setDeviceId(deviceId);
    const bool found = controller()->getRecord(&record);
    if (found) {
        record.setFileDevice(false);
        record.setEditable(true);
        controller()->setRecord(QVariant(uint(deviceId)), &record);
    }
    m_fileDeviceInterfaces.remove(deviceId);
    if (found && !record.isFound() && !record.isConnected()) {
        if (CDeviceManager *devices = controller()->deviceManager())
            devices->startDeviceTimeoutRemovalTimer();
    }
}

void CFileManagerVaro::closeFileInterface(const QString &name)
{
    const int interfaceId = m_fileInterfaces.value(name, 0);
    if (interfaceId == 0)
        return;
    DataModel::CInterfaceRecord record(0x20020ULL);
    record.setUniqueId(name);
    if (!controller()->getRecord(&record) || record.isMarkedForOpen() || !record.info()
        || record.info()->type != QLatin1String("FILE"))
        return;
    const QList<quint16> devices = m_fileDeviceInterfaces.keys(interfaceId);
    for (quint16 deviceId : devices)
        closeFileDevice(deviceId);
    controller()->emitDataAboutToBeRemoved(DT_Interface, name, QVariant());
    DataModel::CProjectDataSet *set = projectDataSet();
    if (set && set->removeRecord(DG_Interface, name)) {
        m_fileInterfaces.remove(name);
        controller()->emitDataRemoved(DT_Interface, name, QVariant());
    }
}

void CFileManagerVaro::displayDeviceRemovalMessage()
{
    showMessage(tr("A device is connected to the remote network which uses the same remote ID as a device "
                   "previously added from %1.\n\nThe device data from the file is replaced by the data of the "
                   "detected device.")
                    .arg(P7742Text::fileNameService()),
                tr("File device replaced."), AGuiInterface::MT_Information);
}

} // namespace P7742::Controller::FileManager
