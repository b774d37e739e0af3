#pragma once

#include "kessen_global.h"

#include <QMetaType>
#include <QObject>
#include <QString>

namespace quorvel::RemLib::CanLib {

// An error record that travels in queued signals (payload of CCanLib::errorMessage).
class KESSEN_EXPORT CCanErrorData : public QObject
{
    Q_OBJECT
public:
    // The codes are the reporting module's own: any int.
    enum ErrorCode : int { NoError = 0 };
    Q_ENUM(ErrorCode)

    CCanErrorData();
    CCanErrorData(const QString &message, ErrorCode code);
    CCanErrorData(const QString &message, const QString &module, const QString &method,
                  ErrorCode code, const QString &helpIndex);
    CCanErrorData(const CCanErrorData &other);
    CCanErrorData &operator=(const CCanErrorData &other);
    ~CCanErrorData() override;

    ErrorCode errorCode() const { return m_errorCode; }
    QString errorMessage() const { return m_errorMessage; }
    QString helpIndex() const { return m_helpIndex; }
    QString method() const { return m_method; }
    QString module() const { return m_module; }
    void setErrorCode(ErrorCode code) { m_errorCode = code; }
    void setErrorMessage(const QString &message) { m_errorMessage = message; }
    void setMethod(const QString &method) { m_method = method; }
    void setModule(const QString &module) { m_module = module; }

private:
    static void registerType();

    ErrorCode m_errorCode = NoError;
    QString m_errorMessage;
    QString m_helpIndex;
    QString m_method;
    QString m_module;
};

} // namespace quorvel::RemLib::CanLib

Q_DECLARE_METATYPE(quorvel::RemLib::CanLib::CCanErrorData)
