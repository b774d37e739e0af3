#include "Controller/FileManager/CFileManagerVaro.h"

#include "Controller/CController.h"

#include <QDateTime>
#include <QIODevice>

namespace P7742::Controller::FileManager {

namespace {
// What a DEVICE element needs of the device record: channel count, status, model, GUID and
// remote id.
constexpr unsigned long long kVaroDeviceMembers = 0x420A0004ULL;
constexpr unsigned long long kVaroAllPropertyMembers = 0xFFFFFFFFFFFFULL;
} // namespace

CFileManagerVaro::CFileManagerVaro(CController *controller)
    : AControllerManager(controller)
{
}

CFileManagerVaro::~CFileManagerVaro() = default;

bool CFileManagerVaro::buildVaroHeader()
{
    // Three blanks between the pseudo-attributes and one before the closing marker, as the
    // files of earlier versions carry it.
    m_document.appendChild(m_document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\"   encoding=\"UTF-8\" ")));
    QDomElement root = m_document.createElement(QStringLiteral("VAROFILE"));
    root.setAttribute(QStringLiteral("Date"), QDateTime::currentDateTime().toString(Qt::TextDate));
    root.setAttribute(QStringLiteral("Version"), QStringLiteral("1.0"));
    m_document.appendChild(root);
    m_devicesElement = m_document.createElement(QStringLiteral("DEVICES"));
    root.appendChild(m_devicesElement);
    return true;
}

bool CFileManagerVaro::buildVaroDevice(quint16 deviceId)
{
    if (!controller() || m_devicesElement.isNull())
        return false;
    DataModel::CDeviceRecord device(kVaroDeviceMembers);
    device.setDeviceId(deviceId);
    if (!controller()->getRecord(&device))
        return false;
    QList<DataModel::CDevicePropertyRecord> properties;
    bool complete = true;
    for (const PropertyKey &key : m_readProperties.values(deviceId)) {
        DataModel::CDevicePropertyRecord property(kVaroAllPropertyMembers);
        property.setUniqueId(key.toString());
        if (!controller()->getRecord(&property)) {
            complete = false;
            break;
        }
        properties.append(property);
    }
    return appendVaroDevice(device, properties) && complete;
}

bool CFileManagerVaro::appendVaroDevice(const DataModel::CDeviceRecord &device,
                                        const QList<DataModel::CDevicePropertyRecord> &properties)
{
    if (m_devicesElement.isNull())
        return false;
    QDomElement element = device.toVaroDevice(m_devicesElement);
    if (element.isNull())
        return false;
    QDomElement objects = m_document.createElement(QStringLiteral("OBJECTS"));
    element.appendChild(objects);
    for (const DataModel::CDevicePropertyRecord &property : properties) {
        if (property.toVaroObject(objects).isNull())
            return false;
    }
    return true;
}

QByteArray CFileManagerVaro::documentText() const
{
    return m_document.toByteArray(1);
}

void CFileManagerVaro::clearDocument()
{
    m_readProperties.clear();
    m_devicesElement = QDomElement();
    m_document = QDomDocument();
}

bool CFileManagerVaro::parseVaroDocument(QIODevice &file, QDomDocument &document, QDomNode &deviceList)
{
    QString message;
    int line = 0;
    if (!document.setContent(&file, false, &message, &line)) {
        qWarning("%s Error reading DOM-Document. With following description:", "openFileDevices");
        qWarning("Line: %d Error: %s", line, qPrintable(message));
        return false;
    }
    const QDomElement root = document.documentElement();
    if (root.tagName() != QLatin1String("VAROFILE")) {
        qWarning("%s Document does not contain any valid Varo information.", "openFileDevices");
        return false;
    }
    deviceList = root.firstChild();
    if (!deviceList.hasChildNodes()) {
        qWarning("%s Document does not contain any devices.", "openFileDevices");
        return false;
    }
    return true;
}

bool CFileManagerVaro::readFileDevice(const QDomNode &node, FileDevice &device)
{
    device = FileDevice();
    if (!device.device.fromVaroDevice(node))
        return false;
    const QDomNodeList objects = node.firstChild().childNodes();
    for (int i = 0; i < objects.count(); ++i) {
        DataModel::CDevicePropertyRecord property;
        if (property.fromVaroObject(objects.at(i)))
            device.properties.append(property);
    }
    return true;
}

QList<CFileManagerVaro::FileDevice> CFileManagerVaro::readFileDevices(const QDomNode &deviceList)
{
    QList<FileDevice> devices;
    const QDomNodeList nodes = deviceList.childNodes();
    for (int i = 0; i < nodes.count(); ++i) {
        FileDevice device;
        if (readFileDevice(nodes.at(i), device))
            devices.append(device);
    }
    return devices;
}

} // namespace P7742::Controller::FileManager
