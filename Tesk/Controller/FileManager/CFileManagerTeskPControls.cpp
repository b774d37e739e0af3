// The project-file reader: the remote-control items of a file, re-created under new ids,
// and the repairs of older files' items.
#include "CFileManagerTeskP.h"

#include "remoteControl/ARemoteControl.h"
#include "CQuorvelStyle.h"
#include "Controller/CApplication.h"
#include "Controller/CController.h"
#include "Controller/CRemoteManager.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/entryQueryCache.h"
#include "DataModel/remoteControl.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CRemoteItemKey.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>

namespace P7742::Controller::FileManager {

using namespace DataModel;
using namespace quorvel::Gui;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CKey;
using quorvel::CoreLib::DataTypes::CRemoteItemKey;
using quorvel::CoreLib::DataTypes::KeyType;

namespace ControlLoad {
constexpr unsigned long long kControlMask = CRemoteControlRecord::StoredMembers; // 0x1DC710D9EE1
const char *const kInputRouting = "X_InputRouting";

QVariant newItemId()
{
    return QVariant::fromValue(ARemoteControl::nextUniqueId(true));
}
} // namespace ControlLoad

bool CFileManagerTeskP::fixTargetIdString(CRemoteControlRecord &record)
{
    const CRemoteControlRecord::Key key = record.functionKey();
    if (record.actionType() != AT_Value || !key.isValid())
        return true;
    switch (int(record.targetType())) {
    case TT_Group:
    case TT_Snapshot:
    case TT_SystemSettings:
        return true;
    case TT_RemoteItem: {
        if (key.type() != KeyType::RemoteItem)
            return false;
        const quint64 newId = m_remoteItemIdMap.value(key.remoteItemId());
        if (newId == 0)
            return false;
        record.setFunctionKey(CRemoteItemKey(newId));
        return true;
    }
    case TT_DirectAccess: {
        if (!isRemIdFile())
            return true;
        quint16 device = 0;
        if (!projectDeviceOfRemIdKey(key, &device))
            return false;
        const int channel = key.channelNumber();
        if (record.controlType() == RCT_Channel)
            record.setFunctionKey(CDeviceChannelKey(device, channel));
        else
            record.setFunctionKey(CDevicePropertyKey(device, channel, key.propertyName(), key.recordNumber()));
        return true;
    }
    default:
        return false; // no target type above 4 (and none below 0) names something to re-key
    }
}

bool CFileManagerTeskP::fixGeometry(CRemoteControlRecord &record)
{
    QRectF rect = record.geometry();
    if (rect.x() >= 0 && rect.y() >= 0)
        return false;
    rect.moveTo(std::max(rect.x(), 0.0), std::max(rect.y(), 0.0));
    record.setGeometry(rect);
    return true;
}

bool CFileManagerTeskP::fixMissingDefaultValues(CRemoteControlRecord &record)
{
    CRemoteManager *remote = controller() ? controller()->remoteManager() : nullptr;
    const TargetType target = record.targetType();
    if (!remote || !record.isControlItem() || !record.functionKey().isValid()
        || (target != TT_DirectAccess && target != TT_Group))
        return false;
    auto lookUp = [&] {
        FunctionDefaults found;
        QVariant step;
        if (remote->propertyStepWidth(target, record.functionKey(), step, found.decimals)) {
            found.hasStep = true;
            found.step = step.toDouble();
        }
        found.hasUnit = remote->propertyUnit(target, record.functionKey(), found.unit);
        return found;
    };
    FunctionDefaults defaults;
    if (m_loadDefaults) {
        const auto key = qMakePair(int(target), CKey(record.functionKey()));
        auto known = m_loadDefaults->constFind(key);
        if (known == m_loadDefaults->constEnd())
            known = m_loadDefaults->insert(key, lookUp());
        defaults = known.value();
    } else {
        defaults = lookUp();
    }
    if (defaults.hasStep) {
        record.setStep(defaults.step);
        record.setDecimals(defaults.decimals);
    }
    if (defaults.hasUnit)
        record.setUnit(defaults.unit);
    return defaults.hasStep || defaults.hasUnit;
}

bool CFileManagerTeskP::fixInputRoutingSettings(CRemoteControlRecord &record)
{
    if (!record.isControlItem() || record.functionKey().propertyName() != QLatin1String(ControlLoad::kInputRouting))
        return false;
    CRemoteManager *remote = controller() ? controller()->remoteManager() : nullptr;
    const QRectF rect = record.geometry();
    const double x = rect.x();
    const double y = rect.y();
    const int half = int((rect.width() - 6) * 0.5);
    const QString name = record.displayName();

    // The item itself becomes the first switch.
    CRemoteControlRecord::Key key = record.functionKey();
    key.setPropertyName(QStringLiteral("Config_InputEnable1"));
    record.setControlType(RCT_Switch);
    record.setSwitchCheckable(true);
    record.setSwitchSendValue(false);
    record.setDisplayName(QStringLiteral("A1"));
    record.setFunctionKey(key);
    record.setGeometry(QRectF(x, y, half, 24));

    bool added = remote != nullptr;
    for (int input = 2; added && input <= 8; ++input) {
        CRemoteControlRecord copy(record);
        copy.setUniqueId(ControlLoad::newItemId());
        CRemoteControlRecord::Key inputKey = key;
        inputKey.setPropertyName(QStringLiteral("Config_InputEnable%1").arg(input));
        copy.setFunctionKey(inputKey);
        if (input <= 4) {
            copy.setDisplayName(QStringLiteral("A%1").arg(input));
            copy.setGeometry(QRectF(x, y + 30 * (input - 1), half, 24));
        } else {
            copy.setDisplayName(QStringLiteral("D%1").arg(input - 4));
            copy.setGeometry(QRectF(x + half + 6, int(y) + 30 * (input - 5), half, 24));
        }
        fixMissingDefaultValues(copy);
        added = remote->addRemoteItem(copy);
    }

    if (added) {
        CRemoteControlRecord label;
        label.setUniqueId(ControlLoad::newItemId());
        label.setActionType(AT_None);
        label.setControlFlags(ControlFlags(6));
        label.setControlType(RCT_Text);
        label.setTargetType(TT_None);
        label.setMainColorIndex(19);
        label.setSubColorIndex(1);
        label.setViewId(record.viewId());
        label.setJoinedId(0);
        label.setDisplayName(name);
        QFont font(QStringLiteral("Arial"), 12);
        if (auto *style = qobject_cast<CQuorvelStyle *>(QApplication::style()))
            font = style->font(7);
        label.setFont(font);
        const QFontMetrics metrics(font);
        const int width = metrics.horizontalAdvance(name) + 2;
        const double left = std::max(0.0, x + half + 3 - width / 2);
        label.setGeometry(QRectF(left, int(y) + 120, width, metrics.height()));
        added = remote->addRemoteItem(label);
    }
    if (!added) {
        m_lastError = tr("Failed to load remote control data.");
        return false;
    }
    return true;
}

bool CFileManagerTeskP::fixThresholdMarker(CRemoteControlRecord &record)
{
    if (record.actionType() == AT_Value && record.controlType() != RCT_Meter)
        record.setThreshold(record.controlType() == RCT_Led ? 1.0 : 0.0);
    return true;
}

bool CFileManagerTeskP::fixDisplayName(CRemoteControlRecord &record)
{
    if (record.controlType() != RCT_Channel)
        return false;
    if (!record.displayName().isEmpty())
        record.setDisplayName(QString());
    return true;
}

bool CFileManagerTeskP::loadControls()
{
    QSqlDatabase db;
    if (!openConnection(QLatin1String(kProjectConnection), &db))
        return false;
    // Never copied whole: every item is re-created through the remote manager.
    int count = 0;
    if (!countRows(db, QStringLiteral("SELECT count(*) from 'Controls'"), &count))
        return false;
    if (count == 0)
        return true;
    CRemoteManager *remote = controller() ? controller()->remoteManager() : nullptr;
    const CApplication *app = CApplication::instance();
    const bool noJoin = app && app->hasOption(CApplication::O_NoJoin);
    const QString failed = tr("Failed to load remote control data.");
    if (!remote) {
        m_lastError = failed;
        return false;
    }
    const DataModel::CEntryQueryScope batch(QString(), workingConnection());
    QHash<QPair<int, CKey>, FunctionDefaults> defaults;
    m_loadDefaults = &defaults;
    const auto forget = qScopeGuard([this] { m_loadDefaults = nullptr; });
    int index = 0;
    bool ownText = false; // a repair failed with a text of its own
    // The items go to the project in file order, many at a time: a repair that adds items of
    // its own first adds those read before it.
    QList<CRemoteControlRecord> pending;
    auto addPending = [&]() {
        const bool added = remote->addRemoteItems(pending, [&](quint64) { setProgress(58 + index++ * 20.0 / count); });
        pending.clear();
        return added;
    };
    auto take = [&](CRemoteControlData &entry) {
        const quint64 fileId = entry.uniqueId();
        CRemoteControlRecord record;
        record.setValidMembers(ControlLoad::kControlMask);
        if (!entry.fillRecord(&record))
            return false;
        record.setUniqueId(ControlLoad::newItemId());
        if (!fixTargetIdString(record))
            return false;
        if (noJoin)
            record.setJoinedId(0);
        fixGeometry(record);
        const bool routing = record.isControlItem()
                             && record.functionKey().propertyName() == QLatin1String(ControlLoad::kInputRouting);
        if (routing && !addPending())
            return false;
        if (routing && !fixInputRoutingSettings(record)) {
            ownText = true;
            return false;
        }
        fixMissingDefaultValues(record);
        if (m_fixThresholdMarker)
            fixThresholdMarker(record);
        if (m_fixDisplayName)
            fixDisplayName(record);
        pending << record;
        m_remoteItemIdMap.insert(fileId, record.uniqueId().toULongLong());
        return true;
    };
    // The table read whole in id order, each item as a read of its id gives it.
    if (!CRemoteControlData::readAll<CRemoteControlData>(ControlLoad::kControlMask, QLatin1String(kProjectConnection),
                                                         take)
        || !addPending()) {
        if (!ownText)
            m_lastError = failed;
        return false;
    }
    return true;
}

} // namespace P7742::Controller::FileManager
