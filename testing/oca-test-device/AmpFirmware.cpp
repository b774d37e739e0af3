#include "AmpFirmware.h"

#include <QCryptographicHash>

namespace {
QByteArray bytesOf(OcaBlob const &blob)
{
    return QByteArray(reinterpret_cast<const char *>(blob.GetData()), int(blob.GetDataSize()));
}
} // namespace

OcaStatus AmpFirmware::GetComponentVersions(OcaList<OcaVersion> &versions) const
{
    versions = OcaList<OcaVersion>();
    return OCASTATUS_OK;
}

OcaStatus AmpFirmware::StartUpdateProcess()
{
    return record("start", -1, nullptr, OCASTATUS_OK);
}

OcaStatus AmpFirmware::BeginActiveImageUpdate(OcaComponent component)
{
    return record("begin-active", qint64(component), nullptr, OCASTATUS_OK);
}

OcaStatus AmpFirmware::AddImageData(std::uint32_t id, OcaBlob const &data)
{
    const QByteArray bytes = bytesOf(data);
    OcaStatus status = OCASTATUS_OK;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_refusedStatus != OCASTATUS_OK && id == m_refusedId)
            status = m_refusedStatus;
    }
    return record("add", id, &bytes, status);
}

OcaStatus AmpFirmware::VerifyImage(OcaBlob const &data)
{
    const QByteArray bytes = bytesOf(data);
    return record("verify", -1, &bytes, OCASTATUS_OK);
}

OcaStatus AmpFirmware::EndActiveImageUpdate()
{
    return record("end-active", -1, nullptr, OCASTATUS_OK);
}

OcaStatus AmpFirmware::BeginPassiveComponentUpdate(OcaComponent component,
                                                   OcaNetworkAddress const &, OcaString const &)
{
    return record("begin-passive", qint64(component), nullptr, OCASTATUS_OK);
}

OcaStatus AmpFirmware::EndUpdateProcess()
{
    OcaStatus status = OCASTATUS_OK;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        status = m_endStatus;
    }
    if (status == OCASTATUS_OK) {
        ++m_endsAnswered;
    }
    return record("end", -1, nullptr, status);
}

QStringList AmpFirmware::calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

void AmpFirmware::forget()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
}

void AmpFirmware::refusePacket(std::uint32_t id, OcaStatus status)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_refusedId = id;
    m_refusedStatus = status;
}

void AmpFirmware::setEndStatus(OcaStatus status)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_endStatus = status;
}

void AmpFirmware::clearFaults()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_refusedStatus = OCASTATUS_OK;
    m_endStatus = OCASTATUS_OK;
}

OcaStatus AmpFirmware::record(const char *kind, qint64 id, const QByteArray *bytes,
                              OcaStatus status)
{
    const QString line =
        QStringLiteral("%1 %2 %3 %4 %5")
            .arg(QLatin1String(kind))
            .arg(id < 0 ? QStringLiteral("-") : QString::number(id))
            .arg(bytes != nullptr ? bytes->size() : 0)
            .arg(bytes != nullptr
                     ? QString::fromLatin1(
                           QCryptographicHash::hash(*bytes, QCryptographicHash::Sha256).toHex())
                     : QStringLiteral("-"))
            .arg(int(status));
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls << line;
    return status;
}
