#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>

// One OCP.1 message as it crossed the wire, read from a recorded byte stream: a command with
// its handle, target and method, a response with its handle and status, a notification with
// its event (for a property change also the property and its value's bytes), a keep-alive.
// The parameter bytes are what follows the parameter count.
struct Ocp1WireMessage
{
    enum Kind { Command, CommandResponseRequired, Notification, Response, KeepAlive };

    Kind kind = KeepAlive;
    std::uint32_t handle = 0;
    std::uint32_t target = 0;
    std::uint16_t level = 0;
    std::uint16_t index = 0;
    std::uint8_t status = 0;
    QByteArray parameters;
    std::uint32_t emitter = 0;
    std::uint16_t eventLevel = 0;
    std::uint16_t eventIndex = 0;
    std::uint16_t propertyLevel = 0;
    std::uint16_t propertyIndex = 0;
    QByteArray value;

    // The messages of a stream of PDUs in their order; false in *whole when the stream ends
    // inside a PDU or holds something that is no PDU (the messages before are kept).
    static QList<Ocp1WireMessage> decode(QByteArray const &stream, bool *whole = nullptr);
    // The big-endian float at the offset of the bytes (0 when they are too short).
    static float floatAt(QByteArray const &bytes, int offset = 0);
};
