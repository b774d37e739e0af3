#include "COcaBrowseCallbacks.h"

#include "COcaDeviceAddress.h"

#include "IOcp1Service.h"
#include "dataTypes/CDeviceGuid.h"
#include "dataTypes/CInvalidArgException.h"

#include <QStringList>

namespace quorvel::RemLib::OcaLib {

using CoreLib::DataTypes::CDeviceGuid;
using CoreLib::DataTypes::CRemId;

namespace {
const QString MakerName = QStringLiteral("Quorvel");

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

bool identFromService(IOcp1Service *service, COcaDeviceIdent &ident)
{
    if (service == nullptr) {
        return false;
    }
    const QString name = QString::fromLatin1(service->GetName().c_str(),
                                             int(service->GetName().size()));
    if (!name.contains(MakerName) || name.split(QLatin1Char(' ')).size() < 3) {
        return false;
    }
    const std::vector<std::string> &txt = service->GetTxtRecord();
    if (txt.size() < 3) {
        return false;
    }
    bool hasGuid = false;
    bool hasRemId = false;
    for (std::size_t i = 2; i < txt.size(); ++i) {
        const QStringList parts =
            QString::fromUtf8(txt[i].c_str(), int(txt[i].size())).split(QLatin1Char('='));
        if (parts.size() < 2) {
            continue;
        }
        const QString &key = parts.at(0);
        const QString &value = parts.at(1);
        if (key == QLatin1String("qv_guid")) {
            CDeviceGuid guid;
            try {
                guid = value;
            } catch (CoreLib::CInvalidArgException *error) {
                delete error;
                qWarning("Invalid GUID from device %s in %s.", qPrintable(name), "identFromService");
                continue;
            }
            ident.m_guid = guid.value();
            hasGuid = true;
        } else if (key == QLatin1String("qv_remid")) {
            ident.m_remId = CRemId(value);
            hasRemId = true;
        } else if (key == QLatin1String("qv_serialnumber")) {
            ident.m_serialNumber = value;
        }
    }
    ident.m_ipAddress = QString::fromStdString(service->GetHostIpAddress());
    ident.m_port = service->GetPort();
    ident.m_serviceName = name;
    ident.m_interfaceIndex = service->GetInterfaceIndex();
    return hasGuid && hasRemId;
}

COcaInsecureBrowseCallback::COcaInsecureBrowseCallback()
    : QObject(nullptr)
{ }

void COcaInsecureBrowseCallback::OnServiceBrowseReply(ZeroConfStatusCode, bool added,
                                                      IOcp1Service *service)
{
    reply(*this, false, added, service);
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
