// OCP.1 encode and decode throughput of a realistic message mix (SetGain commands,
// property-changed notifications, GetMembersRecursive responses with 200 members), with a
// plain memcpy of the same bytes as the floor.

#include "AstrelBenchRunner.h"

#include "OcaBlockMember.h"
#include "OcaList.h"
#include "OcaPropertyChangedEventData.h"
#include "Ocp1MessageCommand.h"
#include "Ocp1MessageHeader.h"
#include "Ocp1MessageNotification.h"
#include "Ocp1MessageResponse.h"
#include "Ocp1Reader.h"
#include "Ocp1Writer.h"

#include <QElapsedTimer>

#include <cstdio>
#include <cstring>
#include <memory>
#include <tuple>
#include <vector>

namespace {
Ocp1Writer const writer;
Ocp1Reader const reader;

// One PDU holding one message, written into out.
void EncodePdu(OcaHeader::OcaMessageType type, IOcaMarshal const &message,
               std::vector<unsigned char> &out)
{
    Ocp1MessageHeader header;
    unsigned int const size = header.GetSize(writer) + message.GetSize(writer);
    header.WriteOcp1Parameters(type, 1, size);
    out.resize(size + 1);
    unsigned char *cursor = out.data();
    writer.Write(static_cast<unsigned char>(0x3B), &cursor);
    header.Marshal(&cursor, writer);
    message.Marshal(&cursor, writer);
}

struct Mix
{
    explicit Mix(OcaMessageParameters::Pool &pool)
        : gain(OcaHeader::OCA_MSG_CMD_RRQ, pool)
        , notification(pool)
        , members(pool)
        , event(10001, OcaPropertyID(4, 1), -6.5f, OCAPROPERTYCHANGETYPE_CURRENT_CHANGED)
    {
        gain.WriteParameters(1, 10001, OcaMethodID(4, 1));
        notification.WriteParameters(30000, OcaMethodID(3, 1));
        members.WriteParameters(2, OCASTATUS_OK);
        unsigned short const classFields[] = { 1, 1, 1, 1, 5 };
        OcaClassIdentification const blockClass(OcaClassID(5, classFields), 2);
        for (unsigned int i = 0; i < 200; ++i) {
            memberList.Add(OcaBlockMember(OcaObjectIdentification(10000 + i, blockClass), 100));
        }
    }

    // Marshals the values into the messages and builds the three PDUs; returns their size.
    std::size_t Encode(std::vector<unsigned char> (&pdus)[3])
    {
        gain.GetParameters()->WriteParameters(std::make_tuple(-6.5f), writer);
        notification.WriteParameters(30000, OcaMethodID(3, 1), OcaBlob(), event, writer);
        members.GetParameters()->WriteParameters(std::tie(memberList), writer);
        EncodePdu(OcaHeader::OCA_MSG_CMD_RRQ, gain, pdus[0]);
        EncodePdu(OcaHeader::OCA_MSG_NTF, notification, pdus[1]);
        EncodePdu(OcaHeader::OCA_MSG_RSP, members, pdus[2]);
        return pdus[0].size() + pdus[1].size() + pdus[2].size();
    }

    Ocp1MessageCommand gain;
    Ocp1MessageNotification notification;
    Ocp1MessageResponse members;
    OcaPropertyChangedEventData<float> event;
    OcaList<OcaBlockMember> memberList;
};

// Reads a PDU into the matching message and its typed parameters.
bool DecodePdu(std::vector<unsigned char> const &pdu, Mix &into)
{
    unsigned int left = static_cast<unsigned int>(pdu.size() - 1);
    unsigned char const *cursor = pdu.data() + 1;
    Ocp1MessageHeader header;
    if (!header.Unmarshal(left, &cursor, reader)) {
        return false;
    }
    switch (header.GetMessageType()) {
    case OcaHeader::OCA_MSG_CMD_RRQ: {
        float gain = 0;
        auto values = std::tie(gain);
        return into.gain.Unmarshal(left, &cursor, reader) &&
            into.gain.GetParameters()->ReadParameters(values, reader, false);
    }
    case OcaHeader::OCA_MSG_NTF: {
        OcaBlob context;
        OcaPropertyChangedEventData<float> event;
        auto values = std::tie(context, event);
        return into.notification.Unmarshal(left, &cursor, reader) &&
            into.notification.GetParameters()->ReadParameters(values, reader, false);
    }
    default: {
        OcaList<OcaBlockMember> members;
        auto values = std::tie(members);
        return into.members.Unmarshal(left, &cursor, reader) &&
            into.members.GetParameters()->ReadParameters(values, reader, false);
    }
    }
}

void Report(char const *what, long messages, std::size_t bytes, qint64 ns)
{
    double const seconds = static_cast<double>(ns) / 1e9;
    std::printf("  %-30s %14.0f msg/s %10.1f MB/s\n", what, messages / seconds,
                static_cast<double>(bytes) / seconds / 1e6);
}

void Run()
{
    OcaMessageParameters::Pool pool(0, 6144);
    pool.Initialize();
    {
        Mix source(pool);
        Mix target(pool);
        std::vector<unsigned char> pdus[3];
        std::size_t const mixBytes = source.Encode(pdus);
        long const rounds = 20000;

        QElapsedTimer timer;
        timer.start();
        for (long i = 0; i < rounds; ++i) {
            source.Encode(pdus);
        }
        Report("encode", rounds * 3, mixBytes * rounds, timer.nsecsElapsed());

        bool ok = true;
        timer.restart();
        for (long i = 0; i < rounds && ok; ++i) {
            ok = DecodePdu(pdus[0], target) && DecodePdu(pdus[1], target) &&
                DecodePdu(pdus[2], target);
        }
        Report(ok ? "decode" : "decode FAILED", rounds * 3, mixBytes * rounds,
               timer.nsecsElapsed());

        std::vector<unsigned char> copy(mixBytes);
        timer.restart();
        for (long i = 0; i < rounds; ++i) {
            std::size_t offset = 0;
            for (auto const &pdu : pdus) {
                std::memcpy(copy.data() + offset, pdu.data(), pdu.size());
                offset += pdu.size();
            }
            asm volatile("" : : "r"(copy.data()) : "memory");
        }
        Report("memcpy floor", rounds * 3, mixBytes * rounds, timer.nsecsElapsed());
    }
    pool.Terminate();
}

int const registered = AstrelBenchRunner::addReport("OCP.1 message mix (3 PDUs per round)", Run);
} // namespace
