#pragma once

#include "OcaWrapperRows.h"
#include "TOcaWrapper.h"

#include "CqvOcaWinkActuator.h"

// The actuator wrappers: one row each; the delay converts units, the wink builds its word.
namespace quorvel::RemLib::OcaLib::Proxy::Actuator {

class TOLVAR_EXPORT COcaGainActuator : public TOcaWrapper<Rows::Gain>
{
    Q_OBJECT
public:
    using TOcaWrapper::TOcaWrapper;
};

class TOLVAR_EXPORT COcaSwitchActuator : public TOcaWrapper<Rows::Switch>
{
    Q_OBJECT
public:
    using TOcaWrapper::TOcaWrapper;
};

class TOLVAR_EXPORT COcaMuteActuator : public TOcaWrapper<Rows::Mute>
{
    Q_OBJECT
public:
    using TOcaWrapper::TOcaWrapper;
};

class TOLVAR_EXPORT COcaStringActuator : public TOcaWrapper<Rows::StringActuator>
{
    Q_OBJECT
public:
    using TOcaWrapper::TOcaWrapper;
};

class TOLVAR_EXPORT COcaInt32Actuator : public TOcaWrapper<Rows::Int32Actuator>
{
    Q_OBJECT
public:
    using TOcaWrapper::TOcaWrapper;
};

class TOLVAR_EXPORT COcaUint32Actuator : public TOcaWrapper<Rows::Uint32Actuator>
{
    Q_OBJECT
public:
    using TOcaWrapper::TOcaWrapper;
};

class TOLVAR_EXPORT COcaFloat32Actuator : public TOcaWrapper<Rows::Float32Actuator>
{
    Q_OBJECT
public:
    using TOcaWrapper::TOcaWrapper;
};

// Milliseconds outside, seconds stored and on the wire.
class TOLVAR_EXPORT COcaDelayActuator : public TOcaWrapper<Rows::Delay>
{
    Q_OBJECT
public:
    using TOcaWrapper::TOcaWrapper;

    bool sendValue(const QVariant &milliseconds) override;
    void setValue(const QVariant &milliseconds) override;
    QVariant value() const override;

protected:
    QVariant outsideUnits(const QVariant &stored) const override;

public:
    // The unit conversions: what a write sends (0 stays 0), what is stored (0 kept as given),
    // what a stored value reads as.
    static QVariant sentSeconds(const QVariant &milliseconds);
    static QVariant storedSeconds(const QVariant &milliseconds);
    static QVariant milliseconds(const QVariant &seconds);
};

class TOLVAR_EXPORT COcaWinkActuator : public TOcaWrapper<Rows::Wink>
{
    Q_OBJECT
public:
    using TOcaWrapper::TOcaWrapper;

    // Word: mode's low 8 bits in bits 8-15, value's low 6 bits in bits 0-5.
    bool setWink(CqvOcaWinkActuator::qvWinkMode mode, quint8 value);
};

// The array data: never subscribes (8); more than 65535 bytes are refused and not kept.
class TOLVAR_EXPORT COcaTarvex : public TOcaWrapper<Rows::Tarvex>
{
    Q_OBJECT
public:
    using TOcaWrapper::TOcaWrapper;

    bool sendValue(const QVariant &value) override;
};

} // namespace quorvel::RemLib::OcaLib::Proxy::Actuator
