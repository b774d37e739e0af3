#pragma once

// CSystemCheckDelegateData: what a system-check cell shows of its row: the check status, the
// calibrated and measured impedance, the allowed range in percent of the calibrated value and
// the failing state codes stored per way. Travels in QVariant (role 256 and 257 values).

#include <QMetaType>
#include <QObject>
#include <QString>

namespace P7742::GUI::Views::SystemCheckTable {

// The check status of a row.
enum SystemCheckStatus : int {
    SCS_NoResult = -1, // nothing drawn, no attention
    SCS_NoFault = 0,
    SCS_Fault = 1, // drawn, and the row gets the attention background
};

class CSystemCheckDelegateData : public QObject
{
    Q_OBJECT

public:
    explicit CSystemCheckDelegateData(QObject *parent = nullptr);
    // Copies the values (no parent).
    CSystemCheckDelegateData(const CSystemCheckDelegateData &other);
    CSystemCheckDelegateData &operator=(const CSystemCheckDelegateData &other);
    ~CSystemCheckDelegateData() override;

    // All seven values (doubles exactly).
    bool operator==(const CSystemCheckDelegateData &other) const;
    bool operator!=(const CSystemCheckDelegateData &other) const { return !(*this == other); }

    SystemCheckStatus status() const { return m_status; }
    void setStatus(SystemCheckStatus status) { m_status = status; }
    double calibrate() const { return m_calibrate; }
    void setCalibrate(double ohm) { m_calibrate = ohm; }
    double loadCheck() const { return m_loadCheck; }
    void setLoadCheck(double ohm) { m_loadCheck = ohm; }
    int zMin() const { return m_zMin; }
    void setZMin(int percent) { m_zMin = percent; }
    int zMax() const { return m_zMax; }
    void setZMax(int percent) { m_zMax = percent; }
    // Way 1, or way 0 for any other way.
    int lastError(int way) const { return way == 1 ? m_lastError1 : m_lastError0; }
    void setLastError(int way, int code) { (way == 1 ? m_lastError1 : m_lastError0) = code; }

    // The status of a state code: the load-check table for "En_En_LoadCheckState", the
    // calibration table for any other name.
    static int mapToStatus(const QString &stateProperty, int code);
    // Registers the metatype "CSystemCheckDelegateData" (once).
    static void registerClass();

private:
    double m_calibrate = 0.0;
    double m_loadCheck = 0.0;
    SystemCheckStatus m_status = SCS_NoResult;
    int m_zMin = 0;
    int m_zMax = 0;
    int m_lastError0 = 0;
    int m_lastError1 = 0;
};

} // namespace P7742::GUI::Views::SystemCheckTable

Q_DECLARE_METATYPE(P7742::GUI::Views::SystemCheckTable::CSystemCheckDelegateData)
