#pragma once

// CDeviceDetailsViewDefinition: the details view of one amplifier: its pages, with its channel
// count and output mode.

#include "DetailsViews/ADetailsViewDefinition.h"
#include "DriverTypes.h"
#include "dataTypes/CDeviceKey.h"

namespace P7742::GUI {

class CDeviceDetailsViewDefinition : public ADetailsViewDefinition
{
    Q_OBJECT

public:
    using OutputMode = quorvel::RemLib::RemoteDriver::OutputMode;

    CDeviceDetailsViewDefinition();
    explicit CDeviceDetailsViewDefinition(const quorvel::CoreLib::DataTypes::CDeviceKey &key);
    CDeviceDetailsViewDefinition(const CDeviceDetailsViewDefinition &other);
    CDeviceDetailsViewDefinition &operator=(const CDeviceDetailsViewDefinition &other);

    // Also an empty device key, output mode -1, channel count 0.
    void clear() override;
    Type type() const override { return T_Device; }

    int channelCount() const { return m_channelCount; }
    void setChannelCount(int count) { m_channelCount = count; }
    OutputMode outputMode() const { return m_outputMode; }
    void setOutputMode(OutputMode mode) { m_outputMode = mode; }

protected:
    void assignOwnMembers(const ADetailsViewDefinition &other) override;
    bool ownMembersEqual(const ADetailsViewDefinition &other) const override;

private:
    OutputMode m_outputMode = quorvel::RemLib::RemoteDriver::OutputModeNone;
    int m_channelCount = 0;
};

} // namespace P7742::GUI
