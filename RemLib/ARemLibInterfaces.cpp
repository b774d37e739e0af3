// The library object: interfaces routed by name, the interface map and the merge of the
// modules' interface scans.
#include "ARemLib.h"

namespace quorvel::RemLib {

namespace {

// Calls fn(module) at the owner of an interface name; unmapped when there is none.
template<typename R, typename Fn>
R atInterface(const QHash<QString, ARemoteModule *> &map, const QString &name, R unmapped,
              Fn &&fn)
{
    ARemoteModule *module = map.value(name, nullptr);
    return module != nullptr ? fn(module) : unmapped;
}

// The first module that serves interfaces of this type (null when none).
ARemoteModule *moduleForType(const QList<ARemoteModule *> &modules, const QString &type)
{
    for (ARemoteModule *module : modules) {
        if (module->supportsInterfaceType(type))
            return module;
    }
    return nullptr;
}

} // namespace

// --- routed by name ---

int ARemLib::openInterface(const QString &name, QString *errorText)
{
    ARemoteModule *module = m_interfaces.value(name, nullptr);
    if (module == nullptr) {
        if (errorText != nullptr)
            *errorText = tr("interface not available");
        return 2;
    }
    return module->openInterface(name, errorText);
}

bool ARemLib::closeInterface(const QString &name, bool mode)
{
    return atInterface(m_interfaces, name, false,
                       [&](ARemoteModule *m) { return m->closeInterface(name, mode); });
}

int ARemLib::closeInterfaceStep(const QString &name, bool mode, int maxDevices)
{
    return atInterface(m_interfaces, name, -1,
                       [&](ARemoteModule *m) { return m->closeInterfaceStep(name, mode, maxDevices); });
}

bool ARemLib::isInterfaceOpen(const QString &name) const
{
    return atInterface(m_interfaces, name, false,
                       [&](ARemoteModule *m) { return m->isInterfaceOpen(name); });
}

bool ARemLib::isInterfaceReadOnly(const QString &name) const
{
    return atInterface(m_interfaces, name, false,
                       [&](ARemoteModule *m) { return m->isInterfaceReadOnly(name); });
}

bool ARemLib::resetInterface(const QString &name)
{
    return atInterface(m_interfaces, name, false,
                       [&](ARemoteModule *m) { return m->resetInterface(name); });
}

CRemoteInterface ARemLib::interfaceInfo(const QString &name) const
{
    return atInterface(m_interfaces, name, CRemoteInterface(),
                       [&](ARemoteModule *m) { return m->interfaceInfo(name); });
}

bool ARemLib::setInterfaceInfo(const CRemoteInterface &info)
{
    return atInterface(m_interfaces, info.name, false,
                       [&](ARemoteModule *m) { return m->setInterfaceInfo(info); });
}

int ARemLib::interfaceBusload(const QString &name) const
{
    return atInterface(m_interfaces, name, -1,
                       [&](ARemoteModule *m) { return m->interfaceBusload(name); });
}

int ARemLib::interfaceConfigDialog(const QString &name, QWidget *parent, Qt::WindowFlags flags)
{
    return atInterface(m_interfaces, name, 2, [&](ARemoteModule *m) {
        return m->interfaceConfigDialog(name, parent, flags);
    });
}

int ARemLib::interfaceOpenCount(const QString &name) const
{
    return atInterface(m_interfaces, name, 0,
                       [&](ARemoteModule *m) { return m->interfaceOpenCount(name); });
}

int ARemLib::pendingDataPackages(const QString &name)
{
    return atInterface(m_interfaces, name, 0,
                       [&](ARemoteModule *m) { return m->pendingDataPackages(name); });
}

void ARemLib::setInterfaceReadOnly(const QString &name, bool readOnly)
{
    if (ARemoteModule *module = m_interfaces.value(name, nullptr))
        module->setInterfaceReadOnly(name, readOnly);
}

// --- the map ---

bool ARemLib::containsInterface(const QString &name) const
{
    return m_interfaces.value(name, nullptr) != nullptr;
}

QList<CRemoteInterface> ARemLib::interfaceInfoList() const
{
    QList<CRemoteInterface> list;
    for (auto it = m_interfaces.cbegin(); it != m_interfaces.cend(); ++it) {
        if (it.value() != nullptr)
            list.append(it.value()->interfaceInfo(it.key()));
    }
    return list;
}

int ARemLib::interfaceCountOpen() const
{
    int count = 0;
    for (ARemoteModule *module : m_remoteModules)
        count += module->interfaceCountOpen();
    return count;
}

int ARemLib::pendingDataPackages()
{
    int count = 0;
    for (ARemoteModule *module : qAsConst(m_remoteModules))
        count += module->pendingDataPackages();
    return count;
}

bool ARemLib::addInterface(const CRemoteInterface &info)
{
    // The module that takes it announces it by interfaceAdded.
    for (ARemoteModule *module : qAsConst(m_remoteModules)) {
        if (module->addInterface(info))
            return true;
    }
    return false;
}

bool ARemLib::removeInterface(const QString &name)
{
    ARemoteModule *module = m_interfaces.value(name, nullptr);
    if (module == nullptr || !module->removeInterface(name))
        return false;
    m_interfaces.remove(name);
    return true;
}

bool ARemLib::setInterfaceName(const QString &oldName, const QString &newName)
{
    ARemoteModule *module = m_interfaces.value(oldName, nullptr);
    if (module == nullptr || m_interfaces.contains(newName))
        return false;
    if (!module->setInterfaceName(oldName, newName))
        return false;
    return renameInterface(oldName, newName);
}

bool ARemLib::renameInterface(const QString &oldName, const QString &newName)
{
    if (!m_interfaces.contains(oldName) || m_interfaces.contains(newName))
        return false;
    m_interfaces.insert(newName, m_interfaces.take(oldName));
    return true;
}

bool ARemLib::supportsInterfaceType(const QString &type)
{
    return moduleForType(m_remoteModules, type) != nullptr;
}

bool ARemLib::addDedicatedInterfaceAddressForScan(const QString &type, const QString &address)
{
    ARemoteModule *module = moduleForType(m_remoteModules, type);
    return module != nullptr && module->addDedicatedInterfaceAddressForScan(type, address);
}

bool ARemLib::removeDedicatedInterfaceAddressForScan(const QString &type, const QString &address)
{
    ARemoteModule *module = moduleForType(m_remoteModules, type);
    return module != nullptr && module->removeDedicatedInterfaceAddressForScan(type, address);
}

QStringList ARemLib::listDedicatedInterfaceAddressForScan(const QString &type)
{
    ARemoteModule *module = moduleForType(m_remoteModules, type);
    return module != nullptr ? module->listDedicatedInterfaceAddressForScan(type) : QStringList();
}

// --- scanning ---

void ARemLib::scanInterfaces()
{
    m_scannedInterfaces.clear();
    m_scanningModules.clear();
    for (ARemoteModule *module : qAsConst(m_remoteModules))
        module->scanInterfaces();
}

void ARemLib::setInterfaceAutoScanning(bool on)
{
    m_interfaceAutoScanning = on;
    for (ARemoteModule *module : qAsConst(m_remoteModules))
        module->setInterfaceAutoScanning(on);
}

void ARemLib::setInterfaceScanInterval(int seconds)
{
    m_interfaceScanInterval = seconds;
    for (ARemoteModule *module : qAsConst(m_remoteModules))
        module->setInterfaceScanInterval(seconds);
}

bool ARemLib::isInterfaceAutoScanning() const
{
    return m_interfaceAutoScanning;
}

int ARemLib::interfaceScanInterval() const
{
    return m_interfaceScanInterval;
}

// --- module reports ---

void ARemLib::onInterfaceAdded(const QString &name)
{
    ARemoteModule *module = senderModule();
    if (module == nullptr || m_interfaces.contains(name))
        return;
    m_interfaces.insert(name, module);
    emit interfaceAdded(name);
}

void ARemLib::onInterfaceRemoved(const CRemoteInterface &info)
{
    if (!m_interfaces.contains(info.name))
        return;
    emit interfaceRemoved(info);
    m_interfaces.remove(info.name);
}

void ARemLib::onScanningInterfaces(bool finished, QList<CRemoteInterface> interfaces)
{
    ARemoteModule *module = senderModule();
    if (module == nullptr)
        return;
    if (!finished) {
        const bool first = m_scanningModules.isEmpty();
        if (!m_scanningModules.contains(module))
            m_scanningModules.append(module);
        if (first)
            emit scanningInterfaces(false, m_scannedInterfaces);
        return;
    }
    if (m_scanningModules.removeOne(module))
        m_scannedInterfaces += interfaces;
    if (m_scanningModules.isEmpty()) {
        // Emptied before the report goes out, so a receiver may start the next scan.
        const QList<CRemoteInterface> all = std::exchange(m_scannedInterfaces, {});
        emit scanningInterfaces(true, all);
    }
}

} // namespace quorvel::RemLib
