#include "Controller/CPropertyFilter.h"

namespace P7742::Controller {

CPropertyFilter::CPropertyFilter(QObject *parent)
    : QObject(parent)
{
}

CPropertyFilter::CPropertyFilter(const QString &name, const QStringList *properties, AmpPropertyFilterType type,
                                 QObject *parent)
    : QObject(parent)
    , m_type(type)
    , m_name(name)
{
    if (properties)
        setProperties(*properties);
}

void CPropertyFilter::setProperties(const QStringList &properties)
{
    m_properties.clear();
    addProperties(properties);
}

void CPropertyFilter::addProperties(const QStringList &properties)
{
    for (const QString &name : properties)
        m_properties.insert(name);
}

} // namespace P7742::Controller
