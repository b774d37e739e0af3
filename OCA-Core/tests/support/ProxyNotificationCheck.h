#pragma once

#include "ProxyNotificationBuilder.h"
#include "RecordingLogSink.h"
#include "RecordingProxyHandlers.h"

#include <QtTest>

#include <string>
#include <vector>

// Delivers a notification (count and bytes) to a recording handler through Execute 3.1 and
// checks what came of it. With a hook: exactly that hook ran once, with the session, the
// context, the emitter, the value in wire form and the change type, and nothing was logged as
// invalid. Without: no hook ran and one "Invalid event data (status = 6)" warning was logged.
inline void ProxyCheckNotification(OcaEventHandler &handler, RecordingLogSink const &sink,
                                   std::uint16_t sessionID, unsigned char count,
                                   std::vector<unsigned char> const &bytes, QString const &hook,
                                   std::vector<unsigned char> const &context,
                                   std::uint32_t emitterONo,
                                   std::vector<unsigned char> const &value, int changeType)
{
    const std::size_t before = sink.entries().size();
    QCOMPARE(ProxyNotificationBuilder::Deliver(handler, sessionID, count, bytes), OCASTATUS_OK);
    const auto records = dynamic_cast<ProxyHookLog &>(handler).Records();
    std::vector<std::string> invalid;
    const auto entries = sink.entries();
    for (std::size_t i = before; i < entries.size(); ++i) {
        if (entries[i].line.find("Invalid event data") != std::string::npos) {
            invalid.push_back(entries[i].line);
        }
    }
    if (hook.isEmpty()) {
        QVERIFY(records.empty());
        QCOMPARE(invalid.size(), std::size_t(1));
        QVERIFY2(invalid[0].find("(status = 6)") != std::string::npos, invalid[0].c_str());
        return;
    }
    QVERIFY2(invalid.empty(), invalid.empty() ? "" : invalid[0].c_str());
    QCOMPARE(records.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(records[0].hook), hook);
    QCOMPARE(records[0].sessionID, sessionID);
    QCOMPARE(records[0].context, context);
    QCOMPARE(records[0].emitterONo, emitterONo);
    QCOMPARE(records[0].value, value);
    QCOMPARE(records[0].changeType, changeType);
}
