// Feeds arbitrary notification parameters through Execute 3.1 of the handlers of the security,
// power, media clock, network and library managers, the observer, power supply and ramper, and
// the filter, signal generator, dynamics, matrix, block and media port workers: the first byte
// picks the handler, the rest is the parameter list (count byte, then the parameters).

#include "OcaMessageParameters.h"
#include "Ocp1Reader.h"
#include "Ocp1Writer.h"
#include "RecordingMoreProxyHandlers.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace {
Ocp1Reader const reader;
Ocp1Writer const writer;

using Make = std::function<std::unique_ptr<OcaEventHandler>(std::uint32_t)>;
std::vector<Make> const &factories()
{
    static std::vector<Make> const all = [] {
        std::vector<Make> makes;
        for (auto const &entry : RecordingMoreProxyHandlers()) {
            makes.push_back(entry.second);
        }
        return makes;
    }();
    return all;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const *data, std::size_t size)
{
    if (size < 2 || size > 0xFFFF) {
        return 0;
    }
    std::unique_ptr<OcaEventHandler> handler = factories()[data[0] % factories().size()](9500);
    // A buffer exactly as large as the message: ASan sees any read past it.
    OcaMessageParameters parameters(static_cast<unsigned int>(size - 1));
    unsigned int left = static_cast<unsigned int>(size - 1);
    unsigned char const *cursor = data + 1;
    if (!parameters.Unmarshal(left, &cursor, reader)) {
        return 0;
    }
    handler->Execute(reader, writer, 7, OcaEventHandler::GetOnEventMethodID(), parameters, nullptr);
    return 0;
}
