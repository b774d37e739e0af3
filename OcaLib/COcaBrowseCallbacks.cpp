#include "COcaBrowseCallbacks.h"

#include "COcaDeviceAddress.h"

#include "IOcp1Service.h"

namespace quorvel::RemLib::OcaLib {

namespace {

// The reply of either callback: the identity with the secure flag, then found or lost.
template<typename Callback>
void reply(Callback &callback, bool secure, bool added, IOcp1Service *service)
{
    COcaDeviceIdent ident;
    ident.m_secure = secure;
    if (service == nullptr || !identFromService(service, ident)) {
        return;
    }
    const COcaDeviceAddress address(ident.m_remId, IFC_First);
    if (added) {
        emit callback.deviceFound(ident, address.addressKey());
    } else {
        emit callback.deviceLost(ident, address.addressKey());
    }
}
} // namespace


COcaInsecureBrowseCallback::COcaInsecureBrowseCallback()
    : QObject(nullptr)
{ }

void COcaInsecureBrowseCallback::OnServiceBrowseReply(ZeroConfStatusCode, bool added,
                                                      IOcp1Service *service)
{
    reply(*this, false, added, service);
}

void COcaInsecureBrowseCallback::OnServiceBrowseStopped(ZeroConfStatusCode status)
{
    emit browseStopped(int(status));
}

COcaSecureBrowseCallback::COcaSecureBrowseCallback()
    : QObject(nullptr)
{ }

void COcaSecureBrowseCallback::OnServiceBrowseReply(ZeroConfStatusCode, bool added,
                                                    IOcp1Service *service)
{
    reply(*this, true, added, service);
}

} // namespace quorvel::RemLib::OcaLib
