#include "graphicsEq4Band.h"

#include "Graphics/CGraphicsEqGraph.h"
#include "dataTypes/CEqBandAddress.h"
#include "dataTypes/CEqData4.h"
#include "dataTypes/CFilterNotch.h"
#include "dataTypes/CFilterPeq.h"
#include "dataTypes/CKey.h"
#include "remoteControl/CRemoteActionData.h"

#include <QGraphicsSimpleTextItem>

namespace quorvel::Gui::Graphics::Items {

using namespace CoreLib::DataTypes;

const QString CGraphicsEq4Band::m_typeId = QStringLiteral("CGraphicsEq4Band");

CGraphicsEq4Band::CGraphicsEq4Band(RemoteControlType type, quint64 uniqueId, QGraphicsItem *parent)
    : AGraphicsEq(false, type, uniqueId, parent)
{
}

CGraphicsEq4Band::CGraphicsEq4Band(quint64 uniqueId, QGraphicsItem *parent)
    : CGraphicsEq4Band(RCT_Eq4Band, uniqueId, parent)
{
}

CGraphicsEq4Band &CGraphicsEq4Band::operator=(const CGraphicsEq4Band &other)
{
    if (this == &other)
        return *this;
    AGraphicsEq::operator=(other);
    copyEqData(other);
    calculateAllCurves();
    return *this;
}

CGraphicsEq4Band::~CGraphicsEq4Band() = default;

CGraphicsEq4Band *CGraphicsEq4Band::createItem(const CGraphicsEq4Band *source)
{
    return makeItem<CGraphicsEq4Band>(RCT_Eq4Band, source);
}

void CGraphicsEq4Band::init()
{
    AGraphicsEq::init();
    m_selectedBand = 0;
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (int b = 1; b <= bandCount(); ++b) {
        CFilterPeq peq;
        peq.setBandNumber(quint16(b), true);
        peq.setFrequency(20.0, true);
        peq.setGain(0.0, true);
        peq.setQuality(0.5, true);
        peq.setEnabled(false, true);
        m_eqData->setFilter(&peq, 0);
    }
}

AGraphicsEq::CEqData *CGraphicsEq4Band::createEqData()
{
    return new CEqData4();
}

Graphics::CGraphicsEqGraph *CGraphicsEq4Band::createGraphObject()
{
    return new CGraphicsEqGraph(this);
}

void CGraphicsEq4Band::createBandParams()
{
    AGraphicsEq::createBandParams();
    if (CControlData *quality = control(43))
        quality->setStep(0.1, QString());
}

void CGraphicsEq4Band::createSelectedBands()
{
    m_selectedBandsLabel = addText(QStringLiteral("Band"));
    styleText(m_selectedBandsLabel, 1);
    if (bandCount() == 0)
        setBandCount(4);
}

void CGraphicsEq4Band::updateStyleSettings()
{
    AGraphicsEq::updateStyleSettings();
    styleText(m_selectedBandsLabel, 1);
}

QString CGraphicsEq4Band::propertyName(EqProperty property) const
{
    return property >= 0 && property <= 5 ? index2PropertyName(property) : QString();
}

bool CGraphicsEq4Band::mapRecordNumber2BandAddress(CEqBandAddress &address,
                                                   unsigned short record) const
{
    if (record > 4)
        return false;
    address = CEqBandAddress(0, record);
    return true;
}

void CGraphicsEq4Band::setFunctionKey(const QString &key)
{
    AGraphicsEq::setFunctionKey(key);
    m_functionKeys.clear();
    if (!m_key)
        return;
    bindFunctionKeys({ propertyName(0) },
                     { propertyName(2), propertyName(3), propertyName(4), propertyName(5) },
                     { 1, 2, 3, 4 });
}

// Limits.

void CGraphicsEq4Band::setLimitValue(LimitSetter setter, const QVariant &value, const QString &key)
{
    if (!value.canConvert<CEqData4>())
        return;
    Q_UNUSED(key)
    const CEqData4 limits = value.value<CEqData4>();
    if (const CEqFilter *first = limits.activeCurve().filterAtBand(1))
        applyLimitFilters(setter, first, nullptr);
}

// Showing the data.

void CGraphicsEq4Band::updateControls()
{
    const bool was = m_updatingControls;
    m_updatingControls = true;
    const auto show = [this](ControlId id, const QVariant &value) { showValue(id, value); };
    showEqAndBandSwitches();
    const CEqCurve *curve = activeCurve();
    const CEqFilter *f = curve ? curve->filterAtBand(qint16(m_selectedBand)) : nullptr;
    if (f) {
        const bool notch = f->type() == Notch;
        show(33, f->enabled());
        show(35, f->type() == Peq);
        show(36, notch);
        show(41, f->frequency());
        show(43, f->quality());
        show(44, notch ? 0.0 : f->gain());
        if (CControlData *gain = control(44)) {
            const ControlFlags flags = controlFlags();
            const bool usable = workMode() == WM_Edit
                    || (flags.testFlag(CF_Enabled) && !flags.testFlag(CF_Conflicted)
                        && !flags.testFlag(CF_Locked));
            gain->setItemEnabled(!notch && usable);
        }
        show(47, calculateBandWidth(f->frequency(), f->quality(), f->gain()));
    }
    m_updatingControls = was;
}

// Device values.

void CGraphicsEq4Band::setRemoteValue(const QVariant &value, const QVariant &key, bool flag)
{
    Q_UNUSED(flag)
    QString property;
    quint16 record = 0;
    if (!m_eqData || !ownValueKey(key.toString(), property, record))
        return;
    if (!property.isEmpty() && property != propertyName(0)) {
        const CEqCurve &curve = m_eqData->curve(0);
        const CEqFilter *stored = curve.filterAtBand(qint16(record));
        std::unique_ptr<CEqFilter> local;
        if (stored) {
            if (stored->type() != Peq && stored->type() != Notch)
                return;
            local.reset(CEqFilter::createFilter(stored));
            local->clearChangesFlags();
        } else {
            local = std::make_unique<CFilterPeq>();
            local->setBandNumber(record, true);
        }
        bool ok = true;
        if (property == QLatin1String("Eq_Fg")) {
            local->setFrequency(value.toDouble(&ok), true);
        } else if (property == QLatin1String("Eq_Q")) {
            local->setQuality(value.toDouble(&ok), true);
        } else if (property == QLatin1String("Eq_Vdb")) {
            local->setGain(value.toDouble(&ok), true);
        } else if (property == QLatin1String("Eq_Mode")) {
            const int mode = value.toInt(&ok);
            if (ok && mode != 0 && mode != Peq && mode != Notch) {
                // No filter mode of the 4-band EQ: the band stays as it is.
                qWarning("Eq_Mode %d of band %u is no mode of the 4-band EQ: ignored", mode,
                         unsigned(record));
                ok = false;
            } else if (mode == Peq || mode == Notch) {
                if (local->type() != mode) {
                    std::unique_ptr<CEqFilter> changed(CEqFilter::createFilter(EqFilterType(mode)));
                    changed->setFilter(local.get(), true);
                    local = std::move(changed);
                }
                local->setEnabled(true, true);
            } else {
                local->setEnabled(false, true);
            }
        } else {
            ok = false;
        }
        if (ok)
            m_eqData->setFilter(local.get(), 0);
    } else if (property == propertyName(0) && m_eqData->enabled() != value.toBool()) {
        m_eqData->setEnabled(value.toBool());
    }
    if (workMode() != WM_Edit) {
        if (m_selectedBand == 0)
            setSelectedBand(1);
        calculateAllCurves();
        updateControls();
        updateSelectedBand();
    }
    showSelectedFilterOnGraph();
}

// Sending.

bool CGraphicsEq4Band::sendFilter(const CEqFilter *filter, SendChangesDependency dependency,
                                  int a, int b)
{
    Q_UNUSED(a)
    Q_UNUSED(b)
    if (!filter || (dependency != SCD_All && filter->changesFlags() == 0))
        return false;
    const quint16 record = filter->bandNumber();
    const quint32 flags = dependency == SCD_All ? 0xFFFFFFFF : filter->changesFlags();
    bool ok = true;
    if (flags & CEqFilter::EnabledChanged)
        ok = sendValue(propertyName(2), record,
                       !filter->enabled() ? 0 : filter->type() == Notch ? 2 : 1) && ok;
    if (flags & CEqFilter::FrequencyChanged)
        ok = sendValue(propertyName(3), record, filter->frequency()) && ok;
    if (flags & CEqFilter::GainChanged)
        ok = sendValue(propertyName(5), record, filter->gain()) && ok;
    if (flags & CEqFilter::QualityChanged)
        ok = sendValue(propertyName(4), record, filter->quality()) && ok;
    return ok;
}

bool CGraphicsEq4Band::sendEq(const CEqData4 *data, SendChangesDependency dependency)
{
    if (!data)
        return true;
    if (dependency == SCD_All || data->enableChanged())
        sendValue(propertyName(0), 0, data->enabled());
    const CEqCurve &curve = data->activeCurve();
    for (int i = 0; i < curve.filterCount(); ++i)
        sendFilter(curve.filterAtIndex(i), dependency, 0, 0);
    return true;
}

// User actions.

void CGraphicsEq4Band::refresh()
{
    updateControls();
    calculateAllCurves();
    update();
}

void CGraphicsEq4Band::onTryAction(CRemoteActionData &data)
{
    int id = 0;
    if (!takesUserAction(data, m_updatingControls, id))
        return;
    beginEdit();
    m_eqData->clearChangesFlags();
    if (runHeaderCommand(data, id))
        return;
    const EqBandNumber s = m_selectedBand;
    const CEqCurve *curve = activeCurve();
    const CEqFilter *selected = curve ? curve->filterAtBand(qint16(s)) : nullptr;
    switch (id) {
    case 2:
        if (sendValue(propertyName(0), 0, data.value))
            m_eqData->setEnabled(data.value.toBool());
        refresh();
        return;
    case 13:
        clear();
        undoIfRefused();
        passOn(data);
        return;
    case 33:
        if (selected) {
            const bool on = data.value.toBool();
            const int mode = !on ? 0 : selected->type() == Notch ? 2 : 1;
            if (sendValue(propertyName(2), s, mode)) {
                std::unique_ptr<CEqFilter> f(CEqFilter::createFilter(selected));
                f->setEnabled(on, true);
                m_eqData->setFilter(f.get(), 0);
            }
        }
        refresh();
        return;
    case 34:
        clearBand(s);
        undoIfRefused();
        passOn(data);
        return;
    case 35:
    case 36:
        if (selected) {
            std::unique_ptr<CEqFilter> f(requestNewFilter(id == 35 ? Peq : Notch));
            f->setBandNumber(s, true);
            f->setFrequency(selected->frequency(), true);
            f->setGain(selected->gain(), true);
            f->setQuality(selected->quality(), true);
            f->setEnabled(selected->enabled(), true);
            f->markChanges(CEqFilter::TypeChanged);
            m_eqData->setFilter(f.get(), 0);
            sendFilter(f.get(), SCD_Changed, 0, 0);
            undoIfRefused();
        }
        refresh();
        return;
    case 41:
    case 43:
    case 44:
        sendValue(propertyName(id == 41 ? 3 : id == 43 ? 4 : 5), s, data.value);
        refresh();
        return;
    default:
        break;
    }
    AGraphicsEq::onTryAction(data);
    passOn(data);
    if (id >= 17 && id <= 20)
        data.result = 0;
}

void CGraphicsEq4Band::serializeBinary(QDataStream &stream, bool load)
{
    AGraphicsEq::serializeBinary(stream, load);
    serializeBandTail(stream, load, m_typeId, QStringLiteral("CGraphicsEqSmallKelo"));
}

} // namespace quorvel::Gui::Graphics::Items
