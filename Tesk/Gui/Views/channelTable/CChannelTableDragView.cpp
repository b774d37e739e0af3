// The XML channel drag: start rules, payload and the blocking drag.
#include "CChannelTableDragView.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "dataTypes/CDeviceChannelKey.h"

#include <QDomDocument>
#include <QMimeData>
#include <QXmlStreamWriter>

#include <algorithm>

namespace P7742::GUI::Views::ChannelTable {

namespace {

// One XML drag of the class at a time, also across nested event loops of a running drag.
bool g_xmlChannelDragBusy = false;

// The members a dragged channel carries: name, device status, model and name, speaker
// setup, remote id.
constexpr quint64 kXmlDragChannelMembers = 0x620a1000ULL;

// Qt's document model keeps attributes in hash order, which differs from run to run; the
// payload is written from the document with the list's attributes in their fixed order
// ("version", then "action") and any other element's attributes sorted by name, so the
// same channels always give the same bytes.
void writeXmlDragNode(QXmlStreamWriter &writer, const QDomNode &node)
{
    if (node.isText()) {
        writer.writeCharacters(node.nodeValue());
        return;
    }
    if (!node.isElement())
        return;
    const QDomElement element = node.toElement();
    writer.writeStartElement(element.tagName());
    const QDomNamedNodeMap attributes = element.attributes();
    QStringList names;
    for (int i = 0; i < attributes.count(); ++i)
        names << attributes.item(i).nodeName();
    std::sort(names.begin(), names.end());
    if (element.tagName() == QLatin1String("DeviceChannelRecordList")) {
        for (const QString &first : { QStringLiteral("action"), QStringLiteral("version") }) {
            if (names.removeOne(first))
                names.prepend(first);
        }
    }
    for (const QString &name : qAsConst(names))
        writer.writeAttribute(name, element.attribute(name));
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
        writeXmlDragNode(writer, child);
    writer.writeEndElement();
}

QByteArray xmlDragBytes(const QDomDocument &document)
{
    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormattingIndent(1);
    // Formatting starts after the document type: the writer would put a line break before it.
    writer.writeDTD(QStringLiteral("<!DOCTYPE %1>").arg(document.doctype().name()));
    writer.writeCharacters(QStringLiteral("\n"));
    writer.setAutoFormatting(true);
    writeXmlDragNode(writer, document.documentElement());
    writer.writeEndDocument();
    return bytes;
}

} // namespace

CChannelTableDragView::CChannelTableDragView(QWidget *parent)
    : AChannelDragView(parent)
{
    setDragDropMode(QAbstractItemView::DragOnly);
}

std::optional<QByteArray> CChannelTableDragView::dragPayload(const QStringList &channelKeys)
{
    Controller::AController *controller = CApplication::controller();
    QDomDocument document(QStringLiteral("DragData"));
    QDomElement root = document.createElement(QStringLiteral("DeviceChannelRecordList"));
    root.setAttribute(QStringLiteral("version"), QStringLiteral("1"));
    root.setAttribute(QStringLiteral("action"), QStringLiteral("1"));
    document.appendChild(root);
    for (const QString &text : channelKeys) {
        quorvel::CoreLib::DataTypes::CDeviceChannelKey key;
        if (!key.fromString(text) || !key.isValid())
            return std::nullopt;
        DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_Flags);
        device.setDeviceId(key.deviceId());
        if (!controller || !controller->getRecord(&device, nullptr))
            continue;
        if (!device.isEnabled())
            return std::nullopt;
        DataModel::CDeviceChannelRecord channel(kXmlDragChannelMembers);
        channel.setUniqueId(QVariant(text));
        if (controller->getRecord(&channel, nullptr))
            channel.toXML(root);
    }
    return xmlDragBytes(document);
}

void CChannelTableDragView::startDrag()
{
    const QStringList keys = draggableKeys(g_xmlChannelDragBusy);
    if (keys.isEmpty())
        return;
    const CBusyDrag busy(g_xmlChannelDragBusy);
    const std::optional<QByteArray> payload = dragPayload(keys);
    if (!payload)
        return;
    auto *mime = new QMimeData;
    mime->setData(mimeFormat(GUI::MF_DeviceChannel), *payload);
    runDrag(mime);
}

} // namespace P7742::GUI::Views::ChannelTable
