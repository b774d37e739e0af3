#pragma once

#include "DriverTypes.h"
#include "drovna_global.h"

#include <QString>
#include <QVariant>

namespace quorvel::RemLib::RemoteDriver {

// Definition of one device object of the driver database.
class DROVNA_EXPORT CObjectDef
{
public:
    static constexpr int MaxClassIdLength = 16;

    // Raw value bytes -> display text by a value definition; text is unchanged on failure.
    static int paraToStr(const QString &definition, const unsigned char *data, int dataLen,
                         QString &text, int *textLen = nullptr, bool appendUnit = false);
    // Display text -> raw value by a value definition.
    static int strToPara(const QString &input, const QString &definition, QVariant &value);
    // Unit text behind the type letter ("dB", "%", the byte 0x81 gives "Ohm").
    static QString unit(const QString &definition);
    // Digits after the last '.' of the definition.
    static int decimals(const QString &definition);

    // Clears the words; copies at most 16 of them and takes count as the length.
    // A null pointer keeps the length.
    void setOcaClassId(const quint16 *words, quint8 count);
    // False only for a text format.
    bool isNumeric() const;
    // Unit and object type from the format; only when the format is valid in the mask.
    void determineObjectType();

    QString m_name;
    QString m_displayName;
    quint16 m_objectNumber = 0;
    quint8 m_maxChannel = 0;
    qint16 m_maxRecord = 0;
    double m_minValue = 0.0;
    double m_maxValue = 0.0;
    double m_step = 1.0;
    QString m_format;
    quint16 m_flags = 0;
    QString m_extraText;
    quint8 m_access = 0; // access level to see it times ten, plus the level to change it
    QVariant m_defaultValue;
    quint16 m_length = 0;
    quint32 m_textOffset = 0;
    QString m_extraText2;
    qint16 m_canSetParameter = 0;
    qint16 m_canPollParameter = 0;
    quint16 m_ocaClassId[MaxClassIdLength] = {};
    quint8 m_ocaClassIdLength = 0;
    quint16 m_objectClass = 0;
    ObjectDefMasks m_mask;
    quint32 m_objectType = ObjectTypeUndefined;
    QString m_unit;
    QString m_filterName;
    quint32 m_nameHash = 0;
};

} // namespace quorvel::RemLib::RemoteDriver
