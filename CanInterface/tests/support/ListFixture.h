#pragma once

#include "CCanInterfaceEx.h"
#include "CCanInterfaceList.h"
#include "FakeCanInterface.h"
#include "TestSettings.h"
#include "VirtualCanBus.h"
#include "VirtualClock.h"

#include <QMap>

#include <memory>

namespace quorvel::Carnit::Test {

// An interface list on a virtual clock with fake interfaces filed by channel.
struct ListFixture
{
    TestSettings settings;
    Testing::VirtualClock clock;
    CCanInterfaceList list{true};
    QMap<quint32, std::shared_ptr<FakeState>> states;

    ListFixture() { Testing::VirtualCanBus::resetAll(); }

    // Adds a fake interface; the add result.
    int add(quint32 channel, const QString &name)
    {
        auto state = std::make_shared<FakeState>();
        FakeCanInterface ifc(name, state);
        CCanInterfaceEx wrapper(&ifc);
        if (channel != 0)
            wrapper.setChannel(IfcChannel(channel));
        const int result = list.add(wrapper);
        if (result == 0)
            states.insert(channel, state);
        return result;
    }
    FakeState &state(quint32 channel) { return *states.value(channel); }
};

inline CCanTxMessage txFrame(quint16 canId, quint8 admin, quint32 id = 0)
{
    CCanTxMessage m(0, MsgPriorityNormal, MsgQueueBehind, canId, id, false);
    m.canId = canId;
    m.setData(0, 1, &admin);
    return m;
}

} // namespace quorvel::Carnit::Test
