#include "RecordingManager.h"

using namespace P7742;

RecordingManager::RecordingManager(Controller::CController *controller, QString name, QStringList *log)
    : AControllerManager(controller)
    , m_name(std::move(name))
    , m_log(log)
{
}

RecordingManager::~RecordingManager()
{
    add(QStringLiteral("deleted"));
}

void RecordingManager::add(const QString &hook)
{
    if (m_log)
        m_log->append(m_name + QLatin1Char(':') + hook);
}

int RecordingManager::onInitController()
{
    add(QStringLiteral("init"));
    return 0;
}

void RecordingManager::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode, ApplicationOnlineOperationMode newMode)
{
    add(QStringLiteral("online %1 %2").arg(int(oldMode)).arg(int(newMode)));
}

void RecordingManager::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    add(QStringLiteral("op %1 %2").arg(int(oldMode)).arg(int(newMode)));
}

void RecordingManager::onDataAboutToBeRemoved(DataType, const QVariant &, const QVariant &)
{
    add(QStringLiteral("aboutToBeRemoved"));
}

void RecordingManager::onDataAdded(DataType, const QVariant &, const QVariant &)
{
    add(QStringLiteral("added"));
}

void RecordingManager::onDataChanged(DataType, const QVariant &, quint64, const QVariant &)
{
    add(QStringLiteral("changed"));
}

void RecordingManager::onDataRemoved(DataType, const QVariant &, const QVariant &)
{
    add(QStringLiteral("removed"));
}

void RecordingManager::onMainWindowShow()
{
    add(QStringLiteral("show"));
}
