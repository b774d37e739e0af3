#pragma once

#include "COcaDeviceIdent.h"

#include "IOcp1ServiceBrowser.h"

#include <QObject>

class IOcp1Service;

namespace quorvel::RemLib::OcaLib {

// Fills the identity from a browsed service; true when the service is one of the maker's
// devices and carries both a GUID and a remote id. The secure flag is left alone.
TOLVAR_EXPORT bool identFromService(IOcp1Service *service, COcaDeviceIdent &ident);

// Reports the maker's devices found and lost by the plain OCP.1 browse, on the browser's
// thread; the address files them under interface handle 1.
class TOLVAR_EXPORT COcaInsecureBrowseCallback : public QObject,
                                                 public IOcp1ServiceBrowser::IOcp1ServiceBrowseReply
{
    Q_OBJECT
public:
    COcaInsecureBrowseCallback();

    void OnServiceBrowseReply(ZeroConfStatusCode status, bool added,
                              IOcp1Service *service) override;

signals:
    void deviceFound(COcaDeviceIdent ident, uint deviceAddress);
    void deviceLost(COcaDeviceIdent ident, uint deviceAddress);
};

// The same for the secure service type; not browsed by the layer.
class TOLVAR_EXPORT COcaSecureBrowseCallback : public QObject,
                                               public IOcp1ServiceBrowser::IOcp1ServiceBrowseReply
{
    Q_OBJECT
public:
    COcaSecureBrowseCallback();

    void OnServiceBrowseReply(ZeroConfStatusCode status, bool added,
                              IOcp1Service *service) override;

signals:
    void deviceFound(COcaDeviceIdent ident, uint deviceAddress);
    void deviceLost(COcaDeviceIdent ident, uint deviceAddress);
};

} // namespace quorvel::RemLib::OcaLib
