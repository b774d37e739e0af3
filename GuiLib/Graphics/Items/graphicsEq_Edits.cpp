// What an EQ item sends: header commands, band selection, graph edits and property values.
#include "graphicsEq_.h"

#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CEqCurve.h"
#include "dataTypes/CEqData.h"
#include "dataTypes/CEqFilter.h"
#include "dataTypes/CGroupPropertyKey.h"
#include "dataTypes/CoreLibFunctions.h"
#include "remoteControl/CRemoteActionData.h"

#include <memory>

namespace quorvel::Gui::Graphics::Items {

using CoreLib::DataTypes::CDevicePropertyKey;
using CoreLib::DataTypes::CEqFilter;
using CoreLib::DataTypes::CGroupPropertyKey;
using CoreLib::DataTypes::CKey;
using CoreLib::DataTypes::KeyType;

namespace {

// The command property a header switch writes, null for other ids.
const char *commandOf(int id, bool large)
{
    switch (id) {
    case 7:
        return "ShowEQOpenDialog";
    case 8:
        return "ShowEQSaveDialog";
    case 9:
    case 10:
        return "CopyEQ";
    case 11:
    case 12:
        return "PasteEQ";
    case 48:
        return large ? "ActivateViewId" : "ShowLargeEq";
    default:
        return nullptr;
    }
}

} // namespace

void AGraphicsEq::onTryAction(CRemoteActionData &data)
{
    if (workMode() != WM_Operate || actionType() == 0)
        return;
    bool isNumber = false;
    const int k = data.functionKey.toInt(&isNumber);
    if (!isNumber)
        return;
    if (k >= 17 && k < 17 + bandCount()) {
        setSelectedBand(EqBandNumber(k - 16));
        return;
    }
    const char *command = commandOf(k, isLargeEq());
    if (!command || (k == 48 && functionKey().isEmpty()))
        return;
    std::unique_ptr<CKey> key;
    if (targetType() == TT_Group)
        key = std::make_unique<CGroupPropertyKey>(functionKey());
    else if (targetType() == TT_DirectAccess)
        key = std::make_unique<CDevicePropertyKey>(functionKey());
    if (key) {
        data.additionalValue = QVariant(key->propertyName());
        key->setPropertyName(QString::fromLatin1(command));
        data.functionKey = key->toString(KeyType::None);
    }
    data.actionType = 2;
    data.index = targetType();
    data.senderId = QVariant::fromValue<qulonglong>(uniqueId());
    if (k != 48)
        return;
    QString text = label();
    if (text.isEmpty()) {
        if (CControlData *parent = topLevelControl(parentItem()))
            if (parent != this)
                text = parent->label();
    }
    if (!text.isEmpty())
        data.value = text;
}

bool AGraphicsEq::takesUserAction(const CRemoteActionData &data, bool updating, int &id) const
{
    if (updating || workMode() != WM_Operate || actionType() == 0 || !m_eqData)
        return false;
    bool isNumber = false;
    id = data.functionKey.toInt(&isNumber);
    return isNumber;
}

void AGraphicsEq::passOn(CRemoteActionData &data)
{
    emit tryAction(data);
    updateControls();
    update();
}

bool AGraphicsEq::runHeaderCommand(CRemoteActionData &data, int id)
{
    if (id != 7 && id != 8 && id != 9 && id != 11)
        return false;
    const bool carriesData = id == 8 || id == 9;
    if (carriesData && m_eqData) {
        QString text;
        m_eqData->serializeToXml(text);
        data.value = text;
    }
    AGraphicsEq::onTryAction(data);
    emit tryAction(data);
    // Open and Paste may have brought new values by the time the command returns.
    if (!carriesData)
        calculateAllCurves();
    updateControls();
    update();
    return true;
}

bool AGraphicsEq::sendValue(const QString &propertyName, unsigned short recordNumber,
                            const QVariant &value)
{
    if (!m_key)
        return false;
    std::unique_ptr<CKey> key(CKey::createObject(m_key->type()));
    if (!key)
        return false;
    CRemoteActionData record;
    record.actionType = actionType();
    record.index = targetType();
    record.senderId = QVariant::fromValue<qulonglong>(uniqueId());
    *key = *m_key;
    key->setRecordNumber(recordNumber);
    key->setPropertyName(propertyName);
    record.functionKey = key->toString(KeyType::None);
    if (value.isValid()) {
        record.value = value;
    } else {
        QVariant v;
        emit defaultValue(uniqueId(), &v, record.functionKey);
        record.value = v;
    }
    emit tryAction(record);
    // A refused write changes nothing here and is reported to the caller.
    if (record.result == 6) {
        m_sendRefused = true;
        return false;
    }
    if (record.result != 0) {
        emit action(record);
        setRemoteValue(record.value, QVariant(record.functionKey), false);
    }
    return true;
}

void AGraphicsEq::beginEdit()
{
    m_sendRefused = false;
    if (!m_eqData)
        return;
    if (!m_keptData)
        m_keptData.reset(createEqData());
    *m_keptData = *m_eqData;
}

bool AGraphicsEq::undoIfRefused()
{
    if (!m_sendRefused || !m_eqData || !m_keptData)
        return false;
    *m_eqData = *m_keptData;
    return true;
}

void AGraphicsEq::sendGraphEdit(ControlId id, const QVariant &value, bool round)
{
    CRemoteActionData record;
    record.functionKey = QString::number(id);
    record.value = value;
    if (CControlData *c = control(id)) {
        if (round)
            record.value = CoreLib::roundOnStep(value.toDouble(), c->step(QString()).toDouble());
        record.previousValue = c->remoteValue(QVariant());
        record.actionType = c->actionType();
        record.index = c->targetType();
    }
    onTryAction(record);
}

void AGraphicsEq::onFrequencyEdited(double newFrequency, bool secondFrequency)
{
    sendGraphEdit(secondFrequency ? 42 : 41, newFrequency, true);
}

void AGraphicsEq::onGainEdited(double newGain)
{
    sendGraphEdit(44, newGain, true);
}

void AGraphicsEq::onQualityEdited(double newQuality)
{
    sendGraphEdit(43, newQuality, true);
}

void AGraphicsEq::onOrderEdited(int newOrder, bool isSecondOrder)
{
    sendGraphEdit(isSecondOrder ? 46 : 45, newOrder, false);
}

void AGraphicsEq::onRequestEnablePeq(EqBandNumber bandNumber, bool enable)
{
    const CEqCurve *curve = activeCurve();
    const CEqFilter *filter = curve ? curve->filterAtBand(qint16(bandNumber)) : nullptr;
    if (!filter || filter->enabled() == enable)
        return;
    std::unique_ptr<CEqFilter> copy(CEqFilter::createFilter(filter));
    if (!copy)
        return;
    copy->clearChangesFlags();
    copy->setEnabled(enable, true);
    setFilter(copy.get(), -1);
    sendFilter(copy.get(), SCD_Changed, 0, 0);
}

void AGraphicsEq::onRequestNewGeqBand(double frequency, double gain, bool &success)
{
    std::unique_ptr<CEqFilter> filter(requestNewFilter(CoreLib::DataTypes::Peq));
    const EqBandNumber band = nextFreeBand(activeCurveIndex(), frequency);
    if (!filter || band == 0 || !m_eqData) {
        success = false;
        return;
    }
    m_eqData->clearChangesFlags();
    filter->setBandNumber(band, true);
    filter->setFrequency(frequency, true);
    filter->setGain(gain, true);
    filter->setQuality(geqQuality(), true);
    filter->setEnabled(true, true);
    setFilter(filter.get(), -1);
    setSelectedBand(band);
    sendFilter(filter.get(), SCD_All, 0, 0);
    success = true;
}

void AGraphicsEq::onGeqDragPermitted(double frequency, bool &permitted)
{
    permitted = m_eqData && m_eqData->remainingBands(activeCurveIndex()) != 0
            && nextFreeBand(activeCurveIndex(), frequency) != 0;
}

AGraphicsEq::EqBandNumber AGraphicsEq::nextFreeBand(int curveIndex, double frequency) const
{
    Q_UNUSED(frequency)
    if (!m_eqData || curveIndex < 0 || curveIndex >= curveCount())
        return 0;
    const CEqCurve &curve = m_eqData->curve(curveIndex);
    const int n = bandCount();
    for (int pass = 0; pass < 2; ++pass) {
        int remaining = n;
        for (int b = 1; b <= n && remaining > 0; ++b) {
            const CEqFilter *f = curve.filterAtBand(qint16(b));
            if (!f)
                return EqBandNumber(b);
            const bool free = f->type() == 0
                    || (!f->enabled() && (pass == 1 || f->gain() == 0.0));
            const int need = f->bandConsumption();
            if (free && remaining >= need)
                return EqBandNumber(b);
            remaining -= need;
        }
    }
    return 0;
}

AGraphicsEq::CEqFilter *AGraphicsEq::requestNewFilter(int type) const
{
    if (type < CoreLib::DataTypes::Peq || type > CoreLib::DataTypes::Asymmetric)
        return nullptr;
    return CEqFilter::createFilter(CoreLib::DataTypes::EqFilterType(type));
}

void AGraphicsEq::clear()
{
    for (unsigned short b = 1; b <= bandCount(); ++b)
        clearBand(b);
}

void AGraphicsEq::clearBand(unsigned short band)
{
    std::unique_ptr<CEqFilter> filter(requestNewFilter(CoreLib::DataTypes::Peq));
    if (!filter)
        return;
    filter->setBandNumber(band, true);
    sendFilter(filter.get(), SCD_All, 0, 0);
}

} // namespace quorvel::Gui::Graphics::Items
