#include "Gui/DetailsViews/CChannelDetailsPageLoadMonKelo.h"

namespace P7742::GUI::DetailsViews {

QList<CChannelDetailsPageLoadMon::LoadMonRow> CChannelDetailsPageLoadMonKelo::rows() const
{
    return { LMR_Error, LMR_ZMax, LMR_ZMin, LMR_PilotLevel, LMR_Threshold, LMR_Deviation, LMR_LastError };
}

QString CChannelDetailsPageLoadMonKelo::propertiesForMonitoring(LoadMonRow row) const
{
    static const char *const names[] = { "ChErr_En_ImpErr", "En_PzMax",      "En_PzMin",
                                         "En_PilotLevel",   "En_UThreshold", "En_ZCalibrate",
                                         "En_ZLoadMon",     "En_ZLastErr",   "" };
    return int(row) >= 0 && int(row) < 9 ? QString::fromLatin1(names[row]) : QString();
}

void CChannelDetailsPageLoadMonKelo::createErrorLed(int w)
{
    const CLoadMonWayInfo &way = ways().at(w);
    const QString name = way.wayRecord == 1 ? QStringLiteral("ChErr_En_ImpErrLf") : QStringLiteral("ChErr_En_ImpErrHf");
    if (CControlData *led = wayItem(quorvel::Gui::RCT_Led, name, rowFunction(LMR_Error, w), RU_ItemRange, 0,
                                    way.channelOffset)) {
        led->setMinimumSize(QSizeF(15, 15));
        led->setMaximumSize(QSizeF(15, 15));
    }
}

void CChannelDetailsPageLoadMonKelo::createThreshDigital(int w)
{
    const CLoadMonWayInfo &way = ways().at(w);
    wayItem(quorvel::Gui::RCT_Digital, propertiesForMonitoring(LMR_Threshold), rowFunction(LMR_Threshold, w),
            RU_PropertyRange, quint16(way.wayRecord), way.channelOffset);
}

} // namespace P7742::GUI::DetailsViews
