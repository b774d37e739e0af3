#include "CEqXmlForm.h"

#include "CEqFilter.h"
#include "CEqFilterValues.h"

namespace quorvel::CoreLib::DataTypes {

namespace {

const char *const rootFourBand = "KRALLOEQSETTINGS_3C10";
const char *const rootSixteenBand = "TeskEQSETTINGS_20";
const char *const eqTag = "EQ";
const char *const remarksTag = "REMARKS";
const char *const onFourBand = "EQ_ON";
const char *const onSixteenBand = "EQx_ON";

constexpr unsigned typeBit(int type)
{
    return 1u << type;
}
constexpr unsigned allTypes =
    typeBit(Peq) | typeBit(Notch) | typeBit(LoShelf) | typeBit(HiShelf) | typeBit(Asymmetric);
constexpr unsigned orderTypes = typeBit(LoShelf) | typeBit(HiShelf) | typeBit(Asymmetric);

struct KeyInfo
{
    const char *name;
    // The filter value behind the key; 0 for the type and enabled keys.
    CEqFilterValues::Value value;
    // Types for which the 16-band form writes the key.
    unsigned writtenFor;
};

const KeyInfo keys[CEqXmlForm::KeyCount] = {
    { "FILTER", CEqFilterValues::Value(0), allTypes },
    { "F", CEqFilterValues::Frequency, allTypes },
    { "Q", CEqFilterValues::Quality, typeBit(Peq) | typeBit(Notch) },
    { "G", CEqFilterValues::Gain, allTypes & ~typeBit(Notch) },
    { "O", CEqFilterValues::Order, orderTypes },
    { "F2", CEqFilterValues::SecondFrequency, typeBit(Asymmetric) },
    { "Q2", CEqFilterValues::SecondQuality, 0 },
    { "G2", CEqFilterValues::SecondGain, 0 },
    { "O2", CEqFilterValues::SecondOrder, typeBit(Asymmetric) },
    { "E", CEqFilterValues::Value(0), allTypes },
};

QString elementName(CEqXmlForm::Key key, int band)
{
    return QStringLiteral("%1_%2").arg(QLatin1String(CEqXmlForm::keyName(key))).arg(band);
}

} // namespace

const double CEqXmlForm::EqDefaultValues[KeyCount] = { 0.0,    1000.0, 0.7, 0.0, 1.0,
                                                       2000.0, 0.7,    0.0, 1.0, 0.0 };

const char *CEqXmlForm::keyName(Key key)
{
    return keys[key].name;
}

double CEqXmlForm::filterValue(const CEqFilter &filter, Key key)
{
    switch (key) {
    case FilterKey:
        return filter.type();
    case EnabledKey:
        return filter.enabled() ? 1.0 : 0.0;
    default:
        return CEqFilterValues::value(filter, keys[key].value);
    }
}

void CEqXmlForm::applyValue(CEqFilter &filter, Key key, double value)
{
    switch (key) {
    case FilterKey:
    case KeyCount:
        break;
    case EnabledKey:
        filter.setEnabled(value > 0.0, true);
        break;
    default:
        CEqFilterValues::setValue(filter, keys[key].value, value, true);
        break;
    }
}

bool CEqXmlForm::writtenFor(Key key, int type)
{
    return type >= 0 && type < 32 && (keys[key].writtenFor & typeBit(type)) != 0;
}

QString CEqXmlForm::formatValue(double value)
{
    return QString::asprintf("%5.6f", value);
}

bool CEqXmlForm::parse(const QString &text)
{
    m_form = NoForm;
    m_eq = QDomElement();
    m_document = QDomDocument();
    if (text.isEmpty() || !m_document.setContent(text, false)) {
        return false;
    }
    const QDomElement root = m_document.documentElement();
    if (root.isNull()) {
        return false;
    }
    Form form = NoForm;
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (!node.isElement() || node.nodeName() != QLatin1String(eqTag)) {
            continue;
        }
        m_eq = node.toElement();
        if (root.tagName() == QLatin1String(rootFourBand)) {
            form = FourBand;
        } else if (root.tagName() == QLatin1String(rootSixteenBand)) {
            form = SixteenBand;
        }
    }
    m_form = form;
    return m_form != NoForm;
}

bool CEqXmlForm::elementValue(const QString &name, double &value) const
{
    const QDomElement element = m_eq.firstChildElement(name);
    for (QDomNode node = element.firstChild(); !node.isNull(); node = node.nextSibling()) {
        if (node.isText()) {
            // Text that is no number reads as 0.0.
            value = node.nodeValue().toDouble();
            return true;
        }
    }
    return false;
}

bool CEqXmlForm::value(Key key, int band, double &value) const
{
    return elementValue(elementName(key, band), value);
}

double CEqXmlForm::onValue() const
{
    double on = 0.0;
    if (m_form == SixteenBand && !m_eq.firstChildElement(QLatin1String(onSixteenBand)).isNull()) {
        elementValue(QLatin1String(onSixteenBand), on);
    } else {
        elementValue(QLatin1String(onFourBand), on);
    }
    return on;
}

void CEqXmlForm::readKeys(CEqFilter &filter, int band, int readableKeys, Key lastKey) const
{
    for (int position = FrequencyKey; position <= lastKey; ++position) {
        const Key key = Key(position);
        double number = EqDefaultValues[key];
        if (position < readableKeys) {
            value(key, band, number);
        }
        applyValue(filter, key, number);
    }
}

CEqXmlForm::CEqXmlForm(Form form, bool on)
    : m_form(form)
{
    const bool sixteen = form == SixteenBand;
    QDomElement root = m_document.createElement(sixteen ? rootSixteenBand : rootFourBand);
    m_document.appendChild(root);
    m_eq = m_document.createElement(eqTag);
    root.appendChild(m_eq);
    QDomElement remarks = m_document.createElement(remarksTag);
    remarks.appendChild(m_document.createTextNode(QString()));
    m_eq.appendChild(remarks);
    QDomElement onElement = m_document.createElement(sixteen ? onSixteenBand : onFourBand);
    onElement.appendChild(
        m_document.createTextNode(on ? QStringLiteral("1.0") : QStringLiteral("0.0")));
    m_eq.appendChild(onElement);
}

void CEqXmlForm::append(Key key, int band, double value)
{
    QDomElement element = m_document.createElement(elementName(key, band));
    element.appendChild(m_document.createTextNode(formatValue(value)));
    m_eq.appendChild(element);
}

QString CEqXmlForm::text() const
{
    QString text = m_document.toString(1);
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char(' '));
    return text;
}

} // namespace quorvel::CoreLib::DataTypes
