#include "Controller/CRestartCountTimer.h"

namespace P7742::Controller::ProjectFileWatcher {

CRestartCountTimer::CRestartCountTimer(QObject *parent)
    : QTimer(parent)
{
}

void CRestartCountTimer::start()
{
    QTimer::start();
    ++m_restartCount;
}

void CRestartCountTimer::start(int msec)
{
    QTimer::start(msec);
    ++m_restartCount;
}

} // namespace P7742::Controller::ProjectFileWatcher
