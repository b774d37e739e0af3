#pragma once

#include "OcaRootProxy.h"
#include "Ocp1ConnectParameters.h"
#include "Ocp1Wait.h"
#include "ProxyCallForms.h"
#include "ProxyScriptedRig.h"

#include <QtTest>

#include <algorithm>
#include <functional>
#include <tuple>

// One method of a proxy: its blocking, Begin and End forms with sample inputs and default
// outputs, for rows of a method table.
using ProxyCall = ProxyCallForms;

// A scripted rig whose network lends from a bounded pool of 4 buffers.
struct BoundedProxyRig : ProxyScriptedRig
{
    BoundedProxyRig()
    {
        stack.stopLoop();
        device.Detach();
        device.Teardown();
        attached = device.Attach(4);
        stack.startLoop();
        const Ocp1ConnectParameters parameters(OcaString("127.0.0.1"), 1, SocketNetworkProtocolIPv4,
                                               nullptr, OcaString(""), false, OcaString(""));
        session = stack.controller().Connect(9100, parameters);
    }
    OcaMessageParameters::Pool &pool() { return *device.GetMessageParameterPool(); }
    // True when a buffer waiting in the pool holds the bytes anywhere.
    bool poolHolds(unsigned char const *bytes, std::size_t size)
    {
        std::vector<OcaMessageParameters *> taken;
        bool found = false;
        while (pool().GetObjectCount() > 0) {
            OcaMessageParameters *buffer = pool().RetrieveObject();
            taken.push_back(buffer);
            unsigned char const *data = buffer->GetBuffer();
            unsigned char const *end = data + buffer->GetStorageSize();
            found = found || std::search(data, end, bytes, bytes + size) != end;
        }
        for (auto *buffer : taken) {
            pool().ReturnObject(buffer);
        }
        return found;
    }
};

// The blocking form, then Begin and End, against a scripted device that answers 3 (Locked,
// an answer no form reads): both commands reach (ono, level, index) with the parameter count
// and bytes given, each waiting for its response. Checks with QtTest's macros.
inline void ProxyCheckMethodRow(ProxyCall const &call, std::uint32_t ono, int level, int index,
                                int count, std::vector<unsigned char> const &bytes)
{
    ProxyScriptedRig rig;
    QVERIFY(rig.attached);
    ScriptedOcaDevice::Reply reply;
    reply.status = OCASTATUS_LOCKED;
    rig.device.Script(
        ono, OcaMethodID(static_cast<std::uint16_t>(level), static_cast<std::uint16_t>(index)),
        reply);
    QCOMPARE(call.sync(rig.session), OCASTATUS_LOCKED);
    ProxyCallbackCounter callback;
    std::uint32_t handle = 0;
    QVERIFY(call.begin(rig.session, handle, callback));
    QVERIFY(handle != 0);
    QVERIFY(Ocp1WaitFor([&] { return callback.calls.load() == 1; }));
    QCOMPARE(call.end(rig.session, handle), OCASTATUS_LOCKED);

    const auto commands = rig.device.Commands();
    QCOMPARE(commands.size(), std::size_t(2));
    for (auto const &command : commands) {
        QCOMPARE(command.targetONo, ono);
        QCOMPARE(int(command.level), level);
        QCOMPARE(int(command.index), index);
        QCOMPARE(int(command.count), count);
        QCOMPARE(command.bytes, bytes);
        QVERIFY(command.responseRequired);
    }
    QCOMPARE(commands[1].handle, handle);
}
