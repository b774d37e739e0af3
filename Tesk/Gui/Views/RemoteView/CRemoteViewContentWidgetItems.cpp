// The canvas's items: conversion into the application's classes when an item's function
// changes (function switches, channel strips by their channel's setup, EQ controls by their
// property), and filling an item from its record.
#include "CRemoteViewContentWidget.h"
#include "CRemoteControlsScene.h"
#include "RemoteViewSteps.h"

#include "Controller/AController.h"
#include "Controller/CRemLib.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/remoteControl.h"
#include "Gui/GraphicsItems/ItemReplacements.h"

#include "CSpeakerSetupInfo.h"
#include "Graphics/Items/graphicsChannel.h"
#include "Graphics/Items/graphicsChannel2Way.h"
#include "Graphics/Items/graphicsChannel2WayTV.h"
#include "Graphics/Items/graphicsChannelTV.h"
#include "Graphics/Items/graphicsEqControl.h"
#include "Graphics/Items/graphicsEq_.h"
#include "Graphics/Items/graphicsSwitch.h"
#include "dataTypes/CDeviceChannelKey.h"

#include <memory>
#include <typeinfo>

namespace P7742::GUI::Views::RemoteView {

using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CKey;
using quorvel::Gui::Graphics::Items::CControlData;
namespace Items = quorvel::Gui::Graphics::Items;
namespace Gui = quorvel::Gui;
using DataModel::CRemoteControlRecord;

namespace {

constexpr quint64 kStoredValuesMembers = 0x100100000;

// Split-button icons of a group switch by its property.
int splitButtonIcon(const QString &propertyName)
{
    if (propertyName == QLatin1String("Config_Mute"))
        return 2;
    if (propertyName == QLatin1String("Tarvex_Enable"))
        return 3;
    return 1;
}

template<typename Strip>
std::unique_ptr<CControlData> stripAs(const Items::AGraphicsChannel &channel)
{
    if (typeid(channel) == typeid(Strip))
        return nullptr;
    return std::make_unique<Strip>(channel);
}

} // namespace

bool CRemoteViewContentWidget::replaceChannelStrip(const CKey &key, CControlData **item)
{
    auto *channel = dynamic_cast<Items::AGraphicsChannel *>(*item);
    Controller::AController *controller = installedController();
    if (!channel || !controller)
        return false;
    const CDeviceChannelKey channelKey(key.deviceId(), key.channelNumber());
    DataModel::CDeviceChannelRecord record(DataModel::CDeviceChannelRecord::M_SpeakerSetup);
    record.setUniqueId(channelKey.toString());
    if (!controller->getRecord(&record))
        return false;
    const int ways = record.speakerSetup().wayCount();
    const bool array = record.speakerSetup().isTVSetup();
    std::unique_ptr<CControlData> strip;
    if (ways <= 1) {
        strip = array ? stripAs<Items::CGraphicsChannelTV>(*channel) : stripAs<Items::CGraphicsChannel>(*channel);
    } else if (key.channelNumber() == 2 || key.channelNumber() == 4) {
        return false; // the second half of a two-way pair
    } else {
        strip = array ? stripAs<Items::CGraphicsChannel2WayTV>(*channel)
                      : stripAs<Items::CGraphicsChannel2Way>(*channel);
    }
    if (!strip)
        return false;
    CControlData *replacement = strip.release();
    if (!remoteScene()->replaceItem(*item, replacement, this))
        return false; // refused: the scene deleted the strip, the old item stays
    *item = replacement;
    return true;
}

bool CRemoteViewContentWidget::checkForControlReplacement(const CKey &key, CControlData **item)
{
    if (!item || !*item)
        return false;
    if ((*item)->controlType() == Gui::RCT_Channel)
        return replaceChannelStrip(key, item);
    return GraphicsItems::replaceForKey(item, key, [this](CControlData *old, CControlData *replacement) {
        return remoteScene()->replaceItem(old, replacement, this);
    });
}

void CRemoteViewContentWidget::bindEq(CControlData *item, const QString &propertyName)
{
    auto *control = dynamic_cast<Items::CGraphicsEqControl *>(item);
    if (!control)
        return;
    const bool large = int(item->controlFlags()) & kLargeEqFlag;
    const Gui::RemoteControlType type =
        propertyName.isEmpty() ? Gui::RCT_Unknown
                               : eqItemType(Controller::CRemLib::extendedId(propertyName), large);
    std::unique_ptr<CControlData> created(type == Gui::RCT_Unknown ? nullptr : CControlData::createItem(type));
    auto *eq = dynamic_cast<Items::AGraphicsEq *>(created.get());
    if (eq && control->setEqControl(eq)) {
        created.release();
        return;
    }
    control->setEqControl(nullptr);
}

void CRemoteViewContentWidget::onRemoteItemFunctionKeyChanged(CControlData **item, const CKey &key)
{
    if (!item || !*item)
        return;
    const Gui::RemoteControlType type = (*item)->controlType();
    const Gui::TargetType target = (*item)->targetType();
    QString name;
    if (key.isValid() && type != Gui::RCT_Channel && (target == Gui::TT_Group || target == Gui::TT_DirectAccess))
        name = key.propertyName();
    if (!name.isEmpty()) {
        switch (type) {
        case Gui::RCT_Switch:
            checkForControlReplacement(key, item);
            if (auto *sw = dynamic_cast<Items::CGraphicsSwitch *>(*item); sw && (*item)->targetType() == Gui::TT_Group)
                sw->SetSplitButtonIcon(splitButtonIcon(name));
            break;
        case Gui::RCT_SwitchRadio:
            checkForControlReplacement(key, item);
            break;
        case Gui::RCT_Eq:
            bindEq(*item, name);
            break;
        default:
            break;
        }
        if ((*item)->isListControl())
            fillItemValueList(*item);
        return;
    }
    switch (type) {
    case Gui::RCT_Channel:
    case Gui::RCT_Switch:
        checkForControlReplacement(key, item);
        break;
    case Gui::RCT_Eq:
        bindEq(*item, QString());
        break;
    case Gui::RCT_SwitchRadio:
        (*item)->clearValues(QString());
        checkForControlReplacement(key, item);
        break;
    default:
        break;
    }
}

void CRemoteViewContentWidget::fillItem(CControlData **item, const CRemoteControlRecord *record)
{
    if (!item || !*item || !record)
        return;
    CRemoteItemView::fillItem(item, record);
    if (!*item || !record->isValid(DataModel::VM_Key))
        return;
    onRemoteItemFunctionKeyChanged(item, record->functionKey());
    if ((*item)->controlType() != Gui::RCT_List)
        return;
    const auto apply = [&](const CRemoteControlRecord &values) {
        for (const CKey &key : record->propertyKeys())
            (*item)->setRemoteValue(values.value(key), QVariant(key.toString()), false);
    };
    if (record->isValid(kValuesMember)) {
        apply(*record);
        return;
    }
    Controller::AController *controller = installedController();
    CRemoteControlRecord stored(kStoredValuesMembers);
    stored.setUniqueId(QVariant::fromValue<qulonglong>((*item)->uniqueId()));
    if (controller && controller->getRecord(&stored))
        apply(stored);
}

} // namespace P7742::GUI::Views::RemoteView
