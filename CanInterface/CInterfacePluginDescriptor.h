#pragma once

#include "CInterfacePluginInfo.h"

class QObject;
class QPluginLoader;

namespace quorvel::Carnit {

class CCanInterfacePlugin;

// Record of one loaded plug-in. It frees nothing it points to: the module frees plug-in
// object, loader and descriptor when it unloads the plug-in.
class CARNIT_EXPORT CInterfacePluginDescriptor
{
public:
    CInterfacePluginDescriptor() = default;
    CInterfacePluginDescriptor(const CInterfacePluginInfo &info, CCanInterfacePlugin *plugin,
                               QObject *object, QPluginLoader *loader)
        : m_info(info)
        , m_loader(loader)
        , m_plugin(plugin)
        , m_object(object)
    { }

    CInterfacePluginInfo pluginInfo() const { return m_info; }
    QPluginLoader *pluginLoader() const { return m_loader; }
    CCanInterfacePlugin *canInterfacePlugin() const { return m_plugin; }
    QObject *pluginQObject() const { return m_object; }
    void setPluginInfo(const CInterfacePluginInfo &info) { m_info = info; }
    void setCanInterfacePlugin(CCanInterfacePlugin *plugin) { m_plugin = plugin; }
    void setPluginQObject(QObject *object) { m_object = object; }
    void setPluginLoader(QPluginLoader *loader) { m_loader = loader; }

private:
    CInterfacePluginInfo m_info;
    QPluginLoader *m_loader = nullptr;
    CCanInterfacePlugin *m_plugin = nullptr;
    QObject *m_object = nullptr;
};

} // namespace quorvel::Carnit
