#pragma once

#include "OcaBasicSensorProxy.h"
#include "OcaBooleanSensor.h"
#include "OcaFloat32Sensor.h"
#include "OcaFloat64Sensor.h"
#include "OcaFrequencySensor.h"
#include "OcaInt16Sensor.h"
#include "OcaInt32Sensor.h"
#include "OcaInt64Sensor.h"
#include "OcaInt8Sensor.h"
#include "OcaLevelSensor.h"
#include "OcaReadingSensorProxy.h"
#include "OcaTemperatureSensor.h"
#include "OcaTimeIntervalSensor.h"
#include "OcaUint16Sensor.h"
#include "OcaUint32Sensor.h"
#include "OcaUint64Sensor.h"
#include "OcaUint8Sensor.h"

#include <cstdint>

// The sensors whose proxy is one reading and nothing more: the typed basic sensors (bool alone
// without a range) and the level, time-interval, frequency and temperature sensors.
#define OCA_READING_SENSOR_PROXY_(Name, Device, T, Ranged, Base)                                   \
    class Name : public OcaReadingSensorProxy<Device, T, Ranged, Base>                             \
    {                                                                                              \
    }
OCA_READING_SENSOR_PROXY_(OcaBooleanSensorProxy, OcaBooleanSensor, bool, false,
                          OcaBasicSensorProxy);
OCA_READING_SENSOR_PROXY_(OcaInt8SensorProxy, OcaInt8Sensor, std::int8_t, true,
                          OcaBasicSensorProxy);
OCA_READING_SENSOR_PROXY_(OcaInt16SensorProxy, OcaInt16Sensor, std::int16_t, true,
                          OcaBasicSensorProxy);
OCA_READING_SENSOR_PROXY_(OcaInt32SensorProxy, OcaInt32Sensor, std::int32_t, true,
                          OcaBasicSensorProxy);
OCA_READING_SENSOR_PROXY_(OcaInt64SensorProxy, OcaInt64Sensor, std::int64_t, true,
                          OcaBasicSensorProxy);
OCA_READING_SENSOR_PROXY_(OcaUint8SensorProxy, OcaUint8Sensor, std::uint8_t, true,
                          OcaBasicSensorProxy);
OCA_READING_SENSOR_PROXY_(OcaUint16SensorProxy, OcaUint16Sensor, std::uint16_t, true,
                          OcaBasicSensorProxy);
OCA_READING_SENSOR_PROXY_(OcaUint32SensorProxy, OcaUint32Sensor, std::uint32_t, true,
                          OcaBasicSensorProxy);
OCA_READING_SENSOR_PROXY_(OcaUint64SensorProxy, OcaUint64Sensor, std::uint64_t, true,
                          OcaBasicSensorProxy);
OCA_READING_SENSOR_PROXY_(OcaFloat32SensorProxy, OcaFloat32Sensor, float, true,
                          OcaBasicSensorProxy);
OCA_READING_SENSOR_PROXY_(OcaFloat64SensorProxy, OcaFloat64Sensor, double, true,
                          OcaBasicSensorProxy);
OCA_READING_SENSOR_PROXY_(OcaLevelSensorProxy, OcaLevelSensor, float, true, OcaSensorProxy);
OCA_READING_SENSOR_PROXY_(OcaTimeIntervalSensorProxy, OcaTimeIntervalSensor, float, true,
                          OcaSensorProxy);
OCA_READING_SENSOR_PROXY_(OcaFrequencySensorProxy, OcaFrequencySensor, float, true, OcaSensorProxy);
OCA_READING_SENSOR_PROXY_(OcaTemperatureSensorProxy, OcaTemperatureSensor, float, true,
                          OcaSensorProxy);
#undef OCA_READING_SENSOR_PROXY_
