#include "ListRecorder.h"

using namespace quorvel::RemLib::CanLib::CanDevice;
using quorvel::Carnit::CCanTxMessage;

ListRecorder::ListRecorder(CCanDeviceList &list)
{
    auto line = [this](const QString &text) {
        lines.append(text);
    };
    connect(
        &list, &CCanDeviceList::requestNewDeviceId, this,
        [this, line](DeviceUniqueId &id) {
            id = nextId++;
            line(QStringLiteral("requestNewDeviceId %1").arg(id));
        },
        Qt::DirectConnection);
    connect(&list, &CCanDeviceList::deviceAdded, this,
            [line](DeviceUniqueId id) { line(QStringLiteral("deviceAdded %1").arg(id)); });
    connect(&list, &CCanDeviceList::deviceRemoved, this,
            [line](DeviceUniqueId id) { line(QStringLiteral("deviceRemoved %1").arg(id)); });
    connect(&list, &CCanDeviceList::deviceScannedFirstTime, this, [line](DeviceUniqueId id) {
        line(QStringLiteral("deviceScannedFirstTime %1").arg(id));
    });
    connect(
        &list, &CCanDeviceList::deviceSourceChanging, this,
        [this, line](DeviceUniqueId id, uint key, CanDeviceSource from, CanDeviceSource to,
                     bool &accept) {
            line(QStringLiteral("deviceSourceChanging %1 %2 %3 %4")
                     .arg(id)
                     .arg(CCanDeviceAddress::deviceKeyToString(key))
                     .arg(from)
                     .arg(to));
            if (refuse)
                accept = false;
        },
        Qt::DirectConnection);
    connect(&list, &CCanDeviceList::deviceSourceChanged, this,
            [line](DeviceUniqueId id, CanDeviceSource from, CanDeviceSource to) {
                line(QStringLiteral("deviceSourceChanged %1 %2 %3").arg(id).arg(from).arg(to));
            });
    connect(&list, &CCanDeviceList::interfaceChanged, this, [line](DeviceUniqueId id, uchar old) {
        line(QStringLiteral("interfaceChanged %1 %2").arg(id).arg(old));
    });
    connect(&list, &CCanDeviceList::stateChanged, this, [line](DeviceUniqueId id, int o, int n) {
        line(QStringLiteral("stateChanged %1 %2 %3").arg(id).arg(o).arg(n));
    });
    connect(&list, &CCanDeviceList::deviceAddressConflict, this,
            [line](int n) { line(QStringLiteral("deviceAddressConflict %1").arg(n)); });
    connect(&list, &CCanDeviceList::scanStarted, this,
            [line](int t) { line(QStringLiteral("scanStarted %1").arg(t)); });
    connect(&list, &CCanDeviceList::scanFinished, this,
            [line](int t) { line(QStringLiteral("scanFinished %1").arg(t)); });
    connect(&list, &CCanDeviceList::loginlevelAcknowledged, this,
            [line](DeviceUniqueId id, uchar level) {
                line(QStringLiteral("loginlevelAcknowledged %1 %2").arg(id).arg(level));
            });
    connect(&list, qOverload<CCanTxMessage, CCanDeviceAddress>(&CCanDeviceList::writeCan), this,
            [this](CCanTxMessage msg, CCanDeviceAddress adr) {
                sent.append({ msg, adr.key(), false });
            });
    connect(&list, qOverload<CCanTxMessage, CCanDeviceAddress, bool>(&CCanDeviceList::writeCan),
            this, [this](CCanTxMessage msg, CCanDeviceAddress adr, bool openOnly) {
                sent.append({ msg, adr.key(), openOnly });
            });
}

QByteArray ListRecorder::sentHex(int i) const
{
    const CCanTxMessage &m = sent.at(i).msg;
    return QByteArray(reinterpret_cast<const char *>(m.data), m.length).toHex();
}
