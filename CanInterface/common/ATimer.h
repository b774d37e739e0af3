#pragma once

#include "carnit_global.h"

#include <QObject>

namespace quorvel::Carnit {

// A repeating or single-shot timer made by the installed clock (CClock::createTimer): a
// QTimer on the real clock, a timer fired by advancing a virtual clock in tests.
class CARNIT_EXPORT ATimer : public QObject
{
    Q_OBJECT
public:
    explicit ATimer(QObject *parent = nullptr)
        : QObject(parent)
    { }
    ~ATimer() override = default;

    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;
    virtual void setSingleShot(bool singleShot) = 0;

signals:
    void timeout();
};

} // namespace quorvel::Carnit
