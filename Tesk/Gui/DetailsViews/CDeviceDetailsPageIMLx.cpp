#include "Gui/DetailsViews/CDeviceDetailsPageIMLx.h"

#include "Controller/AController.h"
#include "Gui/DetailsViews/DevicePageSupport.h"
#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"
#include "Types/DetailsViews/CPageInfo.h"
#include "dataTypes/CDevicePropertyKey.h"

namespace P7742::GUI::DetailsViews {

CDeviceDetailsPageIMLx::CDeviceDetailsPageIMLx(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                               const CPageInfo &pageInfo)
    : ADeviceDetailsPageIM(parent, definition, pageInfo)
{
}

QString CDeviceDetailsPageIMLx::propertyForFunction(int function, bool digital) const
{
    // Functions 26 to 39: the part after "InputMonitoring_Analog_" or "_Digital_"; the
    // digital inputs' own state LEDs by full name.
    static const char *const analog[] = { "Mode", "Enable", "Err", "NotchOut", "DetectionTime", "Freq", nullptr, "Q",
                                          "Threshold", "Voltage", "PSP", nullptr, nullptr, nullptr };
    static const char *const digitalNames[] = { "Mode", "Enable", "Err", "NotchOut", "DetectionTime", "Freq", nullptr,
                                                "Q", "Threshold", "Level", "PSP", nullptr, nullptr, nullptr };
    const int index = function - F_ModeList;
    if (index < 0 || index >= 14)
        return QString();
    if (digital) {
        switch (function) {
        case F_Lock:
            return QStringLiteral("Input_Digital_Lock");
        case F_DataPri:
            return QStringLiteral("Input_Digital_NvDataPri");
        case F_DataSec:
            return QStringLiteral("Input_Digital_NvDataSec");
        default:
            break;
        }
    }
    const char *name = digital ? digitalNames[index] : analog[index];
    return name ? QStringLiteral("InputMonitoring_%1_%2").arg(digital ? QLatin1String("Digital") : QLatin1String("Analog"),
                                                               QLatin1String(name))
                : QString();
}

int CDeviceDetailsPageIMLx::inputCount() const
{
    return devicePageSupport::supportsProperty(pageInfo().targetKey().deviceId(),
                                               QStringLiteral("InputMonitoring_Digital_Mode"))
               ? ADeviceDetailsPageIM::inputCount()
               : 0;
}

int CDeviceDetailsPageIMLx::inputMode() const
{
    Controller::AController *controller = installedController();
    DataModel::CDeviceRecord device(DataModel::CDeviceRecord::M_InputMode);
    device.setUniqueId(QVariant(uint(pageInfo().targetKey().deviceId())));
    if (!controller || !controller->getRecord(&device))
        return 1;
    return device.inputMode2();
}

bool CDeviceDetailsPageIMLx::showsDigital(int inputMode, int column)
{
    switch (inputMode) {
    case 2:
        return column == 0 || column == 1;
    case 3:
        return column == 2 || column == 3;
    case 4:
        return column >= 0 && column <= 3;
    default:
        return false;
    }
}

CDeviceDetailsPageIMLx::ItemRule CDeviceDetailsPageIMLx::analogRule(int function, bool digitalShown)
{
    if (function == F_ModeList)
        return { false, true };
    return { !digitalShown, true };
}

CDeviceDetailsPageIMLx::ItemRule CDeviceDetailsPageIMLx::digitalRule(int function, bool shown, int mode)
{
    switch (function) {
    case F_Notch:
    case F_Frequency:
    case F_FrequencyFine:
    case F_Q:
    case F_Threshold:
        return { shown, mode == 0 };
    case F_Detected:
    case F_Pilot:
        return { shown && mode == 0, true };
    case F_Lock:
        return { shown && (mode == 1 || mode == 2), true };
    case F_DataPri:
    case F_DataSec:
        return { shown && mode == 2, true };
    default: // enable switch, error LED, detection time, mode list
        return { shown, true };
    }
}

void CDeviceDetailsPageIMLx::createPilotLockSection()
{
    const int count = inputCount();
    for (int i = 0; i < count; ++i) {
        QGraphicsItem *created = createItem(quorvel::Gui::RCT_List, propertyForFunction(F_ModeList, i > 3), F_ModeList,
                                            m_contentWidget, RU_ItemRange, quint16(i % 4 + 1), 0);
        if (CControlData *list = created ? CControlData::topLevelControl(created) : nullptr) {
            list->setLabel(QString(), Qt::AlignBottom);
            m_items[F_ModeList] << list;
        }
    }
}

void CDeviceDetailsPageIMLx::updateInputs()
{
    const int mode = inputMode();
    auto apply = [](CControlData *item, const ItemRule &rule, bool usability) {
        if (!item)
            return;
        item->setVisible(rule.visible);
        if (usability)
            item->setItemEnabled(rule.enabled);
    };
    const int positional[] = { F_ModeList, F_Enable, F_Error, F_Notch, F_DetectionTime, F_Frequency, F_FrequencyFine,
                               F_Q, F_Threshold, F_Detected, F_Pilot };
    for (int k = 0; k < 4; ++k) {
        const bool shown = showsDigital(mode, k);
        for (int function : positional) {
            const QList<CControlData *> list = m_items.value(function);
            if (list.size() <= k + 4)
                continue;
            // Only the items a monitoring mode can disable have their usability set.
            const bool usability = !digitalRule(function, true, 1).enabled;
            apply(list.at(k), analogRule(function, shown), false);
            apply(list.at(k + 4), digitalRule(function, shown, m_modes[k]), usability);
        }
        for (int function : { int(F_Lock), int(F_DataPri), int(F_DataSec) }) {
            const QList<CControlData *> list = m_items.value(function);
            if (list.size() > k)
                apply(list.at(k), digitalRule(function, shown, m_modes[k]), false);
        }
    }
}

void CDeviceDetailsPageIMLx::layoutContent()
{
    const qreal W = m_contentWidget ? m_contentWidget->geometry().width() : 0;
    const qreal H = m_contentWidget ? m_contentWidget->geometry().height() : 0;
    if (W > 0 && H > 0) {
        const QList<CControlData *> lists = m_items.value(F_ModeList);
        for (int i = 0; i < lists.size(); ++i) {
            CControlData *list = lists.at(i);
            list->setPos(QPointF(int(0.25 * W + (i % 4) * 0.185 * W), int(0.05 * H)));
            list->setRect(QRectF(list->rectangle().topLeft(), QSizeF(int(0.18 * W), list->rectangle().height())));
        }
    }
    ADeviceDetailsPageIM::layoutContent();
    updateInputs();
}

void CDeviceDetailsPageIMLx::onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers,
                                           QVariant extra)
{
    if (int(type) == 4 && (changedMembers & DataModel::CDevicePropertyRecord::M_Value)) {
        const quorvel::CoreLib::DataTypes::CDevicePropertyKey key(id.toString());
        Controller::AController *controller = installedController();
        if (key.isValid() && key.propertyName() == QLatin1String("InputMonitoring_Digital_Mode")
            && key.deviceId() == pageInfo().targetKey().deviceId() && controller) {
            DataModel::CDevicePropertyRecord record(DataModel::CDevicePropertyRecord::M_Value);
            record.setUniqueId(id);
            const int digitalInput = key.recordNumber();
            if (controller->getRecord(&record) && digitalInput >= 1 && digitalInput <= 4) {
                m_modes[digitalInput - 1] = record.value().toInt();
                updateInputs();
            }
        }
    } else if (int(type) == 1 && (changedMembers & DataModel::CDeviceRecord::M_InputMode)) {
        updateInputs();
    }
    ADeviceDetailsPageIM::onDataChanged(type, id, changedMembers, extra);
}

} // namespace P7742::GUI::DetailsViews
