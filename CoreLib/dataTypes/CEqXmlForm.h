#pragma once

#include "strund_global.h"

#include "dataTypes/EqFilterType.h"

#include <QDomDocument>
#include <QDomElement>
#include <QString>

namespace quorvel::CoreLib::DataTypes {

class CEqFilter;

// The XML text forms of EQ files and clipboard texts: the 16-band form and the
// 4-band form. One object either builds a text or holds a parsed one.
class STRUND_EXPORT CEqXmlForm
{
public:
    enum Form { NoForm, FourBand, SixteenBand };

    // Value keys in file order; the position indexes EqDefaultValues.
    enum Key {
        FilterKey,
        FrequencyKey,
        QualityKey,
        GainKey,
        OrderKey,
        SecondFrequencyKey,
        SecondQualityKey,
        SecondGainKey,
        SecondOrderKey,
        EnabledKey,
        KeyCount
    };

    // Default of each key when its element is missing (the type has none).
    static const double EqDefaultValues[KeyCount];

    static const char *keyName(Key key);
    // The value a filter writes under a key: its type code, a value, or 1.0/0.0 for enabled.
    static double filterValue(const CEqFilter &filter, Key key);
    // Applies a value read under a key, marking it changed; the type key is not a value.
    static void applyValue(CEqFilter &filter, Key key, double value);
    // Whether the 16-band form writes the key for a filter type.
    static bool writtenFor(Key key, int type);
    static QString formatValue(double value);

    // Reading.
    CEqXmlForm() = default;
    // False, keeping no state, for empty text, bad XML, no root or no "EQ" in a known root.
    bool parse(const QString &text);
    Form form() const { return m_form; }
    // The value of the element key_band; false, leaving the value, when the
    // element is missing or has no text.
    bool value(Key key, int band, double &value) const;
    // The on/off element of the form; 0.0 when missing.
    double onValue() const;
    // Applies the defaults and, below readableKeys, the file's values of the
    // keys from frequency up to lastKey.
    void readKeys(CEqFilter &filter, int band, int readableKeys, Key lastKey) const;

    // Writing: the root of the form, "EQ", "REMARKS" and the on/off element.
    CEqXmlForm(Form form, bool on);
    void append(Key key, int band, double value);
    // The document's text with every blank and line feed removed.
    QString text() const;

private:
    bool elementValue(const QString &name, double &value) const;

    QDomDocument m_document;
    QDomElement m_eq;
    Form m_form = NoForm;
};

} // namespace quorvel::CoreLib::DataTypes
