#pragma once

#include "BoxProtocolTypes.h"

namespace quorvel::Carnit {

class CBoxProtocol;

// What sets the two interface boxes apart in the box protocol. The protocol class is one
// implementation; an interface picks its box by handing it one of the two variants below.
//
// USB box (serial link) points: its framer error is 104, its ring-full error 3, its error
// bits raise 10..16 (only while error reporting is on), the 64th data byte aborts a frame
// with error 2, it answers 0x40 with a device id number, checks its setting replies
// (0x51, 0x57, 0x5B, 0x61, 0xA1) and has only the counted bus load. Its start sequence is
// CBoxProtocol::initUsb, its closing command CBoxProtocol::setChannelId(false).
struct CBoxVariant
{
    using Handler = void (CBoxProtocol::*)();
    // One parser row: commands lo..hi go to handler.
    struct ParserRow
    {
        quint8 lo;
        quint8 hi;
        Handler handler;
    };

    const char *name;
    int dataCapacity;           // data bytes the message buffer holds (38 or 78)
    int maxDataBytes;           // a data byte arriving at this index aborts the frame
    int overlongError;          // interface error for it; -1: dropped with a warning
    int ringFullError;          // interface error when the ring fills
    int errorBitsBase;          // interface error of box error bit 0x01
    bool gatedErrorReports;     // error bits raised only while error reporting is on
    int framerError;            // result code when the framer refuses
    bool boxMeasuredBusload;    // 0xA4 / 0x47 bus-load measurement by the box
    const quint8 *acceptedCommands; // framer's list
    int acceptedCount;
    const ParserRow *rows;
    int rowCount;

    bool accepts(quint8 command) const;

    static const CBoxVariant &ethernet();
    static const CBoxVariant &usb();
};

} // namespace quorvel::Carnit
