#pragma once

// HeldSettingsSync: a settings writer's sync held for a second or until released, that tells
// when it has begun.

#include "ISettingsFileSync.h"

#include <QMutex>
#include <QWaitCondition>

class HeldSettingsSync : public P7742::Controller::ISettingsFileSync
{
public:
    bool sync(QSettings &copy) override;
    // True once count syncs have begun; false after ms.
    bool waitUntilBegun(int count, int ms);
    // Lets every sync (and every later one) go on at once.
    void release();

private:
    QMutex m_mutex;
    QWaitCondition m_changed;
    int m_begun = 0;
    bool m_released = false;
};
