// The two box variants: framer lists, parser rows, error numbers and limits.
#include "CBoxVariant.h"

#include "CBoxProtocol.h"

#include <algorithm>
#include <iterator>

namespace quorvel::Carnit {

namespace {

const quint8 ethCommands[] = {Rm::Rx11BitMsg, Rm::Tx11BitAlt, Rm::DeviceId, Rm::FirmwareVersion,
                              Rm::MacAddress, Rm::Busload, Rm::CanBaudRateSet, Rm::CommandX,
                              Rm::TimestampSet, Rm::BusloadInterval, Rm::InitCan};
const quint8 usbCommands[] = {Rm::Rx11BitMsg, Rm::Tx11BitAlt, Rm::DeviceId, Rm::FirmwareVersion,
                              Rm::ErrorStatus, Rm::ChannelIdSet, Rm::CanBaudRate,
                              Rm::CanBaudRateSet, Rm::CommandX, Rm::ActivePassive,
                              Rm::ActivePassiveSet, Rm::FeedbackOutput, Rm::FeedbackOutputSet,
                              Rm::TimestampSet, Rm::InitCan};

} // namespace

bool CBoxVariant::accepts(quint8 command) const
{
    return std::find(acceptedCommands, acceptedCommands + acceptedCount, command)
        != acceptedCommands + acceptedCount;
}

// The parser rows live in these friends of the protocol; commands without a row are ignored.
using P = CBoxProtocol;

const CBoxVariant &CBoxVariant::ethernet()
{
    static const ParserRow ethRows[] = {
        {Rm::Rx11BitMsg, Rm::Rx11BitMsg, &P::parseCanFrame},
        {Rm::Rx11BitTimeMsg, Rm::Rx11BitTimeMsg, &P::parseCanTimeFrame},
        {Rm::DeviceId, Rm::DeviceId, &P::parseEthDeviceIdText},
        {Rm::FirmwareVersion, Rm::FirmwareVersion, &P::parseEthFirmwareVersion},
        {Rm::ErrorStatus, Rm::ErrorStatusAlt, &P::parseErrorStatus},
        {Rm::MacAddress, Rm::MacAddress, &P::parseMacAddress},
        {Rm::Busload, Rm::Busload, &P::parseBusload},
        {Rm::BusloadInterval, Rm::BusloadInterval, &P::parseBusloadInterval},
    };
    static const CBoxVariant v{"Ethernet", 38, 38, -1, 2, 5, false, 107, true,
                               ethCommands, int(std::size(ethCommands)),
                               ethRows, int(std::size(ethRows))};
    return v;
}

const CBoxVariant &CBoxVariant::usb()
{
    static const ParserRow usbRows[] = {
        {Rm::Rx11BitMsg, Rm::Rx11BitMsg, &P::parseCanFrame},
        {Rm::Rx11BitTimeMsg, Rm::Rx11BitTimeMsg, &P::parseCanTimeFrame},
        {Rm::DeviceId, Rm::DeviceId, &P::parseUsbDeviceId},
        {Rm::FirmwareVersion, Rm::FirmwareVersion, &P::parseUsbFirmwareVersion},
        {Rm::ErrorStatus, Rm::ErrorStatusAlt, &P::parseErrorStatus},
        {Rm::ChannelId, Rm::ChannelIdSet, &P::parseUsbChannelId},
        {Rm::CanBaudRate, Rm::CanBaudRateSet, &P::parseUsbBaudRate},
        {Rm::ActivePassive, Rm::ActivePassiveSet, &P::parseUsbActivePassive},
        {Rm::FeedbackOutput, Rm::FeedbackOutputSet, &P::parseUsbFeedback},
        {Rm::Timestamp, Rm::TimestampSet, &P::parseUsbTimestamp},
    };
    static const CBoxVariant v{"USB", 78, 63, 2, 3, 10, true, 104, false,
                               usbCommands, int(std::size(usbCommands)),
                               usbRows, int(std::size(usbRows))};
    return v;
}

} // namespace quorvel::Carnit
