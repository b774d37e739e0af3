#pragma once

#include "strund_global.h"
#include "deviceService/CFwUpdateDescriptor.h"

#include <QObject>
#include <QString>

class QXmlStreamReader;

namespace quorvel::CoreLib::DeviceService {

// Reads a firmware update descriptor (XML). Element names match in any case, attribute
// names exactly. FILE values are relative to the descriptor's folder and must stay in it.
class STRUND_EXPORT CParseFwUpdateFile : public QObject
{
    Q_OBJECT
public:
    explicit CParseFwUpdateFile(QObject *parent = nullptr);

    // Starts from an empty descriptor; on failure keeps what was read before the error.
    bool parseXmlFile(const QString &path);
    QString errorString() const { return m_errorString; }
    CFwUpdateDescriptor fwUpdateDescriptor() const { return m_descriptor; }

private:
    struct Context;
    bool handleElement(QXmlStreamReader &xml, Context &context);
    bool handleLoadS19(QXmlStreamReader &xml, Context &context);
    bool handleSerLoad(QXmlStreamReader &xml, Context &context);
    bool handleLoadBin(QXmlStreamReader &xml, Context &context);
    bool handleScEntry(QXmlStreamReader &xml);
    bool required(QXmlStreamReader &xml, const QString &attribute, const QString &element,
                  QString &value);
    bool filePath(QXmlStreamReader &xml, const Context &context, const QString &element,
                  QString &path);

    QString m_errorString;
    CFwUpdateDescriptor m_descriptor;
};

} // namespace quorvel::CoreLib::DeviceService
