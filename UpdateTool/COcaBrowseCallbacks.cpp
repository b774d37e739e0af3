#include "COcaBrowseCallbacks.h"

#include "CApplication.h"
#include "COcaCtrl.h"
#include "COcaDeviceServiceDescriptor.h"

#include "IOcp1Service.h"

#include <QStringList>

namespace quorvel::TovanUpdate {

namespace {

QString latin1(const std::string &text)
{
    return QString::fromLatin1(text.data(), int(text.size()));
}

void reply(bool secure, bool added, IOcp1Service *service)
{
    if (service == nullptr) {
        return;
    }
    COcaDeviceServiceDescriptor descriptor;
    descriptor.name = latin1(service->GetName());
    descriptor.ipAddress = latin1(service->GetHostIpAddress());
    descriptor.port = service->GetPort();
    descriptor.hostName = latin1(service->GetHostName());
    descriptor.domain = latin1(service->GetDomainName());
    descriptor.interfaceIndex = qint32(service->GetInterfaceIndex());
    descriptor.secure = secure;
    if (!secure) {
        QStringList entries;
        for (const std::string &entry : service->GetTxtRecord()) {
            entries.append(latin1(entry));
        }
        descriptor.appendTxtEntries(entries);
    }
    auto *app = qobject_cast<CApplication *>(QCoreApplication::instance());
    if (app == nullptr) {
        return;
    }
    if (added) {
        app->queueAddService(descriptor);
    } else {
        app->queueRemoveService(descriptor);
    }
}

} // namespace

void COcaInsecureBrowseCallback::OnServiceBrowseReply(ZeroConfStatusCode, bool added,
                                                      IOcp1Service *service)
{
    reply(false, added, service);
}

void COcaInsecureBrowseCallback::OnServiceBrowseStopped(ZeroConfStatusCode)
{
    if (QCoreApplication *app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(app, &COcaCtrl::displayBrowseFailed, Qt::QueuedConnection);
    }
}

void COcaSecureBrowseCallback::OnServiceBrowseReply(ZeroConfStatusCode, bool added,
                                                    IOcp1Service *service)
{
    reply(true, added, service);
}

} // namespace quorvel::TovanUpdate
