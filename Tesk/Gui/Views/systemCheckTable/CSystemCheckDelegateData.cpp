// The values of a system-check cell and the status of a state code.
#include "CSystemCheckDelegateData.h"

#include <iterator>

namespace P7742::GUI::Views::SystemCheckTable {

CSystemCheckDelegateData::CSystemCheckDelegateData(QObject *parent)
    : QObject(parent)
{
    registerClass();
}

CSystemCheckDelegateData::CSystemCheckDelegateData(const CSystemCheckDelegateData &other)
    : QObject(nullptr)
{
    *this = other;
}

CSystemCheckDelegateData &CSystemCheckDelegateData::operator=(const CSystemCheckDelegateData &other)
{
    m_calibrate = other.m_calibrate;
    m_loadCheck = other.m_loadCheck;
    m_status = other.m_status;
    m_zMin = other.m_zMin;
    m_zMax = other.m_zMax;
    m_lastError0 = other.m_lastError0;
    m_lastError1 = other.m_lastError1;
    return *this;
}

CSystemCheckDelegateData::~CSystemCheckDelegateData() = default;

bool CSystemCheckDelegateData::operator==(const CSystemCheckDelegateData &other) const
{
    return m_calibrate == other.m_calibrate && m_loadCheck == other.m_loadCheck && m_status == other.m_status &&
        m_zMin == other.m_zMin && m_zMax == other.m_zMax && m_lastError0 == other.m_lastError0 &&
        m_lastError1 == other.m_lastError1;
}

int CSystemCheckDelegateData::mapToStatus(const QString &stateProperty, int code)
{
    // Load check: 0-7 no fault, 8-13 fault. Calibration: 0-4 no fault, 5 no result, 6-11 fault.
    static const int loadCheck[] = { 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1 };
    static const int calibration[] = { 0, 0, 0, 0, 0, -1, 1, 1, 1, 1, 1, 1 };
    if (stateProperty == QLatin1String("En_En_LoadCheckState"))
        return code >= 0 && code < int(std::size(loadCheck)) ? loadCheck[code] : -1;
    return code >= 0 && code < int(std::size(calibration)) ? calibration[code] : -1;
}

void CSystemCheckDelegateData::registerClass()
{
    static const int id = qRegisterMetaType<CSystemCheckDelegateData>("CSystemCheckDelegateData");
    Q_UNUSED(id)
}

} // namespace P7742::GUI::Views::SystemCheckTable
