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

namespace P7742::GUI::Views::ChannelTable {

namespace {

// One XML drag of the class at a time, also across nested event loops of a running drag.
bool g_xmlChannelDragBusy = false;

// The members a dragged channel carries: name, device status, model and name, speaker
// setup, remote id.
constexpr quint64 kXmlDragChannelMembers = 0x620a1000ULL;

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
    return document.toByteArray(1);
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
