// Interface list: automatic and requested scans, and reconciling found and lost boxes.
#include "CCanInterfaceList.h"

#include "CInterfaceModule.h"

namespace quorvel::Carnit {

void CCanInterfaceList::setAutoScanning(bool on)
{
    if (m_scan.autoScanning == on)
        return;
    m_scan.autoScanning = on;
    m_armed = on;
    if (on)
        onInterfaceIdentRequest();
}

void CCanInterfaceList::startScan(bool enable, bool immediately)
{
    m_armed = enable;
    if (enable && immediately)
        onInterfaceIdentRequest();
}

void CCanInterfaceList::scanInterfaces()
{
    if (m_scan.scanRunning)
        return;
    m_scan.scanRequested = true;
    m_armed = true;
    onInterfaceIdentRequest();
}

void CCanInterfaceList::onIdle()
{
    if (m_armed)
        onInterfaceIdentRequest();
}

void CCanInterfaceList::onInterfaceIdentRequest()
{
    if (!m_armed || m_scan.scanRunning)
        return;
    // A scan start that was never set counts as 0 ms: automatic scans follow a requested one.
    const bool due = m_scan.autoScanning
        && m_scan.lastScanStart.elapsed() >= qint64(m_scan.scanInterval);
    if (m_scan.scanRequested || due) {
        emit scanningInterfaces(ScanStarted, QList<CCanInterface *>());
        m_scan.scanRunning = true;
        m_scan.lastScanStart.start();
        m_scan.scanRequested = false;
        m_module->scanInterfaces();
    }
    if (!m_scan.autoScanning)
        m_armed = false;
}

void CCanInterfaceList::onScanFinished()
{
    // Each description once, first occurrence kept.
    QList<CCanInterface *> scanned = m_module->enumDetectedInterfaces();
    for (int i = scanned.size() - 1; i > 0; --i) {
        for (int j = 0; j < i; ++j) {
            if (scanned.at(i)->commonInfo() == scanned.at(j)->commonInfo()) {
                scanned.removeAt(i);
                break;
            }
        }
    }

    QList<CCanInterface *> found = scanned;
    QVector<CCommonInfo> lost = m_lastScan;
    for (int i = lost.size() - 1; i >= 0; --i) {
        const CCommonInfo &old = lost.at(i);
        bool seen = false;
        for (int j = found.size() - 1; j >= 0; --j) {
            const CCommonInfo &now = found.at(j)->commonInfo();
            if (now.uniqueName() == old.uniqueName() && now == old) {
                found.removeAt(j);
                seen = true;
            }
        }
        if (seen)
            lost.remove(i);
    }
    for (const CCommonInfo &info : qAsConst(lost))
        emit interfaceLost(info);
    for (CCanInterface *ifc : qAsConst(found))
        emit interfaceFound(ifc);

    m_scan.scanRunning = false;
    m_lastScan.clear();
    for (CCanInterface *ifc : qAsConst(scanned))
        m_lastScan.append(ifc->commonInfo());
    emit scanningInterfaces(ScanFinished, scanned);
}

} // namespace quorvel::Carnit
