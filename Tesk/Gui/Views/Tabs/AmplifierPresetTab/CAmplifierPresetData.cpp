// A preset slot row's value.
#include "CAmplifierPresetData.h"

namespace P7742::GUI::Views::Tabs::AmplifierPresetTab {

namespace PresetDataParts {
constexpr int kFirstAlarmSlot = 10;
constexpr int kFirstBackupSlot = 13;
constexpr int kLastBackupSlot = 15;
} // namespace PresetDataParts

QString CAmplifierPresetData::slotName(int record)
{
    using namespace PresetDataParts;
    const QString number = QStringLiteral("%1").arg(record, 2, 10, QLatin1Char('0'));
    if (record >= kFirstAlarmSlot && record < kFirstBackupSlot)
        return number + QStringLiteral(" (Alarm)");
    if (record >= kFirstBackupSlot && record <= kLastBackupSlot)
        return number + QStringLiteral(" (Backup)");
    return number + QStringLiteral(" (User)");
}

} // namespace P7742::GUI::Views::Tabs::AmplifierPresetTab
