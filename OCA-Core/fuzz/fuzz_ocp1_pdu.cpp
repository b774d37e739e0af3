// Feeds arbitrary bytes to the OCP.1 decoders: a PDU (header and its messages, with the
// notification parameters read back as event data), and value types chosen by the first byte.

#include "OcaBitstring.h"
#include "OcaBlockMember.h"
#include "OcaLibVol.h"
#include "OcaLibVolData_ParamSet.h"
#include "OcaLibVolData_Patch.h"
#include "OcaList2D.h"
#include "OcaManagerDescriptor.h"
#include "OcaMap.h"
#include "OcaNetworkDanteMediaPortID.h"
#include "OcaNetworkMediaConnection.h"
#include "OcaPropertyChangedEventData.h"
#include "OcaProtoSignalPath.h"
#include "OcaSignalPath.h"
#include "OcaTransferFunction.h"
#include "Ocp1MessageCommand.h"
#include "Ocp1MessageHeader.h"
#include "Ocp1MessageKeepAlive.h"
#include "Ocp1MessageNotification.h"
#include "Ocp1MessageResponse.h"
#include "Ocp1Reader.h"
#include "Ocp1Writer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {
Ocp1Reader const reader;
Ocp1Writer const writer;

// A successful read must marshal back to exactly the bytes it consumed.
void CheckEcho(IOcaMarshal const &value, unsigned int consumed)
{
    if (value.GetSize(writer) != consumed) {
        return; // values with repaired or normalised content (bool bytes, repeated map keys)
    }
    std::vector<unsigned char> out(consumed + 1);
    unsigned char *cursor = out.data();
    value.Marshal(&cursor, writer);
    if (static_cast<unsigned int>(cursor - out.data()) != consumed) {
        std::abort();
    }
}

template<typename T> void ReadValue(unsigned char const *data, unsigned int size)
{
    T value;
    unsigned int left = size;
    unsigned char const *cursor = data;
    if (value.Unmarshal(left, &cursor, reader)) {
        if (left > size || cursor != data + (size - left)) {
            std::abort();
        }
        CheckEcho(value, size - left);
        (void)ValueToString(value);
    } else if (left != size || cursor != data) {
        std::abort(); // a failed read consumes nothing
    }
}

void ReadValues(unsigned char selector, unsigned char const *data, unsigned int size)
{
    switch (selector % 14) {
    case 0:
        ReadValue<OcaString>(data, size);
        break;
    case 1:
        ReadValue<OcaBitstring>(data, size);
        break;
    case 2:
        ReadValue<OcaList<OcaString>>(data, size);
        break;
    case 3:
        ReadValue<OcaList2D<unsigned int>>(data, size);
        break;
    case 4:
        ReadValue<OcaMap<unsigned short, OcaSignalPath>>(data, size);
        break;
    case 5:
        ReadValue<OcaTransferFunction>(data, size);
        break;
    case 6:
        ReadValue<OcaNetworkMediaConnection>(data, size);
        break;
    case 7:
        ReadValue<OcaNetworkDanteMediaPortID>(data, size);
        break;
    case 8:
        ReadValue<OcaLibVol<OcaLibVolData_Patch>>(data, size);
        break;
    case 9:
        ReadValue<OcaLibVol<OcaLibVolData_ParamSet>>(data, size);
        break;
    case 10:
        ReadValue<OcaProtoSignalPath>(data, size);
        break;
    case 11:
        ReadValue<OcaPropertyChangedEventData<OcaList<float>>>(data, size);
        break;
    case 12:
        ReadValue<OcaManagerDescriptor>(data, size);
        break;
    default:
        ReadValue<OcaList<OcaBlockMember>>(data, size);
        break;
    }
}

// The receiving side of a PDU: header, then its messages one after another.
void ReadPdu(unsigned char const *data, unsigned int size, OcaMessageParameters::Pool &pool)
{
    unsigned int left = size;
    unsigned char const *cursor = data;
    Ocp1MessageHeader header;
    if (!header.Unmarshal(left, &cursor, reader)) {
        return;
    }
    std::unique_ptr<OcaMessageGeneral> message;
    switch (header.GetMessageType()) {
    case OcaHeader::OCA_MSG_CMD:
    case OcaHeader::OCA_MSG_CMD_RRQ:
        message.reset(new Ocp1MessageCommand(header.GetMessageType(), pool));
        break;
    case OcaHeader::OCA_MSG_NTF:
        message.reset(new Ocp1MessageNotification(pool));
        break;
    case OcaHeader::OCA_MSG_RSP:
        message.reset(new Ocp1MessageResponse(pool));
        break;
    default:
        message.reset(new Ocp1MessageKeepAlive());
        break;
    }
    for (unsigned short i = 0; i < header.GetMessageCount(); ++i) {
        unsigned int const before = left;
        if (!message->Unmarshal(left, &cursor, reader)) {
            break;
        }
        if (left > before) {
            std::abort();
        }
        auto *notification = dynamic_cast<OcaMessageNotification *>(message.get());
        if (notification) {
            OcaBlob context;
            OcaPropertyChangedEventData<OcaString> event;
            auto values = std::tie(context, event);
            notification->GetParameters()->ReadParameters(values, reader, false);
        }
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const *data, std::size_t size)
{
    static OcaMessageParameters::Pool *pool = [] {
        auto *made = new OcaMessageParameters::Pool(0, 6144);
        made->Initialize();
        return made;
    }();
    if (size < 1 || size > 1 << 16) {
        return 0;
    }
    unsigned int const rest = static_cast<unsigned int>(size - 1);
    if (data[0] == 0x3B) {
        ReadPdu(data + 1, rest, *pool);
    } else {
        ReadValues(data[0], data + 1, rest);
    }
    return 0;
}
