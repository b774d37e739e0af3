#include "Controller/P7742Text.h"

#include "ApplicationMode.h"

namespace P7742 {

using quorvel::CoreLib::DataTypes::UnitDelay;
using quorvel::CoreLib::DataTypes::UnitLength;

QString P7742Text::viewName(int viewType)
{
    switch (viewType) {
    case 1:
        return tr("Home");
    case 2:
        return tr("Devices");
    case 3:
        return tr("Groups");
    case 4:
        return tr("Service");
    case 12:
        return tr("Snapshots & System settings");
    case 13:
        return tarvex();
    case 14:
        return tr("System check & %1").arg(arrayVerification());
    case 999:
        return tr("Developer");
    default:
        return QString();
    }
}

QString P7742Text::snapshotTypeName(int snapshotType)
{
    switch (snapshotType) {
    case 0:
        return tr("Snapshot");
    case 1:
        return tr("System settings");
    default:
        return tr("Undefined");
    }
}

QString P7742Text::lengthMeasuringUnit(UnitLength unit)
{
    switch (unit) {
    case UnitLength::Meter:
        return tr("Meter");
    case UnitLength::Feet:
        return tr("Feet");
    }
    return QString();
}

QString P7742Text::delayMeasuringUnit(UnitDelay unit)
{
    switch (unit) {
    case UnitDelay::Ms:
        return tr("Milliseconds");
    case UnitDelay::Meter:
        return tr("Meter");
    case UnitDelay::Feet:
        return tr("Feet");
    }
    return QString();
}

QString P7742Text::deviceConnectionProblem()
{
    return tr("The selected device was found on the network but a connection could not be established.\n"
              "Please verify its IP configuration.");
}

QString P7742Text::devicesConnectionProblem()
{
    return tr("A connection could not be established with at least one of the selected devices.\n"
              "Please verify their IP configuration.");
}

QString P7742Text::inputModeChangedNotification()
{
    return tr("The input settings of the following amplifiers were changed to match their input "
              "mode: %1\nReason: the input mode was changed or the project was written by an "
              "earlier version.");
}

QString P7742Text::remoteItemName(quorvel::Gui::RemoteControlType type)
{
    using namespace quorvel::Gui;
    switch (type) {
    case RCT_Channel:
        return tr("Channel");
    case RCT_Fader:
        return tr("Fader");
    case RCT_Digital:
        return tr("Digital");
    case RCT_Switch:
        return tr("Switch");
    case RCT_List:
        return tr("List");
    case RCT_Eq:
    case RCT_Eq16Band:
    case RCT_Eq4Band:
    case RCT_Eq64BandOverview:
    case RCT_Eq16BandLarge:
    case RCT_Eq4BandLarge:
    case RCT_Eq16BandCurveSel:
    case RCT_Eq16BandCurveSelLarge:
        return tr("EQ");
    case RCT_Meter:
        return tr("Meter");
    case RCT_Led:
        return tr("LED");
    case RCT_Display:
        return tr("Display");
    case RCT_Text:
        return tr("Text");
    case RCT_Frame:
        return tr("Frame");
    case RCT_Line:
        return tr("Line");
    case RCT_Picture:
        return tr("Picture");
    case RCT_Logo:
        return tr("Quorvel logo");
    case RCT_SwitchMultiple:
        return tr("Multiple");
    case RCT_SwitchRadio:
        return tr("Radio");
    default:
        return QString();
    }
}

namespace {

// Pairing of one channel pair: 0 dual channel, 1 mix, 2 two-way active.
QString pairText(int pairing)
{
    switch (pairing) {
    case 0:
        return P7742Text::tr("Dual Channel");
    case 1:
        return P7742Text::tr("Mix TOP/SUB");
    case 2:
        return P7742Text::tr("2-Way Active");
    default:
        return QString();
    }
}

// Pairings of channels 1/2 and 3/4 by the four-channel output mode.
struct FourChannelMode
{
    int first;
    int second;
};
constexpr FourChannelMode kFourChannelModes[] = {
    { 0, 0 }, { 1, 0 }, { 2, 0 }, { 0, 1 }, { 0, 2 }, { 1, 1 }, { 2, 1 }, { 1, 2 }, { 2, 2 },
};

} // namespace

QString P7742Text::outputMode(int mode, int channelCount)
{
    if (channelCount == 2)
        return (mode >= 0 && mode <= 2) ? pairText(mode) : QString();
    if (channelCount == 4 && mode >= 0 && mode < int(std::size(kFourChannelModes))) {
        const FourChannelMode &m = kFourChannelModes[mode];
        return pairText(m.first) + QLatin1String(" / ") + pairText(m.second);
    }
    return QString();
}

QString P7742Text::tarvex()
{
    return tr("Tarvex");
}

QString P7742Text::arrayVerification()
{
    return tr("Array verification");
}

QString P7742Text::systemCheck()
{
    return tr("System check");
}

QString P7742Text::configuration()
{
    return tr("Configuration");
}

QString P7742Text::tuning()
{
    return tr("Tuning");
}

QString P7742Text::show()
{
    return tr("Show");
}

QString P7742Text::operationModeName(int mode)
{
    switch (mode) {
    case AOM_Edit:
        return configuration();
    case AOM_Rehearse:
        return tuning();
    case AOM_Show:
    case AOM_ShowNLock:
        return show();
    default:
        return QString();
    }
}

QString P7742Text::online()
{
    return tr("Online");
}

QString P7742Text::tvTargetProfileMismatchTooltip()
{
    return tr("Plenaris reports the target profile of this slot does not match the venue.\n"
              "Recalculation in Plenaris is recommended.");
}

QString P7742Text::tvClearRequest()
{
    return tr("You are about to clear all Tarvex data.\nThis will remove all slots stored in the "
              "assigned amplifier channels and switch the respective channels to slot 1 "
              "(Bypass).\n\nClick OK to clear or Cancel to abort.");
}

QString P7742Text::tvTargetProfileMismatchWarning()
{
    return tr("Plenaris reports the target profile of one of the slots included in your "
              "selection does not match the venue.\nRecalculation in Plenaris is "
              "recommended.\n\nClick OK to send anyway or Cancel to abort.");
}

QString P7742Text::fileFilterTeskP()
{
    return tr("Tesk files (*.%1)").arg(QStringLiteral("teskp"));
}

QString P7742Text::fileNameService()
{
    return tr("Varo service file (*.%1)").arg(QStringLiteral("varo"));
}

QString P7742Text::fileFilterVaro()
{
    return tr("Varo files (*.%1)").arg(QStringLiteral("varo"));
}

QString P7742Text::filleFilterProjectOpen()
{
    return tr("Tesk/Plenaris files (*.%1 *.%2)").arg(QStringLiteral("teskp"), QStringLiteral("plx2"));
}

QString P7742Text::fileFilterEQ()
{
    return tr("Quorvel EQ files (*.%1)").arg(QStringLiteral("rcp"));
}

QString P7742Text::fileFilterTemplates()
{
    return tr("Tesk Template files (*.%1)").arg(QStringLiteral("tkt"));
}

QString P7742Text::fileFilterPLX2()
{
    return tr("Plenaris files (*.%1)").arg(QStringLiteral("plx2"), 0, QLatin1Char(' '));
}

} // namespace P7742
