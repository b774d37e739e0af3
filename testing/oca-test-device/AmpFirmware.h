#pragma once

#include "OcaFirmwareManager.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

// The firmware manager of a simulated amplifier: it records every update call (kind, packet
// id, size and SHA-256 of the bytes, status answered) and answers OK unless told to refuse one
// packet id or the end of the update.
class AmpFirmware : public OcaFirmwareManager
{
public:
    OcaStatus GetComponentVersions(OcaList<OcaVersion> &versions) const override;
    OcaStatus StartUpdateProcess() override;
    OcaStatus BeginActiveImageUpdate(OcaComponent component) override;
    OcaStatus AddImageData(std::uint32_t id, OcaBlob const &data) override;
    OcaStatus VerifyImage(OcaBlob const &data) override;
    OcaStatus EndActiveImageUpdate() override;
    OcaStatus BeginPassiveComponentUpdate(OcaComponent component, OcaNetworkAddress const &server,
                                          OcaString const &fileName) override;
    OcaStatus EndUpdateProcess() override;

    // The calls so far, one line each: kind, id ("-" without one), size, SHA-256 in hex ("-"
    // without bytes) and the status answered.
    QStringList calls() const;
    void forget();
    // AddImageData of that id answers status (OK: no refusal).
    void refusePacket(std::uint32_t id, OcaStatus status);
    void setEndStatus(OcaStatus status);
    // Refuses nothing any more.
    void clearFaults();
    // How many EndUpdateProcess calls were answered OK so far.
    int endsAnswered() const { return m_endsAnswered.load(); }

private:
    OcaStatus record(const char *kind, qint64 id, const QByteArray *bytes, OcaStatus status);

    mutable std::mutex m_mutex;
    QStringList m_calls;
    std::uint32_t m_refusedId = 0;
    OcaStatus m_refusedStatus = OCASTATUS_OK;
    OcaStatus m_endStatus = OCASTATUS_OK;
    std::atomic<int> m_endsAnswered { 0 };
};
