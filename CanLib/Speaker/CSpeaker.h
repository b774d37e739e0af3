#pragma once

#include "CSpeakerAddress.h"

#include "dataTypes/CDumpObject.h"

#include <QObject>
#include <QString>

namespace quorvel::RemLib::CanLib::Speaker {

// The loudspeaker set up on one device channel.
class KESSEN_EXPORT CSpeaker : public QObject, public CoreLib::CDumpObject
{
    Q_OBJECT
public:
    explicit CSpeaker(QObject *parent = nullptr);
    CSpeaker(const CSpeakerAddress &address, quint16 speakerId, const QString &name,
             QObject *parent = nullptr);
    CSpeaker(quint64 key, quint16 speakerId, const QString &name, QObject *parent = nullptr);
    // Copies id, name and address; the copy gets the source's parent.
    CSpeaker(const CSpeaker &other);

    using CoreLib::CDumpObject::dump;
    virtual void dump() const;

    quint16 m_speakerId = 0;
    QString m_name;
    CSpeakerAddress m_address;
};

} // namespace quorvel::RemLib::CanLib::Speaker
