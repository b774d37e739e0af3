#pragma once

#include "tolvar_global.h"

#include <QObject>
#include <QString>

namespace quorvel::RemLib::OcaLib {

// An error report of the layer. A copyable QObject without parent and without meta-object of
// its own.
class TOLVAR_EXPORT COcaErrorData : public QObject
{
public:
    enum ErrorCode : qint32 {
        NoError = 0,
        OcaError = 1,
    };

    COcaErrorData();
    COcaErrorData(QString message, ErrorCode code);
    COcaErrorData(QString message, const QString &module, const QString &method, ErrorCode code,
                  QString helpIndex);
    COcaErrorData(const COcaErrorData &other);
    COcaErrorData &operator=(const COcaErrorData &other);
    ~COcaErrorData() override;

    ErrorCode errorCode() const { return m_errorCode; }
    QString errorMessage() const { return m_errorMessage; }
    QString helpIndex() const { return m_helpIndex; }
    QString method() const { return m_method; }
    QString module() const { return m_module; }
    void setErrorCode(ErrorCode code) { m_errorCode = code; }
    void setErrorMessage(QString message) { m_errorMessage = std::move(message); }
    void setMethod(const QString &method) { m_method = method; }
    void setModule(const QString &module) { m_module = module; }

    static void registerMetaType();
    static int m_metaId;

private:
    ErrorCode m_errorCode = NoError;
    QString m_errorMessage;
    QString m_helpIndex;
    QString m_method;
    QString m_module;
};

} // namespace quorvel::RemLib::OcaLib

Q_DECLARE_METATYPE(quorvel::RemLib::OcaLib::COcaErrorData)
