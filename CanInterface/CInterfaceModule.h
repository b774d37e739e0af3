#pragma once

#include "CCanInterface.h"
#include "CInterfacePluginDescriptor.h"
#include "CInterfacePluginInfo.h"

#include <QList>
#include <QObject>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class QPluginLoader;

namespace quorvel::Carnit {

// Finds, checks, loads and unloads the interface plug-ins, creates interfaces through them,
// runs scans across all loaded plug-ins (keeping the interfaces the last scan found) and
// lists or removes interfaces stored in the settings. Results: 0 or a CCarnitError code.
// Plug-ins come only from the search paths added, files named to loadPlugin, and the
// folder "Plugins/Interface" beside the executable's folder (loadAllPlugins).
// Used from the thread that owns it; the plug-ins' scan reports arrive there too.
class CARNIT_EXPORT CInterfaceModule : public QObject
{
    Q_OBJECT
public:
    enum ECreateIfcParam : quint32 { CreateByPluginName = 0, CreateByFileName = 1,
                                     CreateByUniqueName = 2 };
    enum EPluginSelect : quint32 { SelectByPluginName = 0, SelectByFileName = 1 };
    enum EPluginListFilter : quint32 { ListAll = 0, ListLoaded = 1, ListNotLoaded = 2 };

    // The module's version, 1.2.12.
    struct Version
    {
        int major;
        int minor;
        int bugfix;
    };
    static const Version m_version;
    // m_version as "major.minor.bugfix".
    static QString versionString();

    explicit CInterfaceModule(QObject *parent = nullptr);
    ~CInterfaceModule() override;

    void addSearchPath(const QString &path);
    void removeSearchPath(const QString &path);
    QStringList searchPaths() const { return m_searchPaths; }

    // Entry i of names belongs to entry i of files; -9 for an unknown filter.
    int enumIfcPlugins(EPluginListFilter filter, QStringList &names, QStringList &files);
    int pluginInfo(const QString &selector, CInterfacePluginInfo &info, EPluginSelect select);
    int loadPlugin(const QString &selector, EPluginSelect select);
    int unloadPlugin(const QString &selector, EPluginSelect select);
    // Loads every plug-in of defaultPluginPath().
    int loadAllPlugins();
    // "Plugins/Interface" one level above the executable's folder (absolute, "/" separated);
    // a step that does not exist leaves the path where it was.
    static QString defaultPluginPath();
    void unloadAllPlugins();

    // A new interface (the caller owns it) or null.
    CCanInterface *createInterface(QString text, ECreateIfcParam kind, const QString &group);
    bool supportsInterfaceType(const QString &type) const;
    bool addDedicatedAddressForScan(const QString &type, const QString &address);
    bool removeDedicatedAddressForScan(const QString &type, const QString &address);
    QStringList listDedicatedAddressForScan(const QString &type);

    // The interfaces of the last scan; they stay owned by the module until the next scan.
    QList<CCanInterface *> enumDetectedInterfaces() const;
    void enumIfcSettings(QList<CCommonInfo> &out, const QString &group);
    void removeIfcFromSettings(const QString &uniqueName, bool all, const QString &group);

public slots:
    void scanInterfaces();
    void onPluginScanFinished(int pluginId, QList<CCanInterface *> interfaceScanList);

signals:
    void interfaceScanFinished();

private:
    struct Loaded;

    void flushDetectedInterfaces(const QString &pluginName);
    CInterfacePluginDescriptor *findPluginForIfcType(const QString &type) const;
    CInterfacePluginDescriptor *checkPluginLoaded(const QString &pluginName) const;
    CInterfacePluginDescriptor *checkPluginFileNameLoaded(const QString &file) const;
    bool findAbsFileNameOfPlugin(const QString &pluginName, QString &file);
    int selectorToFile(const QString &selector, EPluginSelect select, QString &file);
    int checkValidPlugin(const QString &file, bool &loaded, CInterfacePluginInfo &info);
    bool checkLibIdentification(const QString &file, QString &ident) const;
    // Opens the file through a plug-in loader and casts its root object; on failure
    // releases what it took, never a registered plug-in's object.
    int openPlugin(const QString &file, Loaded &out);
    void releasePlugin(Loaded &plugin);
    bool isRegisteredObject(const QObject *object) const;
    int loadAndAddPlugin(const QString &file);
    int unloadAndRemovePlugin(int pluginId, bool removeFromTable);
    void enumIfcPluginsAll(QStringList &names, QStringList &files);
    void enumIfcPluginsLoaded(QStringList &names, QStringList &files) const;
    void enumIfcPluginsNotLoaded(QStringList &names, QStringList &files);
    void enumIfcPluginsAllOnePath(const QString &dir, bool notLoadedOnly, QStringList &names,
                                  QStringList &files);

    std::map<int, std::unique_ptr<CInterfacePluginDescriptor>> m_plugins;
    QStringList m_searchPaths;
    std::vector<std::unique_ptr<CCanInterface>> m_detected;
    quint32 m_expectedReports = 0;
    quint32 m_receivedReports = 0;
};

} // namespace quorvel::Carnit
