// Cost of one poll turn over many polled objects.
#include "Object/CObjectList.h"

#include <QElapsedTimer>
#include <QTextStream>

using namespace quorvel::RemLib::CanLib;

int main()
{
    for (const int count : { 100, 1000, 10000 }) {
        Object::CObjectList list;
        quorvel::Carnit::CCanTxMessage request;
        for (int i = 0; i < count; ++i) {
            const quint64 key = Object::CObjectAddress(
                CanDevice::CCanDeviceAddress(2, quint8(1 + i % 60), 1).key(), quint16(i / 60), 0);
            list.append(key);
            list.at(key)->activatePolling(&request, Object::CObject::PollCyclic, 0);
        }
        quint64 keys[5];
        const int turns = 2000;
        QElapsedTimer timer;
        timer.start();
        for (int t = 0; t < turns; ++t) {
            quint32 room = Object::CObjectList::m_noPollsPerTurn;
            list.pollNow(keys, room);
        }
        QTextStream(stdout) << count << " objects: " << timer.nsecsElapsed() / turns
                            << " ns per poll turn\n";
    }
    return 0;
}
