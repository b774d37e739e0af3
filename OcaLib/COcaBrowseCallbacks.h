#pragma once

#include "COcaDeviceIdent.h"
#include "OcaIdentFromService.h"

#include "IOcp1ServiceBrowser.h"

#include <QObject>

class IOcp1Service;

namespace quorvel::RemLib::OcaLib {

// Reports the maker's devices found and lost by the plain OCP.1 browse, on the browser's
// thread; the address files them under interface handle 1. A browse that stopped (no daemon,
// or its connection failed) is reported as browseStopped.
class TOLVAR_EXPORT COcaInsecureBrowseCallback : public QObject,
                                                 public IOcp1ServiceBrowser::IOcp1ServiceBrowseReply
{
    Q_OBJECT
public:
    COcaInsecureBrowseCallback();

    void OnServiceBrowseReply(ZeroConfStatusCode status, bool added,
                              IOcp1Service *service) override;
    void OnServiceBrowseStopped(ZeroConfStatusCode status) override;

signals:
    void deviceFound(COcaDeviceIdent ident, uint deviceAddress);
    void deviceLost(COcaDeviceIdent ident, uint deviceAddress);
    void browseStopped(int status);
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
