#pragma once

#include "OcaWrapperRows.h"
#include "TOcaWrapper.h"

// The sensor wrappers: read and monitored, never written.
namespace quorvel::RemLib::OcaLib::Proxy::Sensor {

class TOLVAR_EXPORT COcaBooleanSensor : public TOcaWrapper<Rows::BooleanSensor>
{
    Q_OBJECT
public:
    using TOcaWrapper::TOcaWrapper;
};

class TOLVAR_EXPORT COcaTemperatureSensor : public TOcaWrapper<Rows::TemperatureSensor>
{
    Q_OBJECT
public:
    using TOcaWrapper::TOcaWrapper;
};

class TOLVAR_EXPORT COcaAudioLevelSensor : public TOcaWrapper<Rows::AudioLevelSensor>
{
    Q_OBJECT
public:
    using TOcaWrapper::TOcaWrapper;
};

class TOLVAR_EXPORT COcaInt32Sensor : public TOcaWrapper<Rows::Int32Sensor>
{
    Q_OBJECT
public:
    using TOcaWrapper::TOcaWrapper;
};

class TOLVAR_EXPORT COcaFloat32Sensor : public TOcaWrapper<Rows::Float32Sensor>
{
    Q_OBJECT
public:
    using TOcaWrapper::TOcaWrapper;
};

class TOLVAR_EXPORT COcaStringSensor : public TOcaWrapper<Rows::StringSensor>
{
    Q_OBJECT
public:
    using TOcaWrapper::TOcaWrapper;
};

} // namespace quorvel::RemLib::OcaLib::Proxy::Sensor
