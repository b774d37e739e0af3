#pragma once

#include <QString>

namespace quorvel::RemLib::RemoteDriver {

// Presentation of one property on one kind of remote control.
struct CControlFunctionInfo
{
    quint8 m_access = 0;
    QString m_propertyName;
    int m_controlType = 0;
    int m_mainColorId = -1;
    int m_subColorId = -1;
    int m_flags = 0;
    QString m_description;
};

} // namespace quorvel::RemLib::RemoteDriver
