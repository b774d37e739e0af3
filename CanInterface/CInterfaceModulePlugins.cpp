// Plug-in module: checking, loading, unloading and listing the plug-in files.
#include "CInterfaceModule.h"

#include "CCanInterfacePlugin.h"
#include "CCarnitError.h"
#include "LinuxPluginFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QPluginLoader>

namespace quorvel::Carnit {

// What openPlugin took: the loader (owned until registered) and its root object.
struct CInterfaceModule::Loaded
{
    std::unique_ptr<QPluginLoader> loader;
    QObject *root = nullptr;
    CCanInterfacePlugin *plugin = nullptr;
    CInterfacePluginInfo info;
};

CInterfacePluginDescriptor *CInterfaceModule::checkPluginLoaded(const QString &pluginName) const
{
    for (const auto &item : m_plugins) {
        if (item.second->pluginInfo().pluginName() == pluginName)
            return item.second.get();
    }
    return nullptr;
}

CInterfacePluginDescriptor *CInterfaceModule::checkPluginFileNameLoaded(const QString &file) const
{
    for (const auto &item : m_plugins) {
        if (QString::compare(item.second->pluginLoader()->fileName(), file,
                             osFileCaseSensitivity()) == 0)
            return item.second.get();
    }
    return nullptr;
}

bool CInterfaceModule::isRegisteredObject(const QObject *object) const
{
    for (const auto &item : m_plugins) {
        if (item.second->pluginQObject() == object)
            return true;
    }
    return false;
}

bool CInterfaceModule::checkLibIdentification(const QString &file, QString &ident) const
{
    QLibrary library(file);
    if (!library.load())
        return false;
    auto identify = reinterpret_cast<CanInterfaceLibIdentFunc>(
        library.resolve("canInterfaceLibIdent"));
    if (identify) {
        const char *text = identify();
        ident = text ? QString::fromUtf8(text) : QString();
    }
    library.unload();
    return identify != nullptr;
}

int CInterfaceModule::openPlugin(const QString &file, Loaded &out)
{
    out.loader = std::make_unique<QPluginLoader>(file);
    out.root = out.loader->instance();
    if (!out.root || !out.loader->isLoaded()) {
        out.root = nullptr;
        return CCarnitError::LoadError;
    }
    out.plugin = qobject_cast<CCanInterfacePlugin *>(out.root);
    if (!out.plugin)
        return CCarnitError::NoCanInterfacePlugin;
    out.info.setPluginId(out.plugin->pluginId());
    out.info.setPluginName(out.plugin->pluginName());
    out.info.setAbsFileName(file);
    out.info.setInterfaceType(out.plugin->interfaceType());
    return CCarnitError::OK;
}

void CInterfaceModule::releasePlugin(Loaded &plugin)
{
    // The same library reached through another path hands out the registered root object:
    // that one stays, and the loader only gives back the load it took.
    if (plugin.root && !isRegisteredObject(plugin.root))
        delete plugin.root;
    plugin.root = nullptr;
    plugin.plugin = nullptr;
    if (plugin.loader && plugin.loader->isLoaded())
        plugin.loader->unload();
    plugin.loader.reset();
}

int CInterfaceModule::checkValidPlugin(const QString &file, bool &loaded,
                                       CInterfacePluginInfo &info)
{
    if (CInterfacePluginDescriptor *d = checkPluginFileNameLoaded(file)) {
        loaded = true;
        info = d->pluginInfo();
        return CCarnitError::OK;
    }
    loaded = false;
    if (!QFileInfo::exists(file))
        return CCarnitError::FileNotFound;
    QString ident;
    if (!checkLibIdentification(file, ident))
        return CCarnitError::IdentificationFailed;
    info.setLibIdent(ident);
    Loaded plugin;
    const int result = openPlugin(file, plugin);
    if (result == CCarnitError::OK) {
        plugin.info.setLibIdent(ident);
        info = plugin.info;
    }
    releasePlugin(plugin);
    return result;
}

int CInterfaceModule::loadAndAddPlugin(const QString &file)
{
    QString ident;
    if (!checkLibIdentification(file, ident))
        return CCarnitError::IdentificationFailed;
    Loaded plugin;
    int result = openPlugin(file, plugin);
    if (result == CCarnitError::OK && m_plugins.count(plugin.info.pluginId()))
        result = CCarnitError::PluginIdConflict;
    if (result != CCarnitError::OK) {
        releasePlugin(plugin);
        return result;
    }
    plugin.info.setLibIdent(ident);
    connect(plugin.root, SIGNAL(interfaceScanFinished(int, QList<CCanInterface *>)), this,
            SLOT(onPluginScanFinished(int, QList<CCanInterface *>)));
    const int id = plugin.info.pluginId();
    m_plugins[id] = std::make_unique<CInterfacePluginDescriptor>(
        plugin.info, plugin.plugin, plugin.root, plugin.loader.release());
    return CCarnitError::OK;
}

int CInterfaceModule::unloadAndRemovePlugin(int pluginId, bool removeFromTable)
{
    auto it = m_plugins.find(pluginId);
    if (it == m_plugins.end())
        return CCarnitError::PluginNotLoaded;
    std::unique_ptr<CInterfacePluginDescriptor> d = std::move(it->second);
    if (removeFromTable)
        m_plugins.erase(it);
    flushDetectedInterfaces(d->pluginInfo().pluginName());
    std::unique_ptr<QPluginLoader> loader(d->pluginLoader());
    QObject *root = d->pluginQObject();
    root->disconnect();
    delete root;
    loader->unload();
    return CCarnitError::OK;
}

void CInterfaceModule::unloadAllPlugins()
{
    for (auto &item : m_plugins) {
        if (item.second)
            unloadAndRemovePlugin(item.first, false);
    }
    m_plugins.clear();
}

bool CInterfaceModule::findAbsFileNameOfPlugin(const QString &pluginName, QString &file)
{
    if (CInterfacePluginDescriptor *d = checkPluginLoaded(pluginName)) {
        file = d->pluginInfo().absFileName();
        return true;
    }
    QStringList names;
    QStringList files;
    enumIfcPluginsAll(names, files);
    const int i = names.indexOf(pluginName);
    if (i >= 0) {
        file = files.at(i);
        return true;
    }
    file = QString();
    return false;
}

int CInterfaceModule::selectorToFile(const QString &selector, EPluginSelect select,
                                     QString &file)
{
    if (select != SelectByPluginName) {
        file = selector;
        return CCarnitError::OK;
    }
    return findAbsFileNameOfPlugin(selector, file) ? CCarnitError::OK
                                                   : CCarnitError::PluginNameNotFound;
}

int CInterfaceModule::pluginInfo(const QString &selector, CInterfacePluginInfo &info,
                                 EPluginSelect select)
{
    QString file;
    if (const int result = selectorToFile(selector, select, file))
        return result;
    bool loaded = false;
    return checkValidPlugin(file, loaded, info);
}

int CInterfaceModule::loadPlugin(const QString &selector, EPluginSelect select)
{
    QString file;
    if (const int result = selectorToFile(selector, select, file))
        return result;
    if (checkPluginFileNameLoaded(file))
        return CCarnitError::PluginAlreadyLoaded;
    if (!QFileInfo::exists(file))
        return CCarnitError::FileNotFound;
    return loadAndAddPlugin(file);
}

int CInterfaceModule::unloadPlugin(const QString &selector, EPluginSelect select)
{
    QString file;
    if (const int result = selectorToFile(selector, select, file))
        return result;
    CInterfacePluginDescriptor *d = checkPluginFileNameLoaded(file);
    if (!d)
        return CCarnitError::PluginNotLoaded;
    return unloadAndRemovePlugin(d->pluginInfo().pluginId(), true);
}

QString CInterfaceModule::defaultPluginPath()
{
    QDir dir(QCoreApplication::applicationDirPath());
    dir.cdUp();
    dir.cd(QStringLiteral("Plugins/Interface"));
    return dir.absolutePath();
}

int CInterfaceModule::loadAllPlugins()
{
    const QDir dir(defaultPluginPath());
    int loaded = 0;
    const QStringList entries = dir.entryList(osPluginFilterList(), QDir::Files,
                                              QDir::Name | QDir::IgnoreCase);
    for (const QString &entry : entries) {
        const QString file = dir.absoluteFilePath(entry);
        if (!checkPluginFileNameLoaded(file) && loadAndAddPlugin(file) == CCarnitError::OK)
            ++loaded;
    }
    return loaded;
}

int CInterfaceModule::enumIfcPlugins(EPluginListFilter filter, QStringList &names,
                                     QStringList &files)
{
    names.clear();
    files.clear();
    switch (filter) {
    case ListAll:
        enumIfcPluginsAll(names, files);
        return CCarnitError::OK;
    case ListLoaded:
        enumIfcPluginsLoaded(names, files);
        return CCarnitError::OK;
    case ListNotLoaded:
        enumIfcPluginsNotLoaded(names, files);
        return CCarnitError::OK;
    }
    return CCarnitError::UnknownEnumFilter;
}

void CInterfaceModule::enumIfcPluginsAll(QStringList &names, QStringList &files)
{
    for (const QString &path : qAsConst(m_searchPaths))
        enumIfcPluginsAllOnePath(path, false, names, files);
    for (const auto &item : m_plugins) {
        const QString name = item.second->pluginInfo().pluginName();
        if (!names.contains(name, Qt::CaseSensitive)) {
            names.append(name);
            files.append(item.second->pluginLoader()->fileName());
        }
    }
}

void CInterfaceModule::enumIfcPluginsLoaded(QStringList &names, QStringList &files) const
{
    for (const auto &item : m_plugins) {
        names.append(item.second->pluginInfo().pluginName());
        files.append(item.second->pluginLoader()->fileName());
    }
}

void CInterfaceModule::enumIfcPluginsNotLoaded(QStringList &names, QStringList &files)
{
    for (const QString &path : qAsConst(m_searchPaths))
        enumIfcPluginsAllOnePath(path, true, names, files);
}

void CInterfaceModule::enumIfcPluginsAllOnePath(const QString &dirPath, bool notLoadedOnly,
                                                QStringList &names, QStringList &files)
{
    const QDir dir(dirPath);
    const QStringList entries = dir.entryList(osPluginFilterList(), QDir::Files,
                                              QDir::Name | QDir::IgnoreCase);
    for (const QString &entry : entries) {
        const QString file = dirPath + QLatin1Char('/') + entry;
        bool loaded = false;
        CInterfacePluginInfo info;
        if (checkValidPlugin(file, loaded, info) == CCarnitError::OK
            && (!notLoadedOnly || !loaded)) {
            names.append(info.pluginName());
            files.append(file);
        }
    }
}

} // namespace quorvel::Carnit
