#pragma once

// A controller manager for the controller's tests: every hook appends "<name>:<hook>" (with
// the mode values for the mode hooks) to a log that the test owns.

#include "Controller/AControllerManager.h"

#include <QStringList>

class RecordingManager : public P7742::Controller::AControllerManager
{
    Q_OBJECT

public:
    RecordingManager(P7742::Controller::CController *controller, QString name, QStringList *log);
    ~RecordingManager() override;

    int onInitController() override;
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType dataType, const QVariant &id, const QVariant &v) override;
    void onDataAdded(P7742::DataType dataType, const QVariant &id, const QVariant &v) override;
    void onDataChanged(P7742::DataType dataType, const QVariant &id, quint64 changes, const QVariant &v) override;
    void onDataRemoved(P7742::DataType dataType, const QVariant &id, const QVariant &v) override;
    void onMainWindowShow() override;

private:
    void add(const QString &hook);

    QString m_name;
    QStringList *m_log;
};
