#pragma once

// ControllerDouble: the real controller on the fixture's working project, with the answers a
// GUI test finds hard to provoke made scriptable: reads that fail, the project password's
// protection, views blocked by the mode, refused mode changes and the interfaces' state. It
// records every record write ("setRecord <type> <id> 0x<members>") and passes it on.

#include "ControllerFixture.h"

#include <QSet>

#include <functional>
#include <optional>

class ControllerDouble : public RecordingController
{
    Q_OBJECT

public:
    ControllerDouble(Setup setup, QStringList *log);

    // Reads of records of the type fail: of the unique id given, or of every id.
    void failReads(P7742::DataModel::ARecord::RecordType type, const QString &uniqueId = QString());
    void clearFailingReads() { m_failingReads.clear(); }

    // The record writes, in order.
    QStringList writes;
    // Record reads asked for (failed ones included).
    mutable int reads = 0;
    // Sees each record before it is read (its valid members are the ones asked for).
    std::function<void(const P7742::DataModel::ARecord &record)> onRead;
    // Answers a read in place of the project when it returns a value (after onRead and the
    // failing reads).
    std::function<std::optional<bool>(P7742::DataModel::ARecord &record)> answerRead;
    // Told each service-function request as "serviceFunctionRequest <group> <id>,<id>..."
    // before it is passed on.
    std::function<void(const QString &line)> onRequest;
    // Sees each record before it is written.
    std::function<void(const P7742::DataModel::ARecord &record)> onWrite;
    // Answers isPasswordProtectionActive when set (arguments: ask, view id).
    std::function<bool(bool ask, const QVariant &viewId)> passwordProtection;
    // Answers isViewBlockedByApplicationOperationMode when set: blocked exactly the ids in
    // blockedViews.
    std::optional<QSet<quint64>> blockedViews;
    // Operation-mode requests are refused (and recorded as "refused <mode>" in log).
    bool refuseModeChanges = false;
    // Answers checkForValidInterface when set.
    std::optional<int> validInterface;
    // Answer firmwareUpdatePossible and deviceFirmwareUpdate when set; each call is told to
    // onRequest as "<function> <group> <device ids>|<firmware ids>" first.
    std::optional<bool> updatePossible;
    std::optional<bool> updateStarts;

    bool getRecord(P7742::DataModel::ARecord *record, void *context = nullptr) const override;
    // Through getRecord, so that its counts, hooks and refusals hold for device GUIDs too.
    bool deviceGuid(quint16 deviceId, quorvel::CoreLib::DataTypes::CDeviceGuid *guid) const override;
    bool deviceEnabled(quint16 deviceId) const override;
    // And a channel's speaker setup, for the same reason.
    ChannelSpeaker channelSpeaker(quint16 deviceId, int channel) const override;
    quint64 setRecord(const QVariant &id, const P7742::DataModel::ARecord *record, bool *modified = nullptr,
                      void *context = nullptr, bool notify = true) override;
    bool isPasswordProtectionActive(bool ask, const QVariant &viewId) override;
    bool isViewBlockedByApplicationOperationMode(quint64 viewId) const override;
    int checkForValidInterface() override;
    void serviceFunctionRequest(P7742::Controller::DataGroup group, const QStringList &ids) override;
    bool firmwareUpdatePossible(P7742::Controller::DataGroup group, const QStringList &deviceIds,
                                const QStringList &firmwareIds) override;
    bool deviceFirmwareUpdate(P7742::Controller::DataGroup group, const QStringList &deviceIds,
                              const QStringList &firmwareIds) override;
    void onRequestAppOpModeChange(P7742::ApplicationOperationMode newMode) override;

private:
    QSet<QString> m_failingReads; // "<type>" or "<type>:<id>"
    QStringList *m_log;
};
