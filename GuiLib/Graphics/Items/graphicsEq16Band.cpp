#include "graphicsEq16Band.h"

#include "CGuiText.h"
#include "CQuorvelStyle.h"
#include "Graphics/CGraphicsEqGraph.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CEqBandAddress.h"
#include "dataTypes/CEqData16.h"
#include "dataTypes/CEqData16AB.h"
#include "dataTypes/CFilterPeq.h"
#include "dataTypes/CGroupPropertyKey.h"
#include "graphicsComboBox.h"
#include "graphicsDigital.h"
#include "graphicsSwitch.h"

#include <QGraphicsSimpleTextItem>

namespace quorvel::Gui::Graphics::Items {

using namespace CoreLib::DataTypes;

const QString CGraphicsEq16Band::m_typeId = QStringLiteral("CGraphicsEq16Band");

namespace {

const char asymmetricIcon[] = ":/quorvel/icons/images/ic_Asymmetric_47x12.png";
const char shelfIcon[] = ":/quorvel/icons/images/ic_filter_loShelf_47x12.png";

QIcon styleIcon(const char *path)
{
    return QIcon(CQuorvelStyle::resourcePath(QString::fromLatin1(path)));
}

} // namespace

CGraphicsEq16Band::CGraphicsEq16Band(RemoteControlType type, quint64 uniqueId,
                                     QGraphicsItem *parent)
    : AGraphicsEq(false, type, uniqueId, parent)
{
}

CGraphicsEq16Band::CGraphicsEq16Band(quint64 uniqueId, QGraphicsItem *parent)
    : CGraphicsEq16Band(RCT_Eq16Band, uniqueId, parent)
{
}

CGraphicsEq16Band &CGraphicsEq16Band::operator=(const CGraphicsEq16Band &other)
{
    if (this == &other)
        return *this;
    m_deviceCurveSelect = other.m_deviceCurveSelect;
    AGraphicsEq::operator=(other);
    copyEqData(other);
    m_selectedBand = other.m_selectedBand;
    calculateAllCurves();
    return *this;
}

CGraphicsEq16Band::~CGraphicsEq16Band() = default;

CGraphicsEq16Band *CGraphicsEq16Band::createItem(const CGraphicsEq16Band *source)
{
    return makeItem<CGraphicsEq16Band>(source ? source->controlType() : RCT_Eq16Band, source);
}

void CGraphicsEq16Band::init()
{
    AGraphicsEq::init();
    m_updatingControls = false;
    m_isFirstEq = true;
    m_deviceCurveSelect = 0;
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const int bands = bandCount() == 0 ? 16 : bandCount();
    CEqCurve curve;
    for (int b = 1; b <= bands; ++b) {
        CFilterPeq peq;
        peq.setBandNumber(quint16(b), true);
        peq.setFrequency(20.0, true);
        peq.setGain(0.0, true);
        peq.setQuality(0.5, true);
        peq.setEnabled(false, true);
        curve.setFilter(&peq);
    }
    for (int i = 0; i < curveCount(); ++i)
        m_eqData->setCurve(i, curve);
    showBandRemainInfo(true);
}

AGraphicsEq::CEqData *CGraphicsEq16Band::createEqData()
{
    return new CEqData16();
}

Graphics::CGraphicsEqGraph *CGraphicsEq16Band::createGraphObject()
{
    return new CGraphicsEqGraph(this);
}

QString CGraphicsEq16Band::propertyName(EqProperty property) const
{
    if (property == 13 || property == 14) {
        const QString name = index2PropertyName(property);
        return m_curveSelection ? name + QStringLiteral("AB") : name;
    }
    return index2PropertyName(property);
}

// Sub-controls.

void CGraphicsEq16Band::createBandParams()
{
    AGraphicsEq::createBandParams();
    auto *second = new CGraphicsDigital(42, this);
    second->setFunctionKey(QStringLiteral("42"));
    second->setLimitMinimum(20.0, QString());
    second->setLimitMaximum(20000.0, QString());
    second->setStep(1, QString());
    second->setDecimals(0);
    second->setSuffix(CGuiText::guiText(CGuiText::GT_Hz));
    if (addControl(second))
        m_controlIds.insert(QStringLiteral("Eq_Fg2"), 42);
    else
        delete second;
    if (CControlData *gain = control(44))
        gain->setLimitMaximum(12.0, QString());
    for (ControlId id : { 46, 45 }) {
        auto *slope = new CGraphicsComboBox(quint64(id), QString(), this);
        slope->setFunctionKey(QString::number(id));
        for (int n = 1; n <= 4; ++n)
            slope->appendValue(tr("%1dB/oct").arg(6 * n), n, QString());
        if (!addControl(slope)) {
            delete slope;
            continue;
        }
        m_controlIds.insert(id == 45 ? QStringLiteral("Eq_Order") : QStringLiteral("Eq_Order2"), id);
    }
}

void CGraphicsEq16Band::createFilterButtons()
{
    AGraphicsEq::createFilterButtons();
    const struct
    {
        ControlId id;
        const char *icon;
        QString text;
        int width;
        int corners;
    } buttons[] = {
        { 37, asymmetricIcon, QString(), 62, 4 },
        { 38, shelfIcon, QString(), 62, 8 },
        { 39, nullptr, tr("LO"), 46, 4 },
        { 40, nullptr, tr("HI"), 46, 8 },
    };
    for (const auto &b : buttons) {
        auto *button = dynamic_cast<CGraphicsSwitch *>(
                addSwitch(b.id, b.text, b.corners, true, false, true));
        if (!button)
            continue;
        button->setData(buttonWidthDataKey, b.width);
        if (b.icon) {
            button->SetIcon(styleIcon(b.icon));
            button->SetIconSize(QSize(45, 11));
            button->setToolTip(b.id == 37 ? CGuiText::guiText(CGuiText::GT_Asymmetric)
                                          : tr("Shelf"));
        }
    }
}

void CGraphicsEq16Band::layoutGraph(const QRectF &r)
{
    AGraphicsEq::layoutGraph(r);
}

void CGraphicsEq16Band::layoutBandParams(const QRectF &r)
{
    AGraphicsEq::layoutBandParams(r);
    qreal x = r.x() + m_margins.left();
    qreal y = r.y() + m_margins.top();
    const auto box = [this](ControlId id) {
        const QGraphicsItem *g = control(id) ? control(id)->graphicsItem() : nullptr;
        return g ? g->mapRectToParent(g->boundingRect()) : QRectF();
    };
    if (control(34)) {
        y = r.y() + 47; // the second row, level with the band's clear button
        x = box(34).x() + box(34).width() + 15;
    }
    placeControl(37, x, y - 2, 62, 26);
    if (control(37))
        placeControl(38, box(37).right() - 1, y - 2, 62, 26);
    if (control(38))
        placeControl(42, box(38).right() + 6, y, 121, 23);
    const QRectF quality = box(43);
    if (!quality.isNull()) {
        placeControl(45, quality.x(), quality.y(), quality.width(), quality.height());
        placeControl(46, quality.x(), y, quality.width(), quality.height());
        placeControl(47, quality.x(), y, quality.width() + 2, quality.height());
    }
    for (ControlId id : { 45, 46 })
        if (auto *list = dynamic_cast<CGraphicsComboBox *>(control(id)))
            list->setOpenUp(true);
    if (CControlData *second = control(46))
        second->graphicsItem()->setZValue(second->graphicsItem()->zValue() + 1);
    const QRectF gain = box(44);
    if (!gain.isNull() && control(39)) {
        placeControl(39, gain.x(), y, 46, 26);
        placeControl(40, gain.x() + 46 - 1, y, 46, 26);
    }
}

void CGraphicsEq16Band::updateStyleSettings()
{
    AGraphicsEq::updateStyleSettings();
    const std::unique_ptr<CKey> own = keyOf(functionKey());
    const QString name = own && !functionKey().isEmpty() ? own->propertyName() : QString();
    CQuorvelStyle *style = quorvelStyle();
    if (!name.isEmpty() && name != propertyName(13))
        setCurveColor(style ? style->colorPalette()->colorPair(1).fillColor() : QColor(Qt::yellow), 0);
    else
        setCurveColor(style ? style->colorPalette()->colorPair(13).fillColor() : QColor(Qt::red), 0);
    updateSelectedBand();
    for (ControlId id : { 37, 38 }) {
        if (auto *button = dynamic_cast<CGraphicsSwitch *>(control(id))) {
            button->SetIcon(styleIcon(id == 37 ? asymmetricIcon : shelfIcon));
            button->SetIconSize(QSize(45, 11));
        }
    }
}

// Showing the data.

void CGraphicsEq16Band::updateControls()
{
    const bool was = m_updatingControls;
    m_updatingControls = true;
    const bool operate = workMode() != WM_Edit;
    const auto show = [this](ControlId id, const QVariant &value) { showValue(id, value); };
    showEqAndBandSwitches();
    const CEqCurve *curve = activeCurve();
    const CEqFilter *selected = operate && curve ? curve->filterAtBand(qint16(m_selectedBand))
                                                 : nullptr;
    CFilterPeq fallback;
    const CEqFilter &f = selected ? *selected : fallback;
    const int t = f.type();
    show(33, f.enabled());
    show(35, t == Peq);
    show(36, t == Notch);
    show(37, t == Asymmetric);
    show(38, t == LoShelf || t == HiShelf);
    show(39, t == LoShelf);
    show(40, t == HiShelf);
    show(41, f.frequency());
    show(42, f.secondFrequency());
    show(44, f.gain());
    show(43, f.quality());
    show(45, int(f.order()));
    show(46, int(f.secondOrder()));
    show(47, calculateBandWidth(f.frequency(), f.quality(), f.gain()));
    int mask = 0x0D;
    if (t == Peq)
        mask = 0x1D;
    else if (t == LoShelf || t == HiShelf)
        mask = 0x1B1;
    else if (t == Asymmetric)
        mask = 0x73;
    const struct
    {
        ControlId id;
        int bit;
    } bits[] = { { 41, 0x01 }, { 42, 0x02 }, { 43, 0x04 }, { 47, 0x08 }, { 44, 0x10 },
                 { 45, 0x20 }, { 46, 0x40 }, { 39, 0x100 }, { 40, 0x80 } };
    for (const auto &b : bits)
        if (CControlData *c = control(b.id))
            c->setVisible(b.id == 41 || (mask & b.bit));
    if (m_qualityLabel) {
        if (mask & 0x04)
            m_qualityLabel->setText(CGuiText::guiText(CGuiText::GT_QBandwidth));
        if (mask & 0x20)
            m_qualityLabel->setText(tr("Slope"));
    }
    m_updatingControls = was;
}

// Records.

int CGraphicsEq16Band::mapRecordNumber2EqIndex(quint16 record) const
{
    if (record < 1 || record > 64)
        return -1;
    return ((record - 1) / 16) % 2;
}

bool CGraphicsEq16Band::mapRecordNumber2BandAddress(CEqBandAddress &address, quint16 record) const
{
    const int first = m_isFirstEq ? 1 : 17;
    if (record < first || record > first + 15)
        return false;
    address = CEqBandAddress(0, quint16((record - 1) % 16 + 1));
    return true;
}

const AGraphicsEq::CEqFilter *CGraphicsEq16Band::filterAtRecord(quint16 record)
{
    CEqBandAddress address;
    if (!m_eqData || !mapRecordNumber2BandAddress(address, record))
        return nullptr;
    const CEqCurve &curve = m_eqData->curve(address.curveIndex());
    if (const CEqFilter *f = curve.filterAtBand(qint16(address.band())))
        return f;
    CFilterPeq peq;
    peq.setBandNumber(address.band(), true);
    peq.setFrequency(20.0, true);
    peq.setGain(0.0, true);
    peq.setQuality(0.0, true);
    peq.setEnabled(true, true);
    m_eqData->setFilter(&peq, address.curveIndex());
    return m_eqData->curve(address.curveIndex()).filterAtBand(qint16(address.band()));
}

bool CGraphicsEq16Band::sendValue(const QString &propertyName, unsigned short recordNumber,
                                  const QVariant &value)
{
    const int index = propertyName2Index(propertyName);
    unsigned short record = recordNumber;
    if (index < 9 || index > 12)
        record += (m_isFirstEq ? 0 : 16) + (activeCurveIndex() > 0 ? 32 : 0);
    return AGraphicsEq::sendValue(propertyName, record, value);
}

bool CGraphicsEq16Band::sendFilter(const CEqFilter *filter, SendChangesDependency dependency,
                                   int a, int b)
{
    Q_UNUSED(a)
    Q_UNUSED(b)
    const quint16 band = filter ? filter->bandNumber() : 0;
    return sendFilterValues(filter, dependency, [this, band](const QString &name, const QVariant &v) {
        return sendValue(name, band, v);
    });
}

bool CGraphicsEq16Band::sendEq(const CEqData16 *data, SendChangesDependency dependency)
{
    if (!data)
        return false;
    bool ok = true;
    if (dependency == SCD_All || data->activeCurveIndexChanged())
        ok = sendValue(propertyName(m_isFirstEq ? 10 : 12), 0, data->activeCurveIndex()) && ok;
    if (dependency == SCD_All || data->enableChanged())
        ok = sendValue(propertyName(m_isFirstEq ? 9 : 11), 0, data->enabled()) && ok;
    const CEqCurve &curve = data->activeCurve();
    for (int i = 0; i < curve.filterCount(); ++i)
        ok = sendFilter(curve.filterAtIndex(i), dependency, 0, 0) && ok;
    return ok;
}

void CGraphicsEq16Band::setEqNumber(int number)
{
    if (CControlData *button = control(2))
        button->setLabel(tr("EQ %1").arg(number), Qt::AlignBottom);
}

// Keys.

void CGraphicsEq16Band::setFunctionKey(const QString &key)
{
    AGraphicsEq::setFunctionKey(key);
    const std::unique_ptr<CKey> own = keyOf(functionKey());
    m_isFirstEq = own && own->propertyName() == propertyName(13);
    setEqNumber(m_isFirstEq ? 1 : 2);
    const int base = m_isFirstEq ? 9 : 11;
    updateStyleSettings();
    if (m_eqData)
        m_eqData->setActiveCurveIndex(0, true);
    QStringList bandProperties;
    for (int p = 1; p <= 8; ++p)
        bandProperties << propertyName(p);
    QVector<quint16> records;
    const int e = m_isFirstEq ? 0 : 1;
    for (int i = 0; i < curveCount(); ++i)
        for (int r = 1; r <= 16; ++r)
            records << quint16(16 * e + 32 * i + r);
    bindFunctionKeys({ propertyName(base), propertyName(base + 1) }, bandProperties, records);
}

// Limits.

void CGraphicsEq16Band::setLimitValue(LimitSetter setter, const QVariant &value,
                                      const QString &key)
{
    if ((!key.isEmpty() && key != functionKey()) || !value.canConvert<CEqData16AB>())
        return;
    const CEqData16AB limits = value.value<CEqData16AB>();
    const CEqCurve &curve = limits.curve(0);
    applyLimitFilters(setter, curve.filterAtBand(1), curve.filterAtBand(4));
}

} // namespace quorvel::Gui::Graphics::Items
