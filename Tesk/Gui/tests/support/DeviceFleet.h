#pragma once

// DeviceFleet: the amplifiers of every model in the working project of ProjectFixture, for
// the details windows and pages: one device of each of the nine device types with its
// model's channel count (Holma and Vantor 1; Mirra and Kelo 2; Tovan, Pessa, Ulvo, Wendo and
// the Lx family 4), the fixture's Tovan at remote id 1.05 among them; a Tovan in time-out and
// a disabled Tovan beside them; and a count of the record reads the controller answers
// (the controller double counts every getRecord).

#include "ProjectFixture.h"

#include "dataTypes/DeviceType.h"

#include <QHash>
#include <QList>

class DeviceFleet
{
public:
    enum class Variant {
        Normal,
        TimeOut,  // the status has the time-out bit
        Disabled, // the device flags mark it disabled
    };

    // The nine types in the order of their codes (Holma first, Vantor last).
    static QList<quorvel::CoreLib::DeviceType> types();
    // The test model of the type (a GUID the shipping driver knows).
    static DeviceRig::Model model(quorvel::CoreLib::DeviceType type);
    // The channel count a device of the type has here.
    static int channelCount(quorvel::CoreLib::DeviceType type) { return ProjectFixture::channelCount(type); }

    // Adds what is missing of the nine to the fixture's project, at 2.1 onwards, and the two
    // variants of the Tovan.
    explicit DeviceFleet(ProjectFixture &fixture);

    // The device of the type in the project (the fixture's Tovan, Pessa and Holma included);
    // 0 for a type without one.
    quint16 device(quorvel::CoreLib::DeviceType type) const { return m_devices.value(type); }
    quint16 timedOutTovan() const { return m_timedOut; }
    quint16 disabledTovan() const { return m_disabled; }

    // One more device of the type in the project, in the variant; its id, 0 when refused.
    quint16 add(quorvel::CoreLib::DeviceType type, Variant variant);

    // Record reads of the controller since the last reset.
    int reads() const;
    void resetReads();

private:
    ProjectFixture &m_fixture;
    QHash<quorvel::CoreLib::DeviceType, quint16> m_devices;
    quint16 m_timedOut = 0;
    quint16 m_disabled = 0;
    quint8 m_next = 1; // the next number on subnet 2
    int m_readsAtReset = 0;
};
