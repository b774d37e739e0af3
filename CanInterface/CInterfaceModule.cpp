// Plug-in module: scans, interfaces created through the plug-ins, stored interfaces.
#include "CInterfaceModule.h"

#include "CCanInterfacePlugin.h"
#include "CCarnitError.h"

#include <QDir>
#include <QSettings>

namespace quorvel::Carnit {

const CInterfaceModule::Version CInterfaceModule::m_version = {1, 2, 12};

QString CInterfaceModule::versionString()
{
    return QStringLiteral("%1.%2.%3").arg(m_version.major).arg(m_version.minor).arg(m_version.bugfix);
}

CInterfaceModule::CInterfaceModule(QObject *parent)
    : QObject(parent)
{
    CCarnitError::retranslateErrorStrings();
}

CInterfaceModule::~CInterfaceModule()
{
    flushDetectedInterfaces(QString());
    unloadAllPlugins();
}

void CInterfaceModule::addSearchPath(const QString &path)
{
    const QString p = QDir::fromNativeSeparators(path);
    if (!m_searchPaths.contains(p, Qt::CaseSensitive))
        m_searchPaths.append(p);
}

void CInterfaceModule::removeSearchPath(const QString &path)
{
    m_searchPaths.removeOne(QDir::fromNativeSeparators(path));
}

void CInterfaceModule::flushDetectedInterfaces(const QString &pluginName)
{
    if (pluginName.isEmpty()) {
        m_detected.clear();
        return;
    }
    for (auto it = m_detected.begin(); it != m_detected.end();) {
        if ((*it)->commonInfo().pluginName() == pluginName)
            it = m_detected.erase(it);
        else
            ++it;
    }
}

CInterfacePluginDescriptor *CInterfaceModule::findPluginForIfcType(const QString &type) const
{
    for (const auto &item : m_plugins) {
        if (item.second->pluginInfo().interfaceType() == type)
            return item.second.get();
    }
    return nullptr;
}

CCanInterface *CInterfaceModule::createInterface(QString text, ECreateIfcParam kind,
                                                 const QString &group)
{
    switch (kind) {
    case CreateByPluginName:
        if (CInterfacePluginDescriptor *d = checkPluginLoaded(text))
            return d->canInterfacePlugin()->createInterface();
        return nullptr;
    case CreateByFileName:
        if (CInterfacePluginDescriptor *d = checkPluginFileNameLoaded(text))
            return d->canInterfacePlugin()->createInterface();
        return nullptr;
    case CreateByUniqueName:
        break;
    default:
        return nullptr;
    }

    QString pluginName;
    {
        QSettings settings;
        settings.beginGroup(canInterfacesGroup(group));
        settings.beginGroup(text);
        if (settings.contains(QStringLiteral("PluginName")))
            pluginName = settings.value(QStringLiteral("PluginName")).toString();
        settings.endGroup();
        settings.endGroup();
    }
    if (pluginName.isNull())
        return nullptr;
    CCanInterface *ifc = createInterface(pluginName, CreateByPluginName, group);
    if (!ifc)
        return nullptr;
    CCommonInfo info;
    info.setUniqueName(text);
    info.setPluginName(pluginName);
    ifc->setCommonInfo(info);
    if (ifc->loadSettings(group) != 0) {
        delete ifc;
        return nullptr;
    }
    return ifc;
}

bool CInterfaceModule::supportsInterfaceType(const QString &type) const
{
    return findPluginForIfcType(type) != nullptr;
}

bool CInterfaceModule::addDedicatedAddressForScan(const QString &type, const QString &address)
{
    CInterfacePluginDescriptor *d = findPluginForIfcType(type);
    return d && d->canInterfacePlugin()->addDedicatedAddressForScan(address);
}

bool CInterfaceModule::removeDedicatedAddressForScan(const QString &type,
                                                     const QString &address)
{
    CInterfacePluginDescriptor *d = findPluginForIfcType(type);
    return d && d->canInterfacePlugin()->removeDedicatedAddressForScan(address);
}

QStringList CInterfaceModule::listDedicatedAddressForScan(const QString &type)
{
    CInterfacePluginDescriptor *d = findPluginForIfcType(type);
    return d ? d->canInterfacePlugin()->listDedicatedAddressForScan() : QStringList();
}

void CInterfaceModule::scanInterfaces()
{
    flushDetectedInterfaces(QString());
    m_expectedReports = quint32(m_plugins.size());
    if (m_expectedReports == 0) {
        emit interfaceScanFinished();
        return;
    }
    m_receivedReports = 0;
    // Copy the plug-ins first: a report may arrive while a plug-in is asked.
    std::vector<CCanInterfacePlugin *> plugins;
    for (const auto &item : m_plugins)
        plugins.push_back(item.second->canInterfacePlugin());
    for (CCanInterfacePlugin *plugin : plugins)
        plugin->scanInterfaces();
}

void CInterfaceModule::onPluginScanFinished(int pluginId, QList<CCanInterface *> list)
{
    Q_UNUSED(pluginId);
    ++m_receivedReports;
    for (CCanInterface *ifc : qAsConst(list)) {
        if (ifc)
            m_detected.emplace_back(ifc);
    }
    if (m_receivedReports == m_expectedReports)
        emit interfaceScanFinished();
}

QList<CCanInterface *> CInterfaceModule::enumDetectedInterfaces() const
{
    QList<CCanInterface *> out;
    for (const auto &ifc : m_detected)
        out.append(ifc.get());
    return out;
}

void CInterfaceModule::enumIfcSettings(QList<CCommonInfo> &out, const QString &group)
{
    out.clear();
    QSettings settings;
    settings.beginGroup(canInterfacesGroup(group));
    const QStringList children = settings.childGroups();
    for (const QString &child : children) {
        settings.beginGroup(child);
        CCommonInfo info;
        info.setUniqueName(child);
        info.setPluginName(settings.value(QStringLiteral("PluginName")).toString());
        info.setDescription(settings.value(QStringLiteral("Description")).toString());
        info.setInterfaceId(settings.value(QStringLiteral("InterfaceId")).toString());
        settings.endGroup();
        out.append(info);
    }
    settings.endGroup();
}

void CInterfaceModule::removeIfcFromSettings(const QString &uniqueName, bool all,
                                             const QString &group)
{
    QSettings settings;
    settings.beginGroup(canInterfacesGroup(group));
    const QStringList children = settings.childGroups();
    for (const QString &child : children) {
        if (all || child == uniqueName)
            settings.remove(child);
    }
    settings.endGroup();
}

} // namespace quorvel::Carnit
