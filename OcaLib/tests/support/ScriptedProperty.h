#pragma once

#include "COcaDeviceProperty.h"

#include <QStringList>

// A device property whose seven proxy-facing operations are scripted and recorded, with its
// signals, in one log; completions go through onCommandCallback, so the property's state
// machine runs without a network. Handles are numbered from 1.
class ScriptedProperty : public quorvel::RemLib::OcaLib::COcaDeviceProperty
{
public:
    ScriptedProperty();

    // Script.
    bool beginResult = true;
    int endGetStatus = 0;
    QVariant endGetResult;
    int endSetStatus = 0;
    int addResult = 0;
    int removeResult = 0;
    // Subscriptions as the device proxies make them: the base decides, a request sent takes a
    // handle and is logged, its answer comes through complete().
    bool subscribesOnWire = false;

    QStringList log;
    quint32 lastHandle = 0;

    // The completion of a handle, as the delegate's queued signal delivers it.
    int complete(quint32 handle) { return onCommandCallback(handle); }

    int addSubscription() override;
    int removeSubscription() override;
    void clearHandles() override;

    // Text of a value for the log: numbers with up to 6 significant digits, else the string.
    static QString text(const QVariant &value);

protected:
    bool beginGetValue(unsigned int &handle) override;
    bool beginSetValue(const QVariant &value, unsigned int &handle) override;
    int endGetValue(unsigned int handle, QVariant &value) override;
    int endSetValue(unsigned int handle) override;
};

// The delay's units on the probe: milliseconds outside, seconds stored.
class ScriptedDelayProperty : public ScriptedProperty
{
public:
    bool sendValue(const QVariant &milliseconds) override;
    void setValue(const QVariant &milliseconds) override;
    QVariant value() const override;

protected:
    QVariant outsideUnits(const QVariant &stored) const override;
};
