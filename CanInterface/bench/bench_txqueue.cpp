// Transmit queue: push, replace and pop per second with 100, 1,000 and 10,000 keys, beside
// a std::deque of the same frames in the same run. Time per operation should stay flat.
#include "CCanTxQueue.h"

#include <QElapsedTimer>

#include <cstdio>
#include <deque>
#include <vector>

using namespace quorvel::Carnit;

namespace {

struct Result
{
    double pushNs, replaceNs, popNs;
};

std::vector<CCanTxMessage> frames(int keys, MsgReplacement replacement)
{
    std::vector<CCanTxMessage> out;
    out.reserve(std::size_t(keys));
    for (int k = 0; k < keys; ++k) {
        CCanTxMessage m(0, k % 4 == 0 ? MsgPriorityUrgent : MsgPriorityNormal, replacement,
                        quint64(k) * 2654435761u, 0, false);
        m.canId = quint16(0x100 + (k & 0x3F));
        const quint8 bytes[8] = {quint8(k), 1, 2, 3, 4, 5, 6, 7};
        m.setData(0, 8, bytes);
        out.push_back(m);
    }
    return out;
}

template<typename Push, typename Pop>
Result run(int keys, int rounds, Push push, Pop pop)
{
    const auto fresh = frames(keys, MsgQueueBehind);
    const auto replacing = frames(keys, MsgReplace);
    qint64 pushNs = 0, replaceNs = 0, popNs = 0;
    QElapsedTimer t;
    for (int r = 0; r < rounds; ++r) {
        t.start();
        for (const auto &m : fresh)
            push(m);
        pushNs += t.nsecsElapsed();
        t.start();
        for (const auto &m : replacing)
            push(m);
        replaceNs += t.nsecsElapsed();
        t.start();
        while (pop()) { }
        popNs += t.nsecsElapsed();
    }
    const double ops = double(keys) * rounds;
    return {pushNs / ops, replaceNs / ops, popNs / ops};
}

} // namespace

int main()
{
    std::printf("%-8s %-10s %12s %12s %12s %14s\n", "keys", "container", "push ns/op",
                "replace ns/op", "pop ns/op", "push+pop /s");
    for (int keys : {100, 1000, 10000}) {
        const int rounds = 2000000 / keys;
        CCanTxQueue queue;
        const Result q = run(keys, rounds, [&](const CCanTxMessage &m) { queue.push(m); },
                             [&] { return queue.pop() == 1; });
        std::deque<CCanTxMessage> deque;
        const Result d = run(keys, rounds, [&](const CCanTxMessage &m) { deque.push_back(m); },
                             [&] {
                                 if (deque.empty())
                                     return false;
                                 deque.pop_front();
                                 return true;
                             });
        for (const auto &row : {std::make_pair("queue", q), std::make_pair("deque", d)}) {
            const Result &r = row.second;
            std::printf("%-8d %-10s %12.1f %12.1f %12.1f %14.0f\n", keys, row.first, r.pushNs,
                        r.replaceNs, r.popNs, 1e9 / (r.pushNs + r.popNs));
        }
    }
    std::printf("(deque: plain push_back/pop_front of the same frames; its 'replace' column "
                "queues a second copy, it cannot replace)\n");
    return 0;
}
