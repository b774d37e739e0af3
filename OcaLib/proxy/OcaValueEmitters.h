#pragma once

#include "OcaLibTypes.h"

#include <QObject>
#include <QString>

// The Qt face of the local event handlers: one signal per value type. Each handler object is
// one of these and a proxy event handler (TOcaEventHandler).
namespace quorvel::RemLib::OcaLib::Proxy {

class TOLVAR_EXPORT COcaDoubleValueEmitter : public QObject
{
    Q_OBJECT
public:
    using Value = double;
signals:
    void valueChanged(OcaLibSessionId sessionId, quint32 ono, double value);
};

class TOLVAR_EXPORT COcaStringValueEmitter : public QObject
{
    Q_OBJECT
public:
    using Value = QString;
signals:
    void valueChanged(OcaLibSessionId sessionId, quint32 ono, const QString &value);
};

class TOLVAR_EXPORT COcaInt32ValueEmitter : public QObject
{
    Q_OBJECT
public:
    using Value = qint32;
signals:
    void valueChanged(OcaLibSessionId sessionId, quint32 ono, qint32 value);
};

class TOLVAR_EXPORT COcaUint32ValueEmitter : public QObject
{
    Q_OBJECT
public:
    using Value = quint32;
signals:
    void valueChanged(OcaLibSessionId sessionId, quint32 ono, quint32 value);
};

class TOLVAR_EXPORT COcaUint16ValueEmitter : public QObject
{
    Q_OBJECT
public:
    using Value = quint16;
signals:
    void valueChanged(OcaLibSessionId sessionId, quint32 ono, quint16 winkMode);
};

} // namespace quorvel::RemLib::OcaLib::Proxy
