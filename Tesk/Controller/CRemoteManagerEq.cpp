// Loading a whole EQ setting into an EQ item from a file or the clipboard: every changed
// parameter goes through the item's try and, when the try adjusted it, the write, one device
// property after the other.
#include "Controller/CRemoteManager.h"

#include "Controller/CController.h"
#include "Controller/P7742Globals.h"

#include "DataModel/deviceProperty.h"
#include "DataModel/remoteControl.h"
#include "dataTypes/CEqCurve.h"
#include "dataTypes/CEqData16AB.h"
#include "dataTypes/CEqData4.h"
#include "dataTypes/CEqFilter.h"
#include "dataTypes/CGroupPropertyKey.h"
#include "remoteControl/CRemoteActionData.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QScopedValueRollback>

namespace P7742::Controller {

using namespace quorvel::Gui;
using quorvel::CoreLib::DataTypes::CEqData16AB;
using quorvel::CoreLib::DataTypes::CEqData4;
using quorvel::CoreLib::DataTypes::CEqFilter;
using quorvel::CoreLib::DataTypes::KeyType;

namespace {

// What a parameter row writes of a filter.
enum ParameterValue : int {
    PV_Mode4,      // 0 off, 2 notch, 1 any other
    PV_Type,
    PV_Enable,
    PV_Frequency,
    PV_Gain,
    PV_Quality,
    PV_Order,
    PV_Frequency2,
    PV_Order2,
};

struct ParameterRow
{
    quint32 changeFlag;
    const char *property;
    ParameterValue value;
};

// In the order they are written within one filter.
const ParameterRow k4Band[] = {
    { 0x1, "Eq_Mode", PV_Mode4 },
    { 0x8, "Eq_Fg", PV_Frequency },
    { 0x10, "Eq_Vdb", PV_Gain },
    { 0x40, "Eq_Q", PV_Quality },
};
const ParameterRow k16Band[] = {
    { 0x20, "Eq_Mode", PV_Type },        { 0x1, "Eq_Enable", PV_Enable },  { 0x8, "Eq_Fg", PV_Frequency },
    { 0x10, "Eq_Vdb", PV_Gain },         { 0x40, "Eq_Q", PV_Quality },     { 0x100, "Eq_Order", PV_Order },
    { 0x200, "Eq_Fg2", PV_Frequency2 },  { 0x1000, "Eq_Order2", PV_Order2 },
};

// The two 16-band EQs of a channel: their on/off property, curve select property and the
// record offsets of curve A and curve B.
struct EqRow
{
    const char *enable;
    const char *curveSelect;
    int offsetA;
    int offsetB;
};
const EqRow kFirstEq { "Config_Eq1Enable", "Config_Eq1CurveSelect", 0x00, 0x20 };
const EqRow kSecondEq { "Config_Eq2Enable", "Config_Eq2CurveSelect", 0x10, 0x30 };
constexpr int kNotchFilter = 2;

QVariant parameterValue(const CEqFilter &filter, ParameterValue which)
{
    switch (which) {
    case PV_Mode4:
        return !filter.enabled() ? 0 : filter.type() == kNotchFilter ? 2 : 1;
    case PV_Type:
        return filter.type();
    case PV_Enable:
        return filter.enabled();
    case PV_Frequency:
        return filter.frequency();
    case PV_Gain:
        return filter.gain();
    case PV_Quality:
        return filter.quality();
    case PV_Order:
        return int(filter.order());
    case PV_Frequency2:
        return filter.secondFrequency();
    case PV_Order2:
        return int(filter.secondOrder());
    }
    return QVariant();
}

// Text up to the first zero byte, read as Latin-1.
QString eqText(const QByteArray &bytes)
{
    const int zero = bytes.indexOf('\0');
    return QString::fromLatin1(zero < 0 ? bytes : bytes.left(zero));
}

} // namespace

bool CRemoteManager::loadEqText(CRemoteActionData &data, const QString &text)
{
    if (data.additionalValue.toString() == QLatin1String("X_Eq")) {
        CEqData4 eq;
        return eq.serializeFromXml(text) && loadEqKelo(data, eq);
    }
    CEqData16AB eq;
    return eq.serializeFromXml(text) && loadEqLx(data, eq);
}

bool CRemoteManager::loadEqFromFile(CRemoteActionData &data, QString fileName)
{
    QFile file(fileName);
    if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    return loadEqText(data, eqText(file.readAll()));
}

bool CRemoteManager::loadEqFromClipboard(CRemoteActionData &data)
{
    QClipboard *clipboard = qobject_cast<QApplication *>(QCoreApplication::instance()) ? QApplication::clipboard()
                                                                                     : nullptr;
    const QMimeData *mime = clipboard ? clipboard->mimeData() : nullptr;
    if (mime == nullptr)
        return false;
    const QString fourBand = GUI::mimeFormat(GUI::MF_EqKeloParameterValues);
    const QString sixteenBand = GUI::mimeFormat(GUI::MF_EqXParameterValues);
    if (!mime->hasFormat(fourBand) && !mime->hasFormat(sixteenBand))
        return false;
    return loadEqText(data, eqText(mime->data(mime->hasFormat(fourBand) ? fourBand : sixteenBand)));
}

bool CRemoteManager::eqBaseKey(const CRemoteActionData &data, CKey &key, TargetType &target) const
{
    DataModel::CRemoteControlRecord item(DataModel::CRemoteControlRecord::VM_TargetType);
    bool stored = false;
    target = actingItem(data, item, &stored);
    if (target == TT_Group)
        key = CKey(KeyType::GroupProperty, data.functionKey);
    else if (target == TT_DirectAccess)
        key = CKey(KeyType::DeviceProperty, data.functionKey);
    else
        return false;
    return key.isValid();
}

bool CRemoteManager::eqLoadAllowed(const CRemoteActionData &data) const
{
    DataModel::CRemoteControlRecord item(DataModel::CRemoteControlRecord::VM_TargetType | DataModel::VM_ParentId);
    bool stored = false;
    actingItem(data, item, &stored);
    return viewAllowsWrite(stored, item);
}

bool CRemoteManager::writeEqParameter(CRemoteActionData &action, CKey &key, const QString &property,
                                      const QVariant &value)
{
    key.setPropertyName(property);
    action.functionKey = key.toString();
    action.value = value;
    action.result = CRemoteActionData::ResultAccepted;
    remoteTryAction(action);
    // Only a value the try adjusted is written by the action; a refused one is left out and
    // reported after the load.
    if (action.result >= 1 && action.result <= 5)
        remoteAction(action);
    return action.result >= CRemoteActionData::ResultAccepted && action.result <= 5;
}

void CRemoteManager::noteEqRefused(const QString &what)
{
    if (!m_eqRefused.contains(what))
        m_eqRefused << what;
}

void CRemoteManager::writeEqFilters(CRemoteActionData &action, CKey key, const quorvel::CoreLib::DataTypes::CEqData &eq,
                                    bool sixteenBand, int offset)
{
    const auto &curve = eq.activeCurve();
    for (int i = 0; i < curve.filterCount(); ++i) {
        const CEqFilter *filter = curve.filterAtIndex(i);
        if (filter == nullptr || filter->changesFlags() == 0)
            continue;
        key.setRecordNumber(quint16(quint8(filter->bandNumber() + offset)));
        const ParameterRow *rows = sixteenBand ? k16Band : k4Band;
        const int count = sixteenBand ? int(std::size(k16Band)) : int(std::size(k4Band));
        for (int r = 0; r < count; ++r) {
            if ((filter->changesFlags() & rows[r].changeFlag)
                && !writeEqParameter(action, key, QLatin1String(rows[r].property),
                                     parameterValue(*filter, rows[r].value)))
                noteEqRefused(tr("band %1").arg(filter->bandNumber()));
        }
    }
}

bool CRemoteManager::eqLoadTarget(const CRemoteActionData &data, CKey &key, TargetType &target) const
{
    // The load is one user action: its item's view is checked once, not once per parameter.
    return eqBaseKey(data, key, target) && eqLoadAllowed(data);
}

bool CRemoteManager::loadEqKelo(CRemoteActionData &data, CEqData4 eq)
{
    m_eqRefused.clear();
    CKey key;
    TargetType target = TT_None;
    if (!eqLoadTarget(data, key, target))
        return false;
    const QScopedValueRollback<bool> checked(m_writeAccessChecked, true);
    CRemoteActionData action;
    action.actionType = AT_Value;
    action.senderId = data.senderId;
    if (eq.enableChanged()) {
        CKey enable = key;
        if (!writeEqParameter(action, enable, QStringLiteral("Config_EqsEnabled"), eq.enabled()))
            noteEqRefused(tr("the EQ switch"));
    }
    writeEqFilters(action, key, eq, false, 0);
    return true;
}

bool CRemoteManager::loadEqLx(CRemoteActionData &data, CEqData16AB eq)
{
    m_eqRefused.clear();
    const QString which = data.additionalValue.toString();
    const EqRow &row = (which == QLatin1String("X_Eq1") || which == QLatin1String("X_Eq1AB")) ? kFirstEq : kSecondEq;
    CKey key;
    TargetType target = TT_None;
    if (!eqLoadTarget(data, key, target))
        return false;
    const QScopedValueRollback<bool> checked(m_writeAccessChecked, true);
    const QLatin1String curveSelect(row.curveSelect);
    QVariant select;
    if (target == TT_Group) {
        DataModel::CRemoteControlRecord item(DataModel::CRemoteControlRecord::VM_PropertyKeys | DataModel::VM_Value);
        item.setUniqueId(QVariant::fromValue(data.senderId.toULongLong()));
        if (!controller()->getRecord(&item))
            return false;
        for (const CKey &k : item.propertyKeys()) {
            if (k.propertyName() == curveSelect)
                select = item.value(k).isValid() ? item.value(k) : QVariant(false);
        }
        if (!select.isValid())
            return false;
    } else {
        DataModel::CDevicePropertyRecord record(DataModel::CDevicePropertyRecord::M_Value);
        record.setKey(CDevicePropertyKey(key.deviceId(), key.channelNumber(), curveSelect, 0));
        if (!controller()->getRecord(&record))
            return false;
        select = record.value();
    }
    const int offset = select.toBool() ? row.offsetB : row.offsetA;
    CRemoteActionData action;
    action.actionType = AT_Value;
    action.senderId = data.senderId;
    if (eq.enableChanged()) {
        CKey enable = key;
        if (!writeEqParameter(action, enable, QLatin1String(row.enable), eq.enabled()))
            noteEqRefused(tr("the EQ switch"));
    }
    writeEqFilters(action, key, eq, true, offset);
    return true;
}

} // namespace P7742::Controller
