#pragma once

// CServiceFunctionsActions: one request of the service-functions dialog, or its answer.

#include <QMetaType>
#include <QString>

namespace P7742::GUI {

// A request kind: 0 nothing, 1 read, 2 write. In an answer, 1 means the value was read and
// stands in the fields. A new value asks for nothing.
struct CServiceFunctionsActions
{
    enum RequestKind : qint32 {
        RK_None = 0,
        RK_Read = 1,
        RK_Write = 2,
    };

    qint32 m_hwVariantsRequest = RK_None;
    bool m_hwVariants100V = false;
    bool m_hwVariantsLcdTypeN = false;
    bool m_hwVariantsLcdTypeP2 = false;
    bool m_hwVariantsAdditionalFeatures = false;
    // 0 none, 1 to 7 the erase commands of the dialog.
    qint32 m_eraseCmd = 0;
    qint32 m_eraseOptsRequest = RK_None;
    bool m_eraseOptFwVersionNo = false;
    bool m_eraseOptBaseSettings = false;
    bool m_eraseOptUserSettings = false;
    bool m_eraseOptLogFile = false;
    bool m_eraseOptAmpPreset = false;
    bool m_eraseOptEventLog = false;
    qint32 m_serialNumberRequest = RK_None;
    QString m_serialNumber;
    qint32 m_ownerNameRequest = RK_None;
    QString m_ownerName;
    // 1: boot the amplifier; 1: set its clock.
    qint32 m_bootDevice = 0;
    qint32 m_setClock = 0;
};

} // namespace P7742::GUI

Q_DECLARE_METATYPE(P7742::GUI::CServiceFunctionsActions)
