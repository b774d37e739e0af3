#include "ProxyScriptedRig.h"

#include "Ocp1ConnectParameters.h"

namespace {
// Zero keeps the stack's default buffer size.
Ocp1TestStack::Options rigOptions(std::uint32_t bufferSize)
{
    Ocp1TestStack::Options options;
    options.runLoop = false;
    options.createNetwork = false;
    if (bufferSize != 0) {
        options.bufferSize = bufferSize;
    }
    return options;
}
} // namespace

ProxyScriptedRig::ProxyScriptedRig()
    : ProxyScriptedRig(0)
{ }

ProxyScriptedRig::ProxyScriptedRig(std::uint32_t bufferSize)
    : stack(sink, rigOptions(bufferSize))
    , device(9100, bufferSize != 0 ? bufferSize : FakeOcaNetwork::DefaultBufferSize)
{
    attached = device.Attach();
    stack.startLoop();
    session = connect();
}

ProxyScriptedRig::~ProxyScriptedRig()
{
    stack.stopLoop();
    device.Detach();
    OcaCommandHandlerController::SetResponseTimeoutForTesting(
        OcaCommandHandlerController::DefaultResponseTimeoutMs);
}

std::uint16_t ProxyScriptedRig::connect()
{
    Ocp1ConnectParameters const parameters(OcaString("127.0.0.1"), 1, SocketNetworkProtocolIPv4,
                                           nullptr, OcaString(""), false, OcaString(""));
    return stack.controller().Connect(9100, parameters);
}

std::uint32_t ProxyScriptedRig::created() const
{
    return device.GetMessageParameterPool()->GetCreatedCount();
}

std::vector<std::string> ProxyScriptedRig::linesSince(std::size_t mark) const
{
    std::vector<std::string> lines;
    auto const entries = sink.entries();
    for (std::size_t i = mark; i < entries.size(); ++i) {
        if (entries[i].level <= IOcfLog::LevelWarning) {
            lines.push_back(entries[i].line);
        }
    }
    return lines;
}
