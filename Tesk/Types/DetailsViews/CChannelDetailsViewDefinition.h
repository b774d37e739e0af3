#pragma once

// CChannelDetailsViewDefinition: the details view of one amplifier channel: its pages, with
// the channel's name, input routing and loudspeaker setup.

#include "DetailsViews/ADetailsViewDefinition.h"
#include "dataTypes/CDeviceChannelKey.h"

namespace P7742::GUI {

class CChannelDetailsViewDefinition : public ADetailsViewDefinition
{
    Q_OBJECT

public:
    CChannelDetailsViewDefinition();
    explicit CChannelDetailsViewDefinition(const quorvel::CoreLib::DataTypes::CDeviceChannelKey &key);
    CChannelDetailsViewDefinition(const CChannelDetailsViewDefinition &other);
    CChannelDetailsViewDefinition &operator=(const CChannelDetailsViewDefinition &other);

    // Also an empty channel key, no name, routing 0, speaker 0, one way, no array setup.
    void clear() override;
    Type type() const override { return T_Channel; }
    int speakerWayCount() const override { return m_speakerWayCount; }

    QString channelName() const { return m_channelName; }
    void setChannelName(const QString &name) { m_channelName = name; }
    int inputRouting() const { return m_inputRouting; }
    void setInputRouting(int routing) { m_inputRouting = routing; }
    // The loudspeaker setup's id.
    quint16 speakerId() const { return m_speakerId; }
    void setSpeakerId(quint16 id) { m_speakerId = id; }
    void setSpeakerWayCount(quint8 count) { m_speakerWayCount = count; }
    // Whether the channel's loudspeaker setup is an array-processing setup.
    bool isTVSetup() const { return m_isTVSetup; }
    void setIsTVSetup(bool on) { m_isTVSetup = on; }

protected:
    void assignOwnMembers(const ADetailsViewDefinition &other) override;
    bool ownMembersEqual(const ADetailsViewDefinition &other) const override;

private:
    QString m_channelName;
    int m_inputRouting = 0;
    quint16 m_speakerId = 0;
    quint8 m_speakerWayCount = 1;
    bool m_isTVSetup = false;
};

} // namespace P7742::GUI
