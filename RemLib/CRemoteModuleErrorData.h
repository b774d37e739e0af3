#pragma once

#include "havrel_global.h"

#include <QMetaType>
#include <QObject>
#include <QString>

namespace quorvel::RemLib {

// An error a module reports (errorMessage). A QObject without a meta object of its own,
// copied by value; every constructor registers the type for queued connections.
class HAVREL_EXPORT CRemoteModuleErrorData : public QObject
{
public:
    // The code of the device layer that raised the error, unchanged.
    using ErrorCode = int;

    CRemoteModuleErrorData();
    CRemoteModuleErrorData(const QString &errorMessage, ErrorCode code);
    CRemoteModuleErrorData(const QString &errorMessage, const QString &module,
                           const QString &method, ErrorCode code, const QString &helpIndex);
    CRemoteModuleErrorData(const CRemoteModuleErrorData &other);
    CRemoteModuleErrorData &operator=(const CRemoteModuleErrorData &other);
    ~CRemoteModuleErrorData() override;

    // Registers the type under "CRemoteModuleErrorData" once.
    static void registerMetaType();

    ErrorCode errorCode() const { return m_errorCode; }
    QString errorMessage() const { return m_errorMessage; }
    QString helpIndex() const { return m_helpIndex; }
    QString method() const { return m_method; }
    QString module() const { return m_module; }
    void setErrorCode(ErrorCode code) { m_errorCode = code; }
    void setErrorMessage(const QString &message) { m_errorMessage = message; }
    void setHelpIndex(const QString &helpIndex) { m_helpIndex = helpIndex; }
    void setMethod(const QString &method) { m_method = method; }
    void setModule(const QString &module) { m_module = module; }

    // "Module: %1\nMethod: %2\nErrorCode %3\nMessage: %4".
    QString toDebugOutputString() const;

    static int m_metaTypeId;

private:
    ErrorCode m_errorCode = 0;
    QString m_errorMessage;
    QString m_helpIndex;
    QString m_method;
    QString m_module;
};

} // namespace quorvel::RemLib

Q_DECLARE_METATYPE(quorvel::RemLib::CRemoteModuleErrorData)
