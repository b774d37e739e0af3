#pragma once

#include "CCanInterface.h"

#include <QList>
#include <QStringList>

namespace quorvel::Carnit {

// The contract of an interface plug-in's root object. A plug-in library also exports
//   extern "C" const char *canInterfaceLibIdent();
// (its identification text) and Qt's plug-in entry points. The root object derives from
// QObject first and this class second, lists
// Q_INTERFACES(quorvel::Carnit::CCanInterfacePlugin), and declares
//   signals: void interfaceScanFinished(int pluginId, QList<CCanInterface*> interfaceList);
//   slots:   int scanInterfaces();
// The module connects to the signal by name and takes ownership of the reported objects.
//
// Writing a plug-in (the Ethernet and USB box plug-ins build on this):
// - declare the root object and its interface class in namespace quorvel::Carnit, so the
//   signal's normalised signature is "interfaceScanFinished(int,QList<CCanInterface*>)";
// - build it with add_can_plugin(<target> OUTPUT_DIR ${CARNIT_PLUGIN_DIR} SOURCES ... INSTALL)
//   (CanInterface/CanPlugin.cmake): it compiles its own hidden copy of common/, does not
//   link libcarnit and exports only canInterfaceLibIdent and Qt's entry points;
// - a scan that ends on another thread reports through a queued connection, so the signal
//   is emitted in the plug-in object's thread; wait for such a thread before destruction;
// - interfaces emit interfaceError(int) queued, call the spy handler, keep their settings in
//   the child group of their unique name (CCommonInfo::saveSettings writes the shared keys)
//   and refuse stored settings whose "PluginName" is not theirs.
// testing/canbus/plugin holds a complete small example (the loopback test plug-in).
class CCanInterfacePlugin
{
public:
    virtual ~CCanInterfacePlugin() = default;

    // Name used to find the plug-in again (stored per interface as "PluginName").
    virtual QString pluginName() const = 0;
    // Unique among the plug-ins; a second plug-in with a loaded id is refused.
    virtual int pluginId() const = 0;
    // Type name of the interfaces it creates.
    virtual QString interfaceType() const = 0;
    // A new interface in its default state; the caller owns it.
    virtual CCanInterface *createInterface() = 0;
    // Addresses a scan asks directly besides its broadcasts.
    virtual bool addDedicatedAddressForScan(const QString &address) = 0;
    virtual bool removeDedicatedAddressForScan(const QString &address) = 0;
    virtual QStringList listDedicatedAddressForScan() = 0;
    // Starts a search: 0, or -1 while one runs. The report (interfaceScanFinished) may come
    // before this returns or later from the event loop; callers accept both.
    virtual int scanInterfaces() = 0;
};

} // namespace quorvel::Carnit

#define CCanInterfacePlugin_iid "com.quorvel.CCanInterfacePlugin/1.1"
Q_DECLARE_INTERFACE(quorvel::Carnit::CCanInterfacePlugin, CCanInterfacePlugin_iid)

// Identification function every plug-in library exports.
extern "C" {
using CanInterfaceLibIdentFunc = const char *(*)();
}
