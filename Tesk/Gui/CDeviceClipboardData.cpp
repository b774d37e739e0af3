#include "Gui/CDeviceClipboardData.h"

#include "Controller/CController.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QDomDocument>

namespace P7742::GUI {

using DataModel::CDevicePropertyRecord;

namespace {
// Every member of a record.
constexpr quint64 kAllMembers = 0xFFFFFFFFFFFFULL;
const QString kDeviceElement = QStringLiteral("CDeviceRecord");
} // namespace

CDeviceClipboardData::CDeviceClipboardData(Controller::CController *controller, QObject *parent)
    : CClipboardData(controller, parent)
{
    CDeviceClipboardData::clearData();
    setKind(MF_AmpPropertyValues);
    setVersion(1);
}

void CDeviceClipboardData::clearData()
{
    m_device.setUniqueId(QString());
    m_properties.clear();
    CClipboardData::clearData();
}

bool CDeviceClipboardData::setDevice(const QString &deviceId)
{
    clearData();
    m_device.setValidMembers(kAllMembers);
    m_device.setUniqueId(deviceId);
    Controller::CController *c = controller();
    if (c && c->getRecord(&m_device)) {
        setKind(MF_AmpPropertyValues);
        return true;
    }
    m_device.setUniqueId(QString());
    return false;
}

bool CDeviceClipboardData::addProperty(const QString &property, const QString &deviceId)
{
    const QString held = m_device.uniqueId().toString();
    if (!deviceId.isEmpty()) {
        if (!held.isEmpty()) {
            if (held.simplified() != deviceId.simplified())
                return false;
        } else {
            setDevice(deviceId);
        }
    } else if (held.isEmpty()) {
        return false;
    }
    CDevicePropertyRecord record(kAllMembers);
    const quorvel::CoreLib::DataTypes::CDevicePropertyKey key(
        QStringLiteral("%1/%2").arg(m_device.uniqueId().toString(), property));
    record.setKey(key);
    record.setUniqueId(key.toString());
    Controller::CController *c = controller();
    if (c == nullptr || !c->getRecord(&record))
        return false;
    m_properties.append(record);
    return true;
}

bool CDeviceClipboardData::addProperties(const QStringList &properties, const QString &deviceId)
{
    for (const QString &property : properties) {
        if (!addProperty(property, deviceId))
            return false;
    }
    return true;
}

void CDeviceClipboardData::device(DataModel::CDeviceRecord &record) const
{
    record = m_device;
}

void CDeviceClipboardData::properties(QList<CDevicePropertyRecord> &records) const
{
    records = m_properties;
}

QString CDeviceClipboardData::textString()
{
    QString text;
    CDevicePropertyRecord::csvHeader(text);
    for (const CDevicePropertyRecord &record : qAsConst(m_properties))
        record.toCSV(text);
    return text;
}

const QMimeData *CDeviceClipboardData::mimeData()
{
    return &heldData();
}

QDomDocument CDeviceClipboardData::document() const
{
    QDomDocument document;
    if (m_device.uniqueId().toString().isEmpty() || m_properties.isEmpty() || mime() == 0)
        return document;
    QDomElement root = createRoot(document, mimeFormat(MimeFormat(mime())));
    QDomElement device = m_device.toXML(root);
    for (const CDevicePropertyRecord &record : m_properties)
        record.toXML(device);
    return document;
}

bool CDeviceClipboardData::setXmlData(const QByteArray &data)
{
    QDomDocument document;
    if (!readDocument(data, document))
        return false;
    if (documentVersion(document.documentElement()) >= 2)
        return false;
    if (document.elementsByTagName(kDeviceElement).count() != 1) {
        clearData();
        return false;
    }
    const QDomNode device = document.firstChild().firstChild();
    const bool read = m_device.fromXML(device);
    for (QDomNode child = device.firstChild(); !child.isNull(); child = child.nextSibling()) {
        CDevicePropertyRecord record;
        if (record.fromXML(child))
            m_properties.append(record);
    }
    if (!read) {
        clearData();
        return false;
    }
    return true;
}

} // namespace P7742::GUI
