#include "COcaInterfaceList.h"

#include <QTimer>

#include <memory>

namespace quorvel::RemLib::OcaLib {

namespace {
const QString ScannedInterfaceName = QStringLiteral("OCA");

bool isAssignable(OcaIfcHandle handle)
{
    return handle >= IFC_First && handle <= IFC_Last;
}
} // namespace

COcaInterfaceList::COcaInterfaceList(QObject *parent)
    : QObject(parent)
{ }

COcaInterfaceList::~COcaInterfaceList()
{
    delete m_scan.timer;
    qDeleteAll(m_names);
}

int COcaInterfaceList::append(const COcaInterface &ifc)
{
    if (ifc.m_uniqueName.isEmpty()) {
        return 1;
    }
    if (m_names.contains(ifc.m_uniqueName) || m_handles.contains(ifc.m_handle)) {
        return 2;
    }
    auto *copy = new COcaInterface(ifc);
    if (!isAssignable(copy->m_handle)) {
        copy->m_handle = getFreeHandle();
    }
    m_names.insert(copy->m_uniqueName, copy);
    m_handles.insert(copy->m_handle, copy);
    connect(copy, &COcaInterface::opening, this, &COcaInterfaceList::onOpening);
    connect(copy, &COcaInterface::opened, this, &COcaInterfaceList::onOpened);
    connect(copy, &COcaInterface::closing, this, &COcaInterfaceList::onClosing);
    connect(copy, &COcaInterface::closed, this, &COcaInterfaceList::onClosed);
    emit interfaceAdded(copy->m_uniqueName);
    return 0;
}

bool COcaInterfaceList::remove(OcaIfcHandle handle)
{
    if (handle == IFC_Invalid) {
        return removeAll();
    }
    COcaInterface *const ifc = find(handle);
    if (!ifc) {
        return false;
    }
    removeOne(ifc);
    return true;
}

bool COcaInterfaceList::remove(const QString &name)
{
    if (name.isNull()) {
        return removeAll();
    }
    COcaInterface *const ifc = find(name);
    if (!ifc) {
        return false;
    }
    removeOne(ifc);
    return true;
}

bool COcaInterfaceList::removeAll()
{
    // Closing reaches the owner, which may stop what the interfaces need.
    QList<COcaInterface *> const all = m_names.values();
    for (COcaInterface *ifc : all) {
        if (ifc->isOpen()) {
            ifc->close(OcaCloseAll);
        }
    }
    QStringList removed;
    for (COcaInterface *ifc : all) {
        disconnect(ifc, nullptr, this, nullptr);
        removed.append(ifc->m_uniqueName);
        delete ifc;
    }
    m_names.clear();
    m_handles.clear();
    for (QString const &name : qAsConst(removed)) {
        emit interfaceRemoved(name);
    }
    return !removed.isEmpty();
}

void COcaInterfaceList::removeOne(COcaInterface *ifc)
{
    disconnect(ifc, nullptr, this, nullptr);
    m_names.remove(ifc->m_uniqueName);
    m_handles.remove(ifc->m_handle);
    QString const name = ifc->m_uniqueName;
    delete ifc;
    emit interfaceRemoved(name);
}

OcaInterfaceReturnCode COcaInterfaceList::open(const QString &name, QString *errorText)
{
    COcaInterface *const ifc = m_ready ? find(name) : nullptr;
    if (!ifc) {
        return OcaIfcFatalError;
    }
    return ifc->open(errorText);
}

bool COcaInterfaceList::close(OcaIfcHandle handle, OcaCloseMode mode)
{
    return closeFound(find(handle), mode);
}

bool COcaInterfaceList::close(const QString &name, OcaCloseMode mode)
{
    return closeFound(find(name), mode);
}

bool COcaInterfaceList::closeFound(COcaInterface *ifc, OcaCloseMode mode)
{
    if (!ifc) {
        return false;
    }
    return !ifc->isOpen() || ifc->close(mode);
}

int COcaInterfaceList::countOpen() const
{
    return int(std::count_if(m_names.cbegin(), m_names.cend(),
                             [](const COcaInterface *ifc) { return ifc->isOpen(); }));
}

bool COcaInterfaceList::isOpen(const QString &name) const
{
    COcaInterface const *const ifc = find(name);
    return ifc && ifc->isOpen();
}

quint16 COcaInterfaceList::openCount(const QString &name) const
{
    COcaInterface const *const ifc = find(name);
    return ifc ? ifc->m_openCount : 0;
}

bool COcaInterfaceList::interfaceInfo(COcaInterface &ifc) const
{
    COcaInterface const *const stored = find(ifc.m_uniqueName);
    if (!stored) {
        return false;
    }
    ifc = *stored;
    return true;
}

bool COcaInterfaceList::setInterfaceInfo(const COcaInterface &ifc) const
{
    COcaInterface *const stored = find(ifc.m_uniqueName);
    if (!stored) {
        return false;
    }
    // The handle and open count are the list's own: the tables and the open state stay true.
    stored->m_connectionState = ifc.m_connectionState;
    stored->m_name = ifc.m_name;
    stored->m_description = ifc.m_description;
    stored->m_port = ifc.m_port;
    return true;
}

bool COcaInterfaceList::setName(const QString &oldName, const QString &newName)
{
    if (oldName == newName || oldName.isEmpty() || newName.isEmpty() || m_names.contains(newName)) {
        return false;
    }
    COcaInterface *const ifc = m_names.take(oldName);
    if (!ifc) {
        return false;
    }
    ifc->m_uniqueName = newName;
    m_names.insert(newName, ifc);
    return true;
}

QString COcaInterfaceList::name(OcaIfcHandle handle) const
{
    if (handle == IFC_Virtual) {
        return QStringLiteral("IFC_Virtual");
    }
    COcaInterface const *const ifc = find(handle);
    return ifc ? ifc->m_uniqueName : QString();
}

QStringList COcaInterfaceList::list() const
{
    QStringList names;
    for (COcaInterface const *ifc : m_handles) {
        names.append(ifc->m_uniqueName);
    }
    return names;
}

OcaIfcHandle COcaInterfaceList::getFreeHandle() const
{
    for (int handle = IFC_First; handle <= IFC_Last; ++handle) {
        if (!m_handles.contains(OcaIfcHandle(handle))) {
            return OcaIfcHandle(handle);
        }
    }
    return OcaIfcHandle(0);
}

void COcaInterfaceList::scanInterfaces()
{
    m_scan.scanRequested = true;
    m_scan.scanning = true;
    onInterfaceIdentRequest();
}

void COcaInterfaceList::startScan(bool start, bool now)
{
    m_scan.scanning = start;
    if (start && now) {
        onInterfaceIdentRequest();
    }
}

void COcaInterfaceList::setAutoScanning(bool on)
{
    if (on == m_scan.autoScanning) {
        return;
    }
    m_scan.autoScanning = on;
    m_scan.scanning = on;
    if (on) {
        if (!m_scan.timer) {
            m_scan.timer = new QTimer;
            connect(m_scan.timer, &QTimer::timeout, this,
                    &COcaInterfaceList::onInterfaceIdentRequest);
        }
        m_scan.timer->start(int(m_scan.scanInterval));
        onInterfaceIdentRequest();
    } else {
        delete m_scan.timer;
        m_scan.timer = nullptr;
    }
}

void COcaInterfaceList::setScanInterval(unsigned int interval)
{
    if (interval == m_scan.scanInterval) {
        return;
    }
    m_scan.scanInterval = interval;
    if (m_scan.timer) {
        m_scan.timer->start(int(interval));
    }
}

void COcaInterfaceList::onInterfaceIdentRequest()
{
    if (!m_scan.scanning) {
        return;
    }
    emit scanningInterfaces(OcaScanStarted, QList<COcaInterface *>());
    scanForInterfaces();
    m_scan.scanRequested = false;
    if (!m_scan.autoScanning) {
        m_scan.scanning = false;
    }
}

void COcaInterfaceList::scanForInterfaces()
{
    // Over OCA there is one virtual interface and nothing to probe.
    COcaInterface scanned;
    scanned.m_uniqueName = ScannedInterfaceName;
    scanned.m_handle = IFC_First;
    scanned.m_connectionState = m_ready ? 1 : 2;
    QList<COcaInterface *> const all { &scanned };
    if (!m_names.contains(ScannedInterfaceName)) {
        emit interfaceFound(&scanned);
    }
    emit scanningInterfaces(OcaScanFinished, all);
}

COcaInterface *COcaInterfaceList::senderInterface() const
{
    return qobject_cast<COcaInterface *>(sender());
}

void COcaInterfaceList::onOpening(uint instance, int &error)
{
    if (COcaInterface *const ifc = senderInterface()) {
        emit opening(ifc->m_uniqueName, instance, error);
    }
}

void COcaInterfaceList::onOpened(uint instance)
{
    if (COcaInterface *const ifc = senderInterface()) {
        emit opened(ifc->m_uniqueName, instance);
    }
}

void COcaInterfaceList::onClosing(uint instance)
{
    if (COcaInterface *const ifc = senderInterface()) {
        emit closing(ifc->m_uniqueName, instance);
    }
}

void COcaInterfaceList::onClosed(uint instance)
{
    if (COcaInterface *const ifc = senderInterface()) {
        emit closed(ifc->m_uniqueName, instance);
    }
}

} // namespace quorvel::RemLib::OcaLib
