#pragma once

#include "OcaCompound.h"
#include "OcaNetworkConnectionStatus.h"
#include "OcaNetworkMediaEndPoint.h"
#include "OcaNetworkMediaStreamParameters.h"
#include "OcaString.h"

// A media connection of a network media port.
class OcaNetworkMediaConnection : public OcaCompound<OcaNetworkMediaConnection>
{
public:
    OcaNetworkMediaConnection() = default;
    OcaNetworkMediaConnection(unsigned short id, OcaString const &label, unsigned int mediaPortONo,
                              OcaNetworkMediaEndPoint const &endPoint,
                              OcaNetworkMediaStreamParameters const &streamParams, bool secure,
                              OcaNetworkConnectionStatus status, unsigned short error,
                              unsigned short priority)
        : m_id(id)
        , m_label(label)
        , m_mediaPortONo(mediaPortONo)
        , m_endPoint(endPoint)
        , m_streamParams(streamParams)
        , m_secure(secure)
        , m_status(status)
        , m_error(error)
        , m_priority(priority)
    { }

    unsigned short GetID() const { return m_id; }
    void SetID(unsigned short value) { m_id = value; }
    OcaString const &GetLabel() const { return m_label; }
    void SetLabel(OcaString const &value) { m_label = value; }
    unsigned int GetMediaPortONo() const { return m_mediaPortONo; }
    void SetMediaPortONo(unsigned int value) { m_mediaPortONo = value; }
    OcaNetworkMediaEndPoint const &GetEndPoint() const { return m_endPoint; }
    void SetEndPoint(OcaNetworkMediaEndPoint const &value) { m_endPoint = value; }
    OcaNetworkMediaStreamParameters const &GetStreamParams() const { return m_streamParams; }
    void SetStreamParams(OcaNetworkMediaStreamParameters const &value) { m_streamParams = value; }
    bool GetSecure() const { return m_secure; }
    void SetSecure(bool value) { m_secure = value; }
    OcaNetworkConnectionStatus GetStatus() const { return m_status; }
    void SetStatus(OcaNetworkConnectionStatus value) { m_status = value; }
    unsigned short GetError() const { return m_error; }
    void SetError(unsigned short value) { m_error = value; }
    unsigned short GetPriority() const { return m_priority; }
    void SetPriority(unsigned short value) { m_priority = value; }

    static constexpr auto Fields()
    {
        return std::make_tuple(OcaField(&OcaNetworkMediaConnection::m_id, "id"),
                               OcaField(&OcaNetworkMediaConnection::m_label, "label"),
                               OcaField(&OcaNetworkMediaConnection::m_mediaPortONo, "mediaPortONo"),
                               OcaField(&OcaNetworkMediaConnection::m_endPoint, "endPoint"),
                               OcaField(&OcaNetworkMediaConnection::m_streamParams, "streamParams"),
                               OcaField(&OcaNetworkMediaConnection::m_secure, "secure"),
                               OcaField(&OcaNetworkMediaConnection::m_status, "status"),
                               OcaField(&OcaNetworkMediaConnection::m_error, "error"),
                               OcaField(&OcaNetworkMediaConnection::m_priority, "priority"));
    }

private:
    unsigned short m_id = GetDefaultValue<unsigned short>();
    OcaString m_label;
    unsigned int m_mediaPortONo = GetDefaultValue<unsigned int>();
    OcaNetworkMediaEndPoint m_endPoint;
    OcaNetworkMediaStreamParameters m_streamParams;
    bool m_secure = GetDefaultValue<bool>();
    OcaNetworkConnectionStatus m_status = GetDefaultValue<OcaNetworkConnectionStatus>();
    unsigned short m_error = GetDefaultValue<unsigned short>();
    unsigned short m_priority = GetDefaultValue<unsigned short>();
};
