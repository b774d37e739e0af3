// Feeds arbitrary bytes to the identity step of the OCP.1 browse: a resolved DNS-SD service of
// that name and TXT record, handed to the browse callback, which reads it into a device
// identity and reports the device found or lost. Input: one byte of options (bit 0: the
// service was lost, not found; bit 1: the secure service type), the service name up to the
// first NUL byte, then the TXT record as it comes off the wire (length-prefixed strings, split
// by the browser's own splitter). A device reported carries the service's name, host address,
// port and the callback's secure flag.
#include "COcaBrowseCallbacks.h"
#include "IOcp1Service.h"
#include "LinuxDnssdText.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace quorvel::RemLib::OcaLib;

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) { }

// A service as the browser hands it on once resolved.
class ResolvedService : public IOcp1Service
{
public:
    ZeroConfStatusCode Register(std::uint32_t, const std::string &, const std::string &,
                                std::uint16_t, const std::vector<std::string> &,
                                const std::string &, IOcp1ServiceRegisterReply *) override
    {
        return ZeroConfStatusSuccess;
    }
    const std::string &GetName() const override { return name; }
    const std::string &GetRegistrationType() const override { return type; }
    std::string GetFullName() const override { return name + '.' + type + '.' + domain; }
    const std::string &GetHostName() const override { return host; }
    const std::string &GetHostIpAddress() const override { return ip; }
    std::uint16_t GetPort() const override { return port; }
    const std::vector<std::string> &GetTxtRecord() const override { return txt; }
    const std::string &GetDomainName() const override { return domain; }
    std::uint32_t GetInterfaceIndex() const override { return 2; }
    void Dispose() override { }
    void SetBrowsedParameters(std::uint32_t, const std::string &, const std::string &,
                              const std::string &) override
    { }
    bool SetParameters(const std::string &, const std::string &, std::uint16_t,
                       const std::vector<std::string> &) override
    {
        return true;
    }
    void SetIPAddress(const std::string &address) override { ip = address; }

    std::string name;
    std::string type = "_oca._tcp";
    std::string host = "amp.local";
    std::string ip = "192.0.2.7";
    std::string domain = "local";
    std::uint16_t port = 65032;
    std::vector<std::string> txt;
};

template<class Callback>
void browse(const ResolvedService &service, bool added, bool secure)
{
    Callback callback;
    int reported = 0;
    const auto check = [&](const COcaDeviceIdent &ident, uint) {
        ++reported;
        if (ident.m_serviceName.toLatin1() != QByteArray::fromStdString(service.name)
            || ident.m_ipAddress != QLatin1String("192.0.2.7") || ident.m_port != service.port
            || ident.m_secure != secure)
            std::abort();
    };
    QObject::connect(&callback, added ? &Callback::deviceFound : &Callback::deviceLost, check);
    callback.OnServiceBrowseReply(ZeroConfStatusSuccess, added, const_cast<ResolvedService *>(&service));
    if (reported > 1)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const bool added = (data[0] & 1) == 0;
    const bool secure = (data[0] & 2) != 0;
    const uint8_t *const end = data + size;
    const uint8_t *const nameEnd = std::find(data + 1, end, uint8_t(0));
    ResolvedService service;
    service.name.assign(reinterpret_cast<const char *>(data + 1), size_t(nameEnd - data - 1));
    if (nameEnd != end) {
        // An exactly sized copy, so that a read past the record's end is seen.
        const std::vector<std::uint8_t> record(nameEnd + 1, end);
        service.txt = LinuxDnssdText::SplitTxtRecord(record.empty() ? nullptr : record.data(),
                                                     record.size());
    }
    if (secure)
        browse<COcaSecureBrowseCallback>(service, added, true);
    else
        browse<COcaInsecureBrowseCallback>(service, added, false);
    return 0;
}
