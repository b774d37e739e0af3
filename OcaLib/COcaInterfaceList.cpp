#include "COcaInterfaceList.h"

#include <QTimer>

namespace quorvel::RemLib::OcaLib {

namespace {
const QString OcaInterfaceName = QStringLiteral("OCA");
const QString VirtualName = QStringLiteral("IFC_Virtual");
} // namespace

COcaInterfaceList::COcaInterfaceList(QObject *parent)
    : QObject(parent)
{ }

COcaInterfaceList::~COcaInterfaceList()
{
    delete m_scan.m_timer;
    const QList<COcaInterface *> all = m_byName.values();
    m_byName.clear();
    m_byHandle.clear();
    qDeleteAll(all);
}

int COcaInterfaceList::append(const COcaInterface &ifc)
{
    if (ifc.m_uniqueName.isEmpty()) {
        return 1;
    }
    if (m_byName.contains(ifc.m_uniqueName) || m_byHandle.contains(ifc.m_handle)) {
        return 2;
    }
    auto *copy = new COcaInterface(ifc);
    if (copy->m_handle < IFC_First || copy->m_handle > IFC_Last) {
        copy->m_handle = getFreeHandle();
    }
    m_byName.insert(copy->m_uniqueName, copy);
    m_byHandle.insert(copy->m_handle, copy);
    connect(copy, &COcaInterface::opening, this, &COcaInterfaceList::onOpening);
    connect(copy, &COcaInterface::opened, this, &COcaInterfaceList::onOpened);
    connect(copy, &COcaInterface::closing, this, &COcaInterfaceList::onClosing);
    connect(copy, &COcaInterface::closed, this, &COcaInterfaceList::onClosed);
    emit interfaceAdded(copy->m_uniqueName);
    return 0;
}

void COcaInterfaceList::removeOne(COcaInterface *ifc)
{
    disconnect(ifc, nullptr, this, nullptr);
    m_byName.remove(ifc->m_uniqueName);
    if (m_byHandle.value(ifc->m_handle, nullptr) == ifc) {
        m_byHandle.remove(ifc->m_handle);
    }
    const QString name = ifc->m_uniqueName;
    delete ifc;
    emit interfaceRemoved(name);
}

void COcaInterfaceList::removeAll()
{
    const QList<COcaInterface *> all = m_byName.values();
    for (COcaInterface *ifc : all) {
        if (ifc->isOpen()) {
            ifc->close(OcaCloseAll);
        }
    }
    QStringList names;
    for (COcaInterface *ifc : all) {
        disconnect(ifc, nullptr, this, nullptr);
        names << ifc->m_uniqueName;
        delete ifc;
    }
    m_byName.clear();
    m_byHandle.clear();
    for (const QString &name : qAsConst(names)) {
        emit interfaceRemoved(name);
    }
}

bool COcaInterfaceList::remove(OcaIfcHandle handle)
{
    if (handle == IFC_Invalid) {
        const bool any = !m_byName.isEmpty();
        removeAll();
        return any;
    }
    COcaInterface *ifc = m_byHandle.value(handle, nullptr);
    if (ifc == nullptr) {
        return false;
    }
    removeOne(ifc);
    return true;
}

bool COcaInterfaceList::remove(const QString &name)
{
    if (name.isNull()) {
        const bool any = !m_byName.isEmpty();
        removeAll();
        return any;
    }
    COcaInterface *ifc = m_byName.value(name, nullptr);
    if (ifc == nullptr) {
        return false;
    }
    removeOne(ifc);
    return true;
}

OcaInterfaceReturnCode COcaInterfaceList::open(const QString &name, QString *errorText)
{
    COcaInterface *ifc = m_ready ? m_byName.value(name, nullptr) : nullptr;
    return ifc == nullptr ? OcaIfcFatalError : ifc->open(errorText);
}

bool COcaInterfaceList::close(OcaIfcHandle handle, OcaCloseMode mode)
{
    COcaInterface *ifc = m_byHandle.value(handle, nullptr);
    return ifc != nullptr && (!ifc->isOpen() || ifc->close(mode));
}

bool COcaInterfaceList::close(const QString &name, OcaCloseMode mode)
{
    COcaInterface *ifc = m_byName.value(name, nullptr);
    return ifc != nullptr && (!ifc->isOpen() || ifc->close(mode));
}

int COcaInterfaceList::countOpen() const
{
    int open = 0;
    for (const COcaInterface *ifc : m_byName) {
        open += ifc->isOpen() ? 1 : 0;
    }
    return open;
}

bool COcaInterfaceList::isOpen(const QString &name) const
{
    const COcaInterface *ifc = m_byName.value(name, nullptr);
    return ifc != nullptr && ifc->isOpen();
}

int COcaInterfaceList::openCount(const QString &name) const
{
    const COcaInterface *ifc = m_byName.value(name, nullptr);
    return ifc != nullptr ? ifc->m_openCount : 0;
}

bool COcaInterfaceList::interfaceInfo(COcaInterface &ifc) const
{
    const COcaInterface *stored = m_byName.value(ifc.m_uniqueName, nullptr);
    if (stored == nullptr) {
        return false;
    }
    ifc = *stored;
    return true;
}

bool COcaInterfaceList::setInterfaceInfo(const COcaInterface &ifc) const
{
    COcaInterface *stored = m_byName.value(ifc.m_uniqueName, nullptr);
    if (stored == nullptr) {
        return false;
    }
    stored->m_connectionState = ifc.m_connectionState;
    stored->m_name = ifc.m_name;
    stored->m_description = ifc.m_description;
    stored->m_port = ifc.m_port;
    return true;
}

bool COcaInterfaceList::setName(const QString &oldName, const QString &newName)
{
    if (oldName == newName || oldName.isEmpty() || newName.isEmpty() ||
        !m_byName.contains(oldName) || m_byName.contains(newName)) {
        return false;
    }
    COcaInterface *ifc = m_byName.take(oldName);
    ifc->m_uniqueName = newName;
    m_byName.insert(newName, ifc);
    return true;
}

QString COcaInterfaceList::name(OcaIfcHandle handle) const
{
    if (handle == IFC_Virtual) {
        return VirtualName;
    }
    const COcaInterface *ifc = m_byHandle.value(handle, nullptr);
    return ifc != nullptr ? ifc->m_uniqueName : QString();
}

QStringList COcaInterfaceList::list() const
{
    QStringList names;
    for (const COcaInterface *ifc : m_byHandle) {
        names << ifc->m_uniqueName;
    }
    return names;
}

OcaIfcHandle COcaInterfaceList::getFreeHandle() const
{
    for (int handle = IFC_First; handle <= IFC_Last; ++handle) {
        if (!m_byHandle.contains(OcaIfcHandle(handle))) {
            return OcaIfcHandle(handle);
        }
    }
    return OcaIfcHandle(0);
}

void COcaInterfaceList::scanInterfaces()
{
    m_scan.m_scanRequested = true;
    m_scan.m_scanning = true;
    onInterfaceIdentRequest();
}

void COcaInterfaceList::onInterfaceIdentRequest()
{
    if (!m_scan.m_scanning) {
        return;
    }
    emit scanningInterfaces(OcaScanStarted, QList<COcaInterface *>());
    scanForInterfaces();
    m_scan.m_scanRequested = false;
    if (!m_scan.m_autoScanning) {
        m_scan.m_scanning = false;
    }
}

void COcaInterfaceList::scanForInterfaces()
{
    COcaInterface scanned;
    scanned.m_uniqueName = OcaInterfaceName;
    scanned.m_handle = IFC_First;
    scanned.m_connectionState = m_ready ? 1 : 2;
    const QList<COcaInterface *> all { &scanned };
    if (!m_byName.contains(OcaInterfaceName)) {
        emit interfaceFound(&scanned);
    }
    emit scanningInterfaces(OcaScanFinished, all);
}

void COcaInterfaceList::startScan(bool start, bool now)
{
    m_scan.m_scanning = start;
    if (start && now) {
        onInterfaceIdentRequest();
    }
}

void COcaInterfaceList::setAutoScanning(bool on)
{
    if (on == m_scan.m_autoScanning) {
        return;
    }
    if (!on) {
        m_scan.m_autoScanning = false;
        m_scan.m_scanning = false;
        delete m_scan.m_timer;
        m_scan.m_timer = nullptr;
        return;
    }
    m_scan.m_autoScanning = true;
    m_scan.m_scanning = true;
    if (m_scan.m_timer == nullptr) {
        m_scan.m_timer = new QTimer;
        connect(m_scan.m_timer, &QTimer::timeout, this,
                &COcaInterfaceList::onInterfaceIdentRequest);
        m_scan.m_timer->start(int(m_scan.m_scanInterval));
    }
    onInterfaceIdentRequest();
}

void COcaInterfaceList::setScanInterval(unsigned int milliseconds)
{
    if (milliseconds == m_scan.m_scanInterval) {
        return;
    }
    m_scan.m_scanInterval = milliseconds;
    if (m_scan.m_timer != nullptr) {
        m_scan.m_timer->start(int(milliseconds));
    }
}

QString COcaInterfaceList::senderName() const
{
    const auto *ifc = qobject_cast<const COcaInterface *>(sender());
    return ifc != nullptr ? ifc->m_uniqueName : QString();
}

void COcaInterfaceList::onOpening(uint instance, int &error)
{
    if (sender() != nullptr) {
        emit opening(senderName(), instance, error);
    }
}

void COcaInterfaceList::onOpened(uint instance)
{
    if (sender() != nullptr) {
        emit opened(senderName(), instance);
    }
}

void COcaInterfaceList::onClosing(uint instance)
{
    if (sender() != nullptr) {
        emit closing(senderName(), instance);
    }
}

void COcaInterfaceList::onClosed(uint instance)
{
    if (sender() != nullptr) {
        emit closed(senderName(), instance);
    }
}

} // namespace quorvel::RemLib::OcaLib
