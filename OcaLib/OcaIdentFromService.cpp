#include "OcaIdentFromService.h"

#include "IOcp1Service.h"
#include "dataTypes/CDeviceGuid.h"
#include "dataTypes/CInvalidArgException.h"

#include <QStringList>
#include <QtDebug>

#include <memory>

namespace quorvel::RemLib::OcaLib {

namespace {
// An OCP.1 TXT record begins with "txtvers=1" and "protovers=<n>".
constexpr int StandardTxtEntries = 2;
} // namespace

bool identFromService(IOcp1Service *service, COcaDeviceIdent &ident)
{
    if (!service) {
        return false;
    }
    QString const serviceName =
        QString::fromLatin1(service->GetName().data(), int(service->GetName().size()));
    if (!serviceName.contains(QLatin1String("Quorvel"))) {
        return false;
    }
    if (serviceName.split(QLatin1Char(' ')).size() < 3) {
        return false;
    }
    std::vector<std::string> const &txt = service->GetTxtRecord();
    if (txt.size() < StandardTxtEntries + 1) {
        return false;
    }

    bool guidFound = false;
    bool remIdFound = false;
    for (std::size_t i = StandardTxtEntries; i < txt.size(); ++i) {
        QStringList const parts =
            QString::fromUtf8(txt[i].data(), int(txt[i].size())).split(QLatin1Char('='));
        if (parts.size() < 2) {
            continue;
        }
        QString const &key = parts.at(0);
        QString const &value = parts.at(1);
        if (key == QLatin1String("qv_guid")) {
            try {
                CoreLib::DataTypes::CDeviceGuid guid;
                guid = value;
                ident.m_guid = guid.value();
                guidFound = true;
            } catch (CoreLib::CInvalidArgException *raw) {
                std::unique_ptr<CoreLib::CInvalidArgException> const caught(raw);
                qWarning("Invalid GUID from device %s in %s.", qUtf8Printable(serviceName),
                         "identFromService");
            }
        } else if (key == QLatin1String("qv_remid")) {
            ident.m_remId = CoreLib::DataTypes::CRemId(value);
            remIdFound = true;
        } else if (key == QLatin1String("qv_serialnumber")) {
            ident.m_serialNumber = value;
        }
    }

    std::string const &ip = service->GetHostIpAddress();
    ident.m_ipAddress = QString::fromUtf8(ip.data(), int(ip.size()));
    ident.m_port = service->GetPort();
    ident.m_serviceName = serviceName;
    ident.m_interfaceIndex = service->GetInterfaceIndex();
    return guidFound && remIdFound;
}

} // namespace quorvel::RemLib::OcaLib
