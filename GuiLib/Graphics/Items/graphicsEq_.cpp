#include "graphicsEq_.h"

#include "CColorPalette.h"
#include "CQuorvelStyle.h"
#include "Graphics/CCurveData.h"
#include "Graphics/CGraphicsEqGraph.h"
#include "Graphics/EqResponse.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CEqCurve.h"
#include "dataTypes/CEqData.h"
#include "dataTypes/CEqFilter.h"
#include "dataTypes/CGroupPropertyKey.h"
#include "graphicsItemList.h"
#include "remoteControl/CBinarySection.h"

#include <QGraphicsSimpleTextItem>
#include <QPen>

namespace quorvel::Gui::Graphics::Items {

using CoreLib::DataTypes::CDevicePropertyKey;
using CoreLib::DataTypes::CGroupPropertyKey;
using CoreLib::DataTypes::CKey;

const QString AGraphicsEq::m_typeId = QStringLiteral("AGraphicsEq");
const QSizeF AGraphicsEq::m_preferredSize = QSizeF(530, 410);

namespace {

const QStringList &propertyNames()
{
    static const QStringList names = {
        QStringLiteral("Config_EqsEnabled"),     QStringLiteral("Eq_Enable"),
        QStringLiteral("Eq_Mode"),               QStringLiteral("Eq_Fg"),
        QStringLiteral("Eq_Q"),                  QStringLiteral("Eq_Vdb"),
        QStringLiteral("Eq_Order"),              QStringLiteral("Eq_Fg2"),
        QStringLiteral("Eq_Order2"),             QStringLiteral("Config_Eq1Enable"),
        QStringLiteral("Config_Eq1CurveSelect"), QStringLiteral("Config_Eq2Enable"),
        QStringLiteral("Config_Eq2CurveSelect"), QStringLiteral("X_Eq1"),
        QStringLiteral("X_Eq2"),
    };
    return names;
}

} // namespace

AGraphicsEq::AGraphicsEq(bool curveSelection, RemoteControlType type, quint64 uniqueId,
                         QGraphicsItem *parent)
    : AGraphicsContainer(type, uniqueId, parent)
    , m_curveColors(1)
    , m_curveSelection(curveSelection)
{
    takeStyleColors();
    if (type == RCT_Eq16BandLarge || type == RCT_Eq4BandLarge || type == RCT_Eq16BandCurveSelLarge)
        CControlData::setControlFlag(ControlFlag(largeEqFlag));
}

AGraphicsEq &AGraphicsEq::operator=(const AGraphicsEq &other)
{
    if (this == &other)
        return *this;
    AGraphicsContainer::operator=(other);
    m_curveColors = other.m_curveColors;
    m_curveFillBrush = other.m_curveFillBrush;
    setMargins(other.m_margins);
    if (m_bandRemainInfoVisible != other.m_bandRemainInfoVisible)
        showBandRemainInfo(other.m_bandRemainInfoVisible);
    return *this;
}

AGraphicsEq::~AGraphicsEq() = default;

void AGraphicsEq::takeStyleColors()
{
    CQuorvelStyle *style = quorvelStyle();
    if (!style) {
        if (!m_curveColors.isEmpty())
            m_curveColors[0] = QColor(Qt::red);
        m_curveFillBrush = QBrush(QColor(Qt::gray), Qt::NoBrush);
        return;
    }
    if (!m_curveColors.isEmpty())
        m_curveColors[0] = style->colorPalette()->colorPair(13).fillColor();
    m_curveFillBrush = QBrush(style->colorPalette()->colorPair(17).fillColor(), Qt::SolidPattern);
}

QString AGraphicsEq::index2PropertyName(int index)
{
    const QStringList &names = propertyNames();
    return index >= 0 && index < names.size() ? names.at(index) : QString();
}

int AGraphicsEq::propertyName2Index(const QString &name)
{
    return propertyNames().indexOf(name);
}

// The formulas live with the graph; the item forwards to them.
void AGraphicsEq::calculateFilter(QVector<double> &response, const CEqFilter *filter,
                                  const QVector<double> &frequencies)
{
    EqResponse::calculateFilter(response, filter, frequencies);
}

double AGraphicsEq::calculatePEQReduction(double f, double q, double v, double f0)
{
    return EqResponse::calculatePEQReduction(f, q, v, f0);
}

double AGraphicsEq::calculatePEQUprating(double f, double q, double v, double f0)
{
    return EqResponse::calculatePEQUprating(f, q, v, f0);
}

double AGraphicsEq::calculateV(double gain)
{
    return EqResponse::calculateV(gain);
}

double AGraphicsEq::calculateShelving(double f, double f0, double gain, unsigned char order,
                                      bool lowShelf)
{
    return EqResponse::calculateShelving(f, f0, gain, order, lowShelf);
}

double AGraphicsEq::calculateShelvingUprating(double f, double f0, double gain,
                                              unsigned char order, bool lowShelf)
{
    return EqResponse::calculateShelvingUprating(f, f0, gain, order, lowShelf);
}

double AGraphicsEq::calculateAsymmetric(double f, double f1, double f2, double gain,
                                        unsigned char order1, unsigned char order2, bool unused)
{
    return EqResponse::calculateAsymmetric(f, f1, f2, gain, order1, order2, unused);
}

double AGraphicsEq::calculateBandWidth(double frequency, double quality, double gain)
{
    return EqResponse::calculateBandWidth(frequency, quality, gain);
}

double AGraphicsEq::gainToPixel(double gain) const
{
    return EqResponse::gainToPixel(m_graph, gain);
}

void AGraphicsEq::calculateCurve(const CEqCurve &curve, QVector<double> &response,
                                 bool enabledOnly)
{
    EqResponse::calculateCurve(m_graph, curve, response, enabledOnly, bandCount());
}

QVector<QPointF> AGraphicsEq::calculateCurvePoints(QVector<double> response) const
{
    return EqResponse::calculateCurvePoints(m_graph, response);
}

void AGraphicsEq::calculateAllCurves()
{
    const CEqCurve *curve = activeCurve();
    if (!curve)
        return;
    QVector<double> response;
    calculateCurve(*curve, response, true);
    CCurveData data;
    data.setPoints(calculateCurvePoints(response));
    if (curve->enabled()) {
        data.setBrush(m_curveFillBrush);
        data.setPen(QPen(m_curveFillBrush.color(), 1));
    } else {
        data.setBrush(Qt::NoBrush);
        data.setPen(Qt::NoPen);
    }
    if (m_graph)
        m_graph->setCurve(data, 0, true);
    updateSelectedBand();
}

// Queries.

const AGraphicsEq::CEqCurve *AGraphicsEq::activeCurve() const
{
    if (!m_eqData)
        return nullptr;
    const int index = m_eqData->activeCurveIndex();
    if (index < 0 || index >= curveCount())
        return nullptr;
    return &m_eqData->activeCurve();
}

int AGraphicsEq::activeCurveIndex() const
{
    return m_eqData ? qint8(m_eqData->activeCurveIndex()) : -1;
}

int AGraphicsEq::curveCount() const
{
    return m_eqData ? m_eqData->count() : 0;
}

QList<const AGraphicsEq::CEqCurve *> AGraphicsEq::curves() const
{
    QList<const CEqCurve *> list;
    for (int i = 0; i < curveCount(); ++i)
        list.append(&m_eqData->curve(i));
    return list;
}

QColor AGraphicsEq::curveColor(int index) const
{
    return index >= 0 && index < m_curveColors.size() ? m_curveColors.at(index) : QColor();
}

double AGraphicsEq::geqQuality() const
{
    return 4.3;
}

AGraphicsEq::EqBandNumber AGraphicsEq::selectedBand() const
{
    return m_selectedBand;
}

quint16 AGraphicsEq::bandCount() const
{
    return m_bandCount;
}

QStringList AGraphicsEq::functionKeys() const
{
    return m_functionKeys;
}

QSizeF AGraphicsEq::sizeHint(Qt::SizeHint which, const QSizeF &constraint) const
{
    Q_UNUSED(constraint)
    if (which == Qt::MaximumSize)
        return QSizeF(16777215, 16777215);
    return m_preferredSize;
}

TrackerMovingDirections AGraphicsEq::trackerMovingDirections(TrackerHandle handle) const
{
    Q_UNUSED(handle)
    return TrackerMovingDirections();
}

// Keys and lookups.

std::unique_ptr<CKey> AGraphicsEq::keyOf(const QString &text) const
{
    if (targetType() == TT_Group)
        return std::make_unique<CGroupPropertyKey>(text);
    if (targetType() == TT_DirectAccess)
        return std::make_unique<CDevicePropertyKey>(text);
    return nullptr;
}

CControlData *AGraphicsEq::getControl(const QString &key) const
{
    const std::unique_ptr<CKey> parsed = keyOf(key);
    const QString name = parsed && parsed->isValid() ? parsed->propertyName() : QString();
    const ControlId id = m_controlIds.value(name, 0);
    return id != 0 ? findControl(quint64(id)) : nullptr;
}

bool AGraphicsEq::limits(QVariant &minimum, QVariant &maximum, QVariant &step,
                         const QString &key) const
{
    const CControlData *control = getControl(key);
    if (!control)
        return false;
    minimum = control->limitMinimum(QString());
    maximum = control->limitMaximum(QString());
    step = control->step(QString());
    return true;
}

QVariant AGraphicsEq::limitMinimum(const QString &key) const
{
    const CControlData *control = getControl(key);
    return control ? control->limitMinimum(QString()) : QVariant();
}

QVariant AGraphicsEq::limitMaximum(const QString &key) const
{
    const CControlData *control = getControl(key);
    return control ? control->limitMaximum(QString()) : QVariant();
}

QVariant AGraphicsEq::step(const QString &key) const
{
    const CControlData *control = getControl(key);
    return control ? control->step(QString()) : QVariant();
}

void AGraphicsEq::setFunctionKey(const QString &key)
{
    CControlData::setFunctionKey(key);
    std::unique_ptr<CKey> parsed = std::make_unique<CDevicePropertyKey>(key);
    if (!parsed->isValid())
        parsed = std::make_unique<CGroupPropertyKey>(key);
    if (!parsed->isValid()) {
        m_key.reset();
        return;
    }
    if (m_key && m_key->type() == parsed->type())
        *m_key = *parsed;
    else
        m_key = std::move(parsed);
}

bool AGraphicsEq::ownValueKey(const QString &text, QString &property, quint16 &record) const
{
    property.clear();
    record = 0;
    if (text.isEmpty() || functionKey().isEmpty())
        return false;
    if (targetType() != TT_Group && targetType() != TT_DirectAccess)
        return true;
    const std::unique_ptr<CKey> received = keyOf(text);
    const std::unique_ptr<CKey> own = keyOf(functionKey());
    if (!received->isValid() || !own->isValid())
        return false;
    if (targetType() == TT_Group ? received->groupId() != own->groupId()
                                 : received->deviceId() != own->deviceId()
                    || received->channelNumber() != own->channelNumber())
        return false;
    property = received->propertyName();
    record = received->recordNumber();
    return true;
}

void AGraphicsEq::serializeBandTail(QDataStream &stream, bool load, const QString &typeId,
                                    const QString &olderTypeId)
{
    if (!load) {
        CBinarySection section(stream, false, typeId, 1);
        qint16 band = qint16(m_selectedBand);
        section.field(band);
        return;
    }
    if (stream.status() != QDataStream::Ok)
        return;
    QString id;
    stream >> id;
    if (stream.status() != QDataStream::Ok || (id != typeId && id != olderTypeId))
        return;
    qint32 version = 0;
    qint16 band = 0;
    stream >> version >> band;
    if (stream.status() == QDataStream::Ok && band >= 0)
        setSelectedBand(EqBandNumber(band));
}

void AGraphicsEq::serializeVersionTail(QDataStream &stream, bool load, const QString &typeId,
                                       const QString &olderTypeId)
{
    if (!load) {
        CBinarySection section(stream, false, typeId, 1);
        return;
    }
    if (stream.status() != QDataStream::Ok)
        return;
    QString id;
    stream >> id;
    if (stream.status() != QDataStream::Ok || (id != typeId && id != olderTypeId))
        return;
    qint32 version = 0;
    stream >> version;
}

void AGraphicsEq::bindFunctionKeys(const QStringList &eqWide, const QStringList &bandProperties,
                                   const QVector<quint16> &records)
{
    m_functionKeys.clear();
    if (!m_key)
        return;
    std::unique_ptr<CKey> k(CKey::createObject(m_key->type()));
    if (k) {
        *k = *m_key;
        if (k->isValid()) {
            const auto add = [&](const QString &property, quint16 record) {
                k->setPropertyName(property);
                k->setRecordNumber(record);
                m_functionKeys.append(k->toString());
            };
            for (const QString &property : eqWide)
                add(property, 0);
            for (const QString &property : bandProperties)
                for (quint16 record : records)
                    add(property, record);
        }
    }
    emit functionKeysChanged(uniqueId());
}

bool AGraphicsEq::forwardLimit(LimitSetter setter, const QVariant &value, const QString &key)
{
    if (key.isEmpty() || key == functionKey())
        return false;
    const int active = m_eqData ? m_eqData->activeCurveIndex() : 0;
    for (int i = 0; i < qMax(1, curveCount()); ++i) {
        if (m_eqData)
            m_eqData->setActiveCurveIndex(i, false);
        if (CControlData *c = getControl(key))
            (c->*setter)(value, QString());
    }
    if (m_eqData)
        m_eqData->setActiveCurveIndex(active, false);
    return true;
}

void AGraphicsEq::setLimitValue(LimitSetter setter, const QVariant &value, const QString &key)
{
    Q_UNUSED(setter)
    Q_UNUSED(value)
    Q_UNUSED(key)
}

void AGraphicsEq::setLimitMaximum(const QVariant &value, const QString &key)
{
    if (!forwardLimit(&CControlData::setLimitMaximum, value, key))
        setLimitValue(&CControlData::setLimitMaximum, value, key);
}

void AGraphicsEq::setLimitMinimum(const QVariant &value, const QString &key)
{
    if (!forwardLimit(&CControlData::setLimitMinimum, value, key))
        setLimitValue(&CControlData::setLimitMinimum, value, key);
}

void AGraphicsEq::setStep(const QVariant &value, const QString &key)
{
    if (!forwardLimit(&CControlData::setStep, value, key))
        setLimitValue(&CControlData::setStep, value, key);
}

void AGraphicsEq::setLimits(const QVariant &minimum, const QVariant &maximum,
                            const QVariant &step, const QString &key)
{
    if (forwardLimit(&CControlData::setLimitMaximum, maximum, key)) {
        forwardLimit(&CControlData::setLimitMinimum, minimum, key);
        forwardLimit(&CControlData::setStep, step, key);
        return;
    }
    setLimitValue(&CControlData::setLimitMaximum, maximum, key);
    setLimitValue(&CControlData::setLimitMinimum, minimum, key);
    setLimitValue(&CControlData::setStep, step, key);
}

bool AGraphicsEq::sendFilterValues(const CEqFilter *filter, SendChangesDependency dependency,
                                   const std::function<bool(const QString &, const QVariant &)> &send)
{
    if (!filter || (dependency != SCD_All && filter->changesFlags() == 0))
        return false;
    const struct
    {
        quint32 flag;
        const char *property;
        QVariant value;
    } rows[] = {
        { CEqFilter::TypeChanged, "Eq_Mode", filter->type() },
        { CEqFilter::EnabledChanged, "Eq_Enable", filter->enabled() },
        { CEqFilter::FrequencyChanged, "Eq_Fg", filter->frequency() },
        { CEqFilter::GainChanged, "Eq_Vdb", filter->gain() },
        { CEqFilter::QualityChanged, "Eq_Q", filter->quality() },
        { CEqFilter::OrderChanged, "Eq_Order", int(filter->order()) },
        { CEqFilter::SecondFrequencyChanged, "Eq_Fg2", filter->secondFrequency() },
        { CEqFilter::SecondOrderChanged, "Eq_Order2", int(filter->secondOrder()) },
    };
    bool ok = true;
    for (const auto &row : rows)
        if (dependency == SCD_All || (filter->changesFlags() & row.flag))
            ok = send(QString::fromLatin1(row.property), row.value) && ok;
    return ok;
}

void AGraphicsEq::applyLimitFilters(LimitSetter setter, const CEqFilter *first,
                                    const CEqFilter *fourth)
{
    if (functionKey().isEmpty())
        return;
    const std::unique_ptr<CKey> own = keyOf(functionKey());
    if (!own)
        return;
    own->setRecordNumber(1);
    const auto apply = [&](const char *property, const QVariant &v) {
        own->setPropertyName(QString::fromLatin1(property));
        (this->*setter)(v, own->toString());
    };
    if (first) {
        apply("Eq_Fg", first->frequency());
        apply("Eq_Q", first->quality());
        apply("Eq_Vdb", first->gain());
    }
    if (fourth) {
        apply("Eq_Order", int(fourth->order()));
        apply("Eq_Fg2", fourth->secondFrequency());
        apply("Eq_Order2", int(fourth->secondOrder()));
    }
}

// Setters.

void AGraphicsEq::setCurveColor(const QColor &color, int index)
{
    if (index >= 0 && index < m_curveColors.size())
        m_curveColors[index] = color;
}

void AGraphicsEq::setCurveFillBrush(const QBrush &brush)
{
    m_curveFillBrush = brush;
}

void AGraphicsEq::setFilter(CEqFilter *filter, signed char curveIndex)
{
    if (m_eqData)
        m_eqData->setFilter(filter, curveIndex < 0 ? activeCurveIndex() : curveIndex);
}

void AGraphicsEq::setMargins(const QMargins &margins)
{
    if (margins == m_margins)
        return;
    m_margins = margins;
    layoutItems();
}

void AGraphicsEq::setRect(const QRectF &rect)
{
    AGraphicsContainer::setRect(rect);
    layoutItems();
}

void AGraphicsEq::setRemoteValue(const QVariant &value, const QVariant &key, bool flag)
{
    AGraphicsContainer::setRemoteValue(value, key, flag);
}

void AGraphicsEq::init()
{
    m_eqData.reset(createEqData());
}

void AGraphicsEq::updateControls()
{
}

void AGraphicsEq::onAction(CRemoteActionData &data)
{
    Q_UNUSED(data)
}

void AGraphicsEq::OnViewChange(ViewChange change, const QVariant &value)
{
    AGraphicsContainer::OnViewChange(change, value);
    if (change == VC_ViewShown && m_graph)
        m_graph->repaint();
}

void AGraphicsEq::createSubItems(bool layout)
{
    createHeader();
    createGraph();
    createSelectedBands();
    createBandParams();
    createFilterButtons();
    if (!layout)
        return;
    layoutItems();
    updateControls();
    initNumbering();
    calculateAllCurves();
}

// Modes and flags.

void AGraphicsEq::setWorkMode(WorkMode mode)
{
    AGraphicsContainer::setWorkMode(mode);
    const bool wasUpdating = hasInternalFlag(IF_InWorkMode);
    setInternalFlag(IF_InWorkMode, true);
    updateButtonState();
    setInternalFlag(IF_InWorkMode, wasUpdating);
    if (mode != WM_Edit) {
        if (m_selectedBand == 0)
            setSelectedBand(1);
        calculateAllCurves();
    } else if (m_graph) {
        m_graph->clearCurves(true);
    }
    // A copy is switched before its sub-items exist.
    if (!subItems() || subItems()->items().isEmpty())
        return;
    updateControls();
    updateSelectedBand();
    updateRemainingBands();
}

void AGraphicsEq::updateButtonState()
{
    const ControlFlags flags = controlFlags();
    const bool edit = workMode() == WM_Edit;
    forEachSubItem([&](CControlData *sub) {
        const int k = sub->functionKey().toInt();
        const bool exempt = edit || k == 8 || k == 9 || k == 10;
        sub->setItemEnabled(flags.testFlag(CF_Enabled) || exempt);
        sub->setItemConflicted(flags.testFlag(CF_Conflicted) && !exempt);
        sub->setItemLocked(flags.testFlag(CF_Locked) && !exempt);
    });
}

void AGraphicsEq::setControlFlag(ControlFlag flag)
{
    const bool wasSet = controlFlags().testFlag(flag);
    switch (quint32(flag)) {
    case CF_Enabled:
        if (!wasSet && m_graph)
            m_graph->setEnabled(true);
        break;
    case CF_Locked:
        if (!wasSet && m_graph)
            m_graph->setNumbersVisible(false);
        break;
    case backButtonFlag:
        if (wasSet)
            return;
        CControlData::setControlFlag(flag);
        if (controlType() != RCT_Eq4Band)
            addButtonBack();
        return;
    default:
        break;
    }
    CControlData::setControlFlag(flag);
}

void AGraphicsEq::removeControlFlag(ControlFlag flag)
{
    const bool wasSet = controlFlags().testFlag(flag);
    switch (quint32(flag)) {
    case CF_Enabled:
        if (wasSet && m_graph)
            m_graph->setEnabled(false);
        break;
    case CF_Locked:
        if (wasSet && m_graph)
            m_graph->setNumbersVisible(true);
        break;
    case backButtonFlag:
        if (!wasSet)
            return;
        CControlData::removeControlFlag(flag);
        removeButtonBack();
        return;
    default:
        break;
    }
    CControlData::removeControlFlag(flag);
}

void AGraphicsEq::setControlFlags(ControlFlags flags)
{
    CControlData::setControlFlags(flags);
}

// Selection.

void AGraphicsEq::copyEqData(const AGraphicsEq &other)
{
    if (!m_eqData)
        m_eqData.reset(createEqData());
    if (other.m_eqData && m_eqData)
        *m_eqData = *other.m_eqData;
}

void AGraphicsEq::showSelectedFilterOnGraph()
{
    if (!m_graph)
        return;
    const CEqCurve *curve = activeCurve();
    m_graph->setFilter(curve ? curve->filterAtBand(qint16(m_selectedBand)) : nullptr);
}

void AGraphicsEq::showValue(ControlId id, const QVariant &value)
{
    if (CControlData *c = control(id))
        c->setRemoteValue(value, QVariant(), false);
}

void AGraphicsEq::showEqAndBandSwitches()
{
    showValue(2, workMode() != WM_Edit && m_eqData ? m_eqData->enabled() : false);
    const CEqCurve *curve = activeCurve();
    for (int b = 1; b <= bandCount(); ++b) {
        const CEqFilter *f = curve ? curve->filterAtBand(qint16(b)) : nullptr;
        showValue(16 + b, f && f->enabled());
    }
}

void AGraphicsEq::setSelectedBand(EqBandNumber bandNumber)
{
    if (activeCurveIndex() < 0)
        return;
    if (bandNumber != m_selectedBand) {
        m_selectedBand = bandNumber;
        updateSelectedBand();
    }
    if (!isLargeEq() || !m_graph)
        return;
    showSelectedFilterOnGraph();
    initNumbering();
    m_graph->updateNumberPositions(activeCurveIndex());
}

void AGraphicsEq::updateSelectedBand()
{
    if (!m_graph || activeCurveIndex() < 0)
        return;
    const CEqCurve *curve = activeCurve();
    if (m_selectedBand != 0) {
        if (curve && workMode() == WM_Operate) {
            if (const CEqFilter *filter = curve->filterAtBand(qint16(m_selectedBand))) {
                CEqCurve single;
                single.setFilter(filter);
                calculateCurve(single, m_selectedBandResponse, false);
                CCurveData data;
                data.setPoints(calculateCurvePoints(m_selectedBandResponse));
                data.setBrush(Qt::NoBrush);
                data.setPen(QPen(curveColor(0), 2.0,
                                 filter->enabled() ? Qt::SolidLine : Qt::DashLine));
                m_graph->setCurve(data, 1, true);
            } else {
                m_graph->removeCurve(1, true);
            }
        }
    } else {
        m_graph->setSelected(activeCurveIndex() != 0);
    }
    updateControls();
    initNumbering();
    update();
}

void AGraphicsEq::initNumbering()
{
    if (!isLargeEq() || !m_graph)
        return;
    m_graph->clearNumbering();
    const CEqCurve *curve = activeCurve();
    if (!curve || !curve->enabled())
        return;
    for (int i = 0; i < curve->filterCount(); ++i) {
        const CEqFilter *filter = curve->filterAtIndex(i);
        if (!filter || !filter->enabled() || filter->bandNumber() == m_selectedBand)
            continue;
        const CurveNumberKey band = filter->bandNumber();
        m_graph->setNumberFrequency(band, filter->frequency(), 0);
        if (filter->type() == CoreLib::DataTypes::Asymmetric)
            m_graph->setNumberFrequency(band | (1u << 16), filter->secondFrequency(), 0);
    }
}

void AGraphicsEq::updateRemainingBands()
{
    if (!m_remainCountText)
        return;
    m_remainCountText->setText(
            workMode() == WM_Operate && m_eqData
                    ? QString::number(m_eqData->remainingBands(activeCurveIndex()))
                    : QString());
}

void AGraphicsEq::onGraphRectChanged(QRectF newRect)
{
    if (newRect.width() > 0 && newRect.height() > 0 && workMode() == WM_Operate)
        calculateAllCurves();
}

// Stored tail.

void AGraphicsEq::serializeBinary(QDataStream &stream, bool load)
{
    AGraphicsContainer::serializeBinary(stream, load);
    if (load && stream.status() != QDataStream::Ok)
        return;
    CBinarySection section(stream, load, m_typeId, streamVersion, CBinarySection::AnyVersion);
    qint32 count = m_curveColors.size();
    section.field(count);
    if (!load) {
        for (QColor &color : m_curveColors)
            section.color(color);
        section.brush(m_curveFillBrush);
        return;
    }
    if (!section.ok() || count < 0 || !CBinarySection::checkCount(stream, quint64(count), 1))
        return;
    QVector<QColor> colors(count);
    QBrush brush;
    for (QColor &color : colors)
        section.color(color);
    section.brush(brush);
    if (!section.ok())
        return;
    m_curveColors = colors;
    m_curveFillBrush = brush;
}

} // namespace quorvel::Gui::Graphics::Items
