#pragma once

#include "drovna_global.h"

#include "dataTypes/CSpeakerClass.h"

#include <QString>

namespace quorvel::RemLib::RemoteDriver {

// One Speakers row: one way of one loudspeaker setup.
class DROVNA_EXPORT CSpeakerDef
{
public:
    quint8 flags() const { return m_flags; }
    void setFlags(quint8 flags) { m_flags = flags; }
    bool isTVSetup() const { return m_flags & TvSetupFlag; }
    void setIsTVSetup(bool on)
    {
        m_flags = on ? (m_flags | TvSetupFlag) : (m_flags & ~TvSetupFlag);
    }

    // Orders the ways of a setup: fewer ways of the class first, then the lower class number.
    static bool lessThan(const CSpeakerDef &a, const CSpeakerDef &b);

    quint16 m_speakerId = 0;
    QString m_name; // setup name of this way
    CoreLib::DataTypes::CSpeakerClass m_speakerClass;
    qint32 m_rib = -1;
    QString m_displayNameShort;
    qint32 m_sortOrder = -1;
    qint32 m_stavikMaxCount = -1;
    qint32 m_access = -1;
    quint8 m_flags = 0;

private:
    static constexpr quint8 TvSetupFlag = 0x01;
};

} // namespace quorvel::RemLib::RemoteDriver
