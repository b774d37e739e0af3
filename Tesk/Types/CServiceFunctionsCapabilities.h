#pragma once

// CServiceFunctionsCapabilities: what the service-functions dialog shows for one amplifier.

#include <QMetaType>

namespace P7742::GUI {

// Each flag shows one element of the dialog (shown when true); the lengths limit the line
// edits. A new set shows nothing.
struct CServiceFunctionsCapabilities
{
    bool m_hwVariants = false;
    bool m_hwVariants100V = false;
    bool m_hwVariantsLcdTypeN = false;
    bool m_hwVariantsLcdTypeP2 = false;
    bool m_hwVariantsAdditionalFeatures = false;
    bool m_eraseCmds = false;
    bool m_eraseCmdFwVersionNo = false;
    bool m_eraseCmdBaseSettings = false;
    bool m_eraseCmdUserSettings = false;
    bool m_eraseCmdLogFile = false;
    bool m_eraseCmdAmpPreset = false;
    bool m_eraseCmdEventLog = false;
    bool m_eraseCmdIdSettings = false;
    bool m_eraseOpts = false;
    bool m_eraseOptFwVersionNo = false;
    bool m_eraseOptBaseSettings = false;
    bool m_eraseOptUserSettings = false;
    bool m_eraseOptLogFile = false;
    bool m_eraseOptAmpPreset = false;
    bool m_eraseOptEventLog = false;
    bool m_serialNumber = false;
    qint32 m_serialNumberMaxLength = 0;
    bool m_ownerName = false;
    qint32 m_ownerNameMaxLength = 0;
    bool m_bootDevice = false;
    bool m_setClock = false;
};

} // namespace P7742::GUI

Q_DECLARE_METATYPE(P7742::GUI::CServiceFunctionsCapabilities)
