#include "Gui/CDeviceChannelClipboardData.h"

#include "Controller/CController.h"

#include <QDomDocument>

namespace P7742::GUI {

using DataModel::CDeviceChannelRecord;

namespace {
constexpr quint64 kAllMembers = 0xFFFFFFFFFFFFULL;
const QString kRoot = QStringLiteral("DeviceChannelRecordList");
const QString kRecord = QStringLiteral("CDeviceChannelRecord");
} // namespace

CDeviceChannelClipboardData::CDeviceChannelClipboardData(Controller::CController *controller, QObject *parent)
    : CClipboardData(controller, parent)
{
    CDeviceChannelClipboardData::clearData();
    setKind(MF_DeviceChannel);
    setVersion(1);
}

CDeviceChannelClipboardData::~CDeviceChannelClipboardData() = default;

void CDeviceChannelClipboardData::clearData()
{
    m_records.clear();
    CClipboardData::clearData();
}

bool CDeviceChannelClipboardData::addDeviceChannel(const QString &)
{
    return false;
}

QList<CDeviceChannelRecord *> CDeviceChannelClipboardData::channelList() const
{
    QList<CDeviceChannelRecord *> list;
    for (const auto &record : m_records)
        list << record.get();
    return list;
}

QDomDocument CDeviceChannelClipboardData::document() const
{
    QDomDocument document;
    if (mime() == 0)
        return document;
    QDomElement root = createRoot(document, kRoot);
    for (const auto &record : m_records)
        record->toXML(root);
    return document;
}

bool CDeviceChannelClipboardData::setXmlData(const QByteArray &data)
{
    m_records.clear();
    QDomDocument document;
    if (!readDocument(data, document))
        return false;
    const QDomElement root = versionOneRoot(document, kRoot);
    if (root.isNull())
        return false;
    Controller::CController *c = controller();
    for (QDomNode child = root.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.nodeName() != kRecord)
            continue;
        auto record = std::make_unique<CDeviceChannelRecord>(kAllMembers);
        record->setUniqueId(child.toElement().attribute(QStringLiteral("id")));
        if (c && c->getRecord(record.get()))
            record->fromXML(child);
        m_records.push_back(std::move(record));
    }
    return true;
}

} // namespace P7742::GUI
