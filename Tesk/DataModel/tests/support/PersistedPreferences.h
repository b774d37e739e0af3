#pragma once

// The preferences that one test program leaves in the store and another reads back.

#include "DataModel/userPreferences.h"

#include <QSettings>
#include <QVariantList>

// Points the settings store at TESK_DM_PERSIST_DIR; false when it is not set.
inline bool usePersistedPreferencesStore()
{
    const QString dir = qEnvironmentVariable("TESK_DM_PERSIST_DIR");
    if (dir.isEmpty())
        return false;
    for (const auto format : { QSettings::NativeFormat, QSettings::IniFormat })
        QSettings::setPath(format, QSettings::UserScope, dir);
    return true;
}

inline void setPersistedPreferences(P7742::DataModel::CUserPreferences &p)
{
    using namespace P7742::DataModel;
    using Prefs = CUserPreferences;
    p.setCanMaster(1);
    p.setCanDataRate(50);
    p.addDedicatedOstraAddr(
        CDedicatedOstraAddress(QStringLiteral("192.0.2.10"), QStringLiteral("front of house")));
    p.addDedicatedOstraAddr(CDedicatedOstraAddress(QStringLiteral("192.0.2.11"), QString()));
    p.setWinkTime(42);
    p.setWinkAmplifierBuzz(true);
    p.setAccessLevelSelected(Prefs::EAccessLevel::Service);
    p.setStartMaximized(true);
    p.setStartView(VT_ServiceView);
    p.setStartShowMessage(true);
    p.setGraphicsColorPalette(P7742::CP_Day);
    p.setGraphicsScreenSizeHor(1234);
    p.setGraphicsScreenSizeVer(777);
    p.setUnitWeight(Prefs::UnitWeight(1));
    p.setUnitLength(Prefs::UnitLength::Feet);
    p.setUnitDelay(Prefs::UnitDelay::Feet);
    p.setUnitTemperature(Prefs::UnitTemperature::Fahrenheit);
    p.setStartMode(CProjectSettingsRecord::SM_Show);
    p.setDetailView(Prefs::DetailViews(QFlag(0x21)));
}

// Every stored preference, in write order.
inline QVariantList persistedPreferenceValues(const P7742::DataModel::CUserPreferences &p)
{
    QVariantList values { p.canMaster(), p.canDataRate() };
    for (const auto &entry : p.listDedicatedOstraAddr())
        values << entry.address() << entry.note();
    values << p.winkTime() << p.winkAmplifierBuzz() << int(p.accessLevelSelected())
           << p.startMaximized() << int(p.startView()) << p.startShowMessage()
           << int(p.graphicsColorPalette()) << p.graphicsScreenSizeHor()
           << p.graphicsScreenSizeVer() << int(p.unitWeight()) << int(p.unitLength())
           << int(p.unitDelay()) << int(p.unitTemperature()) << int(p.startMode())
           << int(p.detailView());
    return values;
}
