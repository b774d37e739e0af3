#pragma once

#include "carnit_global.h"

#include <QString>

namespace quorvel::Carnit {

// Description of one interface plug-in.
class CARNIT_EXPORT CInterfacePluginInfo
{
public:
    int pluginId() const { return m_pluginId; }
    void setPluginId(int id) { m_pluginId = id; }
    QString pluginName() const { return m_pluginName; }
    void setPluginName(const QString &name) { m_pluginName = name; }
    // The path the plug-in was examined or loaded from, as the caller gave it.
    QString absFileName() const { return m_absFileName; }
    void setAbsFileName(const QString &file) { m_absFileName = file; }
    // What the library's canInterfaceLibIdent returned.
    QString libIdent() const { return m_libIdent; }
    void setLibIdent(const QString &ident) { m_libIdent = ident; }
    QString interfaceType() const { return m_interfaceType; }
    void setInterfaceType(const QString &type) { m_interfaceType = type; }

private:
    int m_pluginId = -1;
    QString m_pluginName;
    QString m_absFileName;
    QString m_libIdent;
    QString m_interfaceType;
};

} // namespace quorvel::Carnit
