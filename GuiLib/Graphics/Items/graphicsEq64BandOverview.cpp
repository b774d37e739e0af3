#include "graphicsEq64BandOverview.h"

#include "CGuiText.h"
#include "CQuorvelStyle.h"
#include "Graphics/CCurveData.h"
#include "Graphics/CGraphicsEqGraph.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CEqBandAddress.h"
#include "dataTypes/CEqData16AB.h"
#include "dataTypes/CFilterPeq.h"
#include "graphicsItemList.h"
#include "graphicsSwitchWithLineColor.h"
#include "remoteControl/CRemoteActionData.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace quorvel::Gui::Graphics::Items {

using namespace CoreLib::DataTypes;

const QString CGraphicsEq64BandOverview::m_typeId = QStringLiteral("CGraphicsEq64BandOverview");

CGraphicsEq64BandOverview::CGraphicsEq64BandOverview(RemoteControlType type, quint64 uniqueId,
                                                     QGraphicsItem *parent)
    : AGraphicsEq(false, type, uniqueId, parent)
{
}

CGraphicsEq64BandOverview::CGraphicsEq64BandOverview(quint64 uniqueId, QGraphicsItem *parent)
    : CGraphicsEq64BandOverview(RCT_Eq16Band, uniqueId, parent)
{
}

CGraphicsEq64BandOverview &CGraphicsEq64BandOverview::operator=(const CGraphicsEq64BandOverview &other)
{
    if (this == &other)
        return *this;
    AGraphicsEq::operator=(other);
    m_eqConflicted[0] = other.m_eqConflicted[0];
    m_eqConflicted[1] = other.m_eqConflicted[1];
    m_eq1Response = other.m_eq1Response;
    m_eq2Response = other.m_eq2Response;
    m_totalResponse = other.m_totalResponse;
    m_updatingControls = other.m_updatingControls;
    return *this;
}

CGraphicsEq64BandOverview::~CGraphicsEq64BandOverview() = default;

CGraphicsEq64BandOverview *CGraphicsEq64BandOverview::createItem(const CGraphicsEq64BandOverview *source)
{
    return makeItem<CGraphicsEq64BandOverview>(RCT_Eq16Band, source);
}

AGraphicsEq::CEqData *CGraphicsEq64BandOverview::createEqData()
{
    m_eq2 = std::make_unique<CEqData16AB>();
    return new CEqData16AB();
}

CEqData16AB *CGraphicsEq64BandOverview::eqMutable(int index) const
{
    if (index == 1)
        return m_eq2.get();
    return static_cast<CEqData16AB *>(eqDataMutable());
}

const CEqData16AB *CGraphicsEq64BandOverview::eq(int index) const
{
    return eqMutable(index);
}

void CGraphicsEq64BandOverview::init()
{
    AGraphicsEq::init();
    m_updatingControls = false;
    m_eqConflicted[0] = m_eqConflicted[1] = false;
    CQuorvelStyle *style = quorvelStyle();
    m_curveColors.append(style ? style->colorPalette()->colorPair(1).fillColor() : QColor(Qt::yellow));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    CEqData16AB defaults;
    defaults.setEnabled(false);
    for (int c = 0; c < defaults.count(); ++c) {
        for (int b = 1; b < bandCount(); ++b) {
            CFilterPeq peq;
            peq.setBandNumber(quint16(b), true);
            peq.setFrequency(20.0, true);
            peq.setGain(0.0, true);
            peq.setQuality(0.5, true);
            peq.setEnabled(false, true);
            defaults.setFilter(&peq, c);
        }
    }
    *m_eq2 = defaults;
    *eqMutable(0) = defaults;
}

QList<const AGraphicsEq::CEqCurve *> CGraphicsEq64BandOverview::curves() const
{
    QList<const CEqCurve *> list;
    for (int e = 0; e < 2; ++e)
        if (const CEqData16AB *data = eq(e))
            for (int c = 0; c < data->count(); ++c)
                list.append(&data->curve(c));
    return list;
}

QString CGraphicsEq64BandOverview::propertyName(EqProperty property) const
{
    return index2PropertyName(property);
}

Graphics::CGraphicsEqGraph *CGraphicsEq64BandOverview::createGraphObject()
{
    return new CGraphicsEqGraph(this);
}

void CGraphicsEq64BandOverview::setBandCount(quint16 count)
{
    m_bandCount = count;
}

void CGraphicsEq64BandOverview::createSubItems(bool layout)
{
    createHeader();
    createGraph();
    if (bandCount() == 0)
        setBandCount(16);
    if (!layout)
        return;
    layoutItems();
    updateControls();
    calculateAllCurves();
}

namespace {

struct HeaderButton
{
    int id;
    CGuiText::GuiText text;
    int corners;
};

const HeaderButton headerButtons[] = {
    { 3, CGuiText::GT_EQ1, 15 },   { 4, CGuiText::GT_EQ2, 15 },   { 15, CGuiText::GT_Edit, 5 },
    { 16, CGuiText::GT_Edit, 5 },  { 9, CGuiText::GT_Copy, 0 },   { 10, CGuiText::GT_Copy, 0 },
    { 11, CGuiText::GT_Paste, 10 }, { 12, CGuiText::GT_Paste, 10 }, { 13, CGuiText::GT_Clear, 15 },
    { 14, CGuiText::GT_Clear, 15 },
};

} // namespace

void CGraphicsEq64BandOverview::createHeader()
{
    for (const HeaderButton &b : headerButtons) {
        CGraphicsSwitch *button = b.id <= 4
                ? new CGraphicsSwitchWithLineColor(quint64(b.id), curveColor(b.id - 3), QString(), this)
                : new CGraphicsSwitch(quint64(b.id), QString(), this);
        button->setLabel(CGuiText::guiText(b.text), Qt::AlignmentFlag(132));
        if (b.id <= 4)
            button->setControlFlag(CF_Checkable);
        else
            button->removeControlFlag(CF_Checkable);
        button->SetRoundCorners(RoundCorner(b.corners));
        button->setColorIndex(CT_MainColor, -1);
        button->setRemoteValue(0, QVariant(), true);
        button->setFunctionKey(QString::number(b.id));
        if (!addControl(button))
            delete button;
    }
}

void CGraphicsEq64BandOverview::layoutItems()
{
    const qreal w = geometry().width();
    m_headerRect = QRectF(0, 0, w, 65);
    m_graphRect = QRectF(0, 66, w, 253);
    layoutHeader(m_headerRect);
    layoutGraph(m_graphRect);
}

void CGraphicsEq64BandOverview::layoutHeader(const QRectF &r)
{
    const qreal x0 = r.x() + m_margins.left();
    const qreal y0 = r.y() + m_margins.top();
    const int rows[2][5] = { { 3, 15, 9, 11, 13 }, { 4, 16, 10, 12, 14 } };
    for (int row = 0; row < 2; ++row) {
        const CControlData *first = control(rows[row][0]);
        const qreal h = first ? first->graphicsItem()->boundingRect().height() : 24;
        const qreal y = y0 + 32 * row;
        const qreal steps[5] = { 0, 62 + 6, 62 + 6 + 61, 62 + 6 + 61 + 61, 62 + 6 + 61 + 61 + 62 + 6 };
        for (int i = 0; i < 5; ++i)
            placeControl(rows[row][i], x0 + steps[i], y, 62, h);
    }
}

void CGraphicsEq64BandOverview::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                      QWidget *widget)
{
    Q_UNUSED(widget)
    const QPalette &own = palette();
    painter->fillRect(boundingRect(), own.brush(QPalette::Mid));
    if (m_headerRect.width() <= 0 || m_headerRect.height() <= 0)
        return;
    const QRectF area = option ? QRectF(option->rect) : boundingRect();
    painter->fillRect(QRectF(area.left(), m_headerRect.y(), area.width(), m_headerRect.height()),
                      own.brush(QPalette::Button));
    const QPen previous = painter->pen();
    painter->setPen(own.color(QPalette::Mid));
    const int y = int(m_headerRect.y() + m_headerRect.height() * 0.5 - 2);
    painter->drawLine(int(area.left()), y, int(area.right()), y);
    painter->setPen(previous);
}

// Curves.

void CGraphicsEq64BandOverview::calculateAllCurves()
{
    if (!m_graph)
        return;
    for (int e = 0; e < 2; ++e) {
        const CEqData16AB *data = eq(e);
        if (!data)
            continue;
        QVector<double> &response = e == 0 ? m_eq1Response : m_eq2Response;
        const CEqCurve &curve = data->activeCurve();
        calculateCurve(curve, response, true);
        CCurveData picture;
        picture.setPoints(calculateCurvePoints(response));
        picture.setBrush(Qt::NoBrush);
        picture.setPen(QPen(curveColor(e), 2, curve.enabled() ? Qt::SolidLine : Qt::DashLine));
        m_graph->setCurve(picture, e, true);
    }
    calculateTotalCurve();
    CCurveData total;
    total.setPoints(calculateCurvePoints(m_totalResponse));
    total.setBrush(m_curveFillBrush);
    total.setPen(Qt::NoPen);
    m_graph->setCurve(total, 2, true);
}

void CGraphicsEq64BandOverview::calculateTotalCurve()
{
    const int n = m_eq1Response.size();
    if (n == 0 || m_eq2Response.size() != n) {
        m_totalResponse.clear();
        return;
    }
    const bool on1 = eq(0) && eq(0)->enabled();
    const bool on2 = eq(1) && eq(1)->enabled();
    m_totalResponse.resize(n);
    for (int i = 0; i < n; ++i)
        m_totalResponse[i] = (on1 ? m_eq1Response[i] : 0.0) + (on2 ? m_eq2Response[i] : 0.0);
}

void CGraphicsEq64BandOverview::updateControls()
{
    const bool was = m_updatingControls;
    m_updatingControls = true;
    const bool operate = workMode() != WM_Edit;
    for (int e = 0; e < 2; ++e)
        if (CControlData *button = control(3 + e))
            button->setRemoteValue(operate && eq(e) ? int(eq(e)->enabled()) : 0, QVariant(), false);
    m_updatingControls = was;
}

// Buttons and conflicts.

bool CGraphicsEq64BandOverview::isEQ1Button(ControlId id)
{
    return id == 3 || id == 9 || id == 11 || id == 13 || id == 15;
}

bool CGraphicsEq64BandOverview::isEQ2Button(ControlId id)
{
    return id == 4 || id == 10 || id == 12 || id == 14 || id == 16;
}

void CGraphicsEq64BandOverview::setEqConflicted(EqxIndex index, bool conflicted)
{
    bool &flag = m_eqConflicted[index == 1 ? 1 : 0];
    if (flag == conflicted)
        return;
    flag = conflicted;
    updateButtonState();
}

void CGraphicsEq64BandOverview::setItemConflicted(bool on)
{
    CControlData::setItemConflicted(on);
    setEqConflicted(CoreLib::DataTypes::Eqx1, on);
    setEqConflicted(CoreLib::DataTypes::Eqx2, on);
}

void CGraphicsEq64BandOverview::updateButtonState()
{
    const ControlFlags flags = controlFlags();
    const bool edit = workMode() == WM_Edit;
    forEachSubItem([&](CControlData *sub) {
        const int id = sub->functionKey().toInt();
        const bool allowed = edit || id == 8 || id == 9 || id == 10
                || (isEQ1Button(id) && !m_eqConflicted[0]) || (isEQ2Button(id) && !m_eqConflicted[1]);
        sub->setItemEnabled(allowed || flags.testFlag(CF_Enabled));
        sub->setItemConflicted(!allowed && flags.testFlag(CF_Conflicted));
        sub->setItemLocked(!allowed && flags.testFlag(CF_Locked));
    });
}

// Records and sending.

int CGraphicsEq64BandOverview::mapRecordNumber2EqIndex(unsigned short record)
{
    if (record < 1 || record > 64)
        return -1;
    return ((record - 1) / 16) % 2;
}

bool CGraphicsEq64BandOverview::mapRecordNumber2BandAddress(CEqBandAddress &address,
                                                            unsigned short record)
{
    const int e = mapRecordNumber2EqIndex(record);
    if (e < 0)
        return false;
    const int curve = record > 32 ? 1 : 0;
    address = CEqBandAddress(quint16(e * 2 + curve), quint16((record - 1) % 16 + 1));
    return true;
}

const AGraphicsEq::CEqFilter *CGraphicsEq64BandOverview::filterAtRecord(unsigned short record)
{
    CEqBandAddress address;
    if (!mapRecordNumber2BandAddress(address, record))
        return nullptr;
    CEqData16AB *data = eqMutable(address.curveIndex() / 2);
    const int curve = address.curveIndex() % 2;
    if (!data)
        return nullptr;
    if (const CEqFilter *f = data->curve(curve).filterAtBand(qint16(address.band())))
        return f;
    CFilterPeq peq;
    peq.setBandNumber(address.band(), true);
    peq.setFrequency(20.0, true);
    peq.setGain(0.0, true);
    peq.setQuality(0.0, true);
    peq.setEnabled(true, true);
    data->setFilter(&peq, curve);
    return data->curve(curve).filterAtBand(qint16(address.band()));
}

bool CGraphicsEq64BandOverview::sendValue(int eqIndex, int curveIndex, const QString &name,
                                          unsigned char band, const QVariant &value)
{
    const int index = propertyName2Index(name);
    const int record = index >= 9 && index <= 12 ? band
                                                : band + 16 * (eqIndex == 1 ? 1 : 0) + 32 * (curveIndex == 1 ? 1 : 0);
    return AGraphicsEq::sendValue(name, quint16(record), value);
}

bool CGraphicsEq64BandOverview::sendFilter(const CEqFilter *filter,
                                           SendChangesDependency dependency, int eqIndex,
                                           int curveIndex)
{
    const quint8 band = filter ? quint8(filter->bandNumber()) : 0;
    return sendFilterValues(filter, dependency, [&](const QString &name, const QVariant &v) {
        return sendValue(eqIndex, curveIndex, name, band, v);
    });
}

bool CGraphicsEq64BandOverview::sendEq(const CEqData16AB *data, int eqIndex,
                                       SendChangesDependency dependency)
{
    if (!data)
        return false;
    if (dependency == SCD_All || data->activeCurveIndexChanged())
        sendValue(eqIndex, 0, propertyName(eqIndex == 1 ? 12 : 10), 0, data->activeCurveIndex());
    if (dependency == SCD_All || data->enableChanged())
        sendValue(eqIndex, 0, propertyName(eqIndex == 1 ? 11 : 9), 0, data->enabled());
    const CEqCurve &curve = data->activeCurve();
    for (int i = 0; i < curve.filterCount(); ++i)
        sendFilter(curve.filterAtIndex(i), dependency, eqIndex, data->activeCurveIndex());
    return true;
}

void CGraphicsEq64BandOverview::clearCurve(int eqIndex, int curveIndex)
{
    for (unsigned short b = 1; b <= bandCount(); ++b)
        clearOverviewBand(eqIndex, curveIndex, b);
}

void CGraphicsEq64BandOverview::clearOverviewBand(int eqIndex, int curveIndex, unsigned short band)
{
    CFilterPeq filter;
    filter.setBandNumber(band, true);
    sendFilter(&filter, SCD_All, eqIndex, curveIndex);
}

// Actions and device values.

void CGraphicsEq64BandOverview::onTryAction(CRemoteActionData &data)
{
    if (m_updatingControls || workMode() != WM_Operate || actionType() == 0)
        return;
    bool isNumber = false;
    const int id = data.functionKey.toInt(&isNumber);
    if (!isNumber)
        return;
    const int e = isEQ2Button(id) ? 1 : 0;
    CEqData16AB *target = eqMutable(e);
    switch (id) {
    case 3:
    case 4:
        if (target) {
            beginEdit();
            target->clearChangesFlags();
            const bool before = target->enabled();
            target->setEnabled(data.value.toBool());
            sendEq(target, e, SCD_Changed);
            if (m_sendRefused)
                target->setEnabled(before);
        }
        calculateAllCurves();
        break;
    case 9:
    case 10: {
        AGraphicsEq::onTryAction(data);
        data.additionalValue = propertyName(13 + e);
        QString text;
        if (target)
            target->serializeToXml(text);
        data.value = text;
        emit tryAction(data);
        break;
    }
    case 11:
    case 12:
        AGraphicsEq::onTryAction(data);
        data.additionalValue = propertyName(13 + e);
        emit tryAction(data);
        calculateAllCurves();
        break;
    case 13:
    case 14:
        if (target)
            clearCurve(e, target->activeCurveIndex());
        calculateAllCurves();
        break;
    case 15:
    case 16:
        emit tryAction(data);
        break;
    default:
        AGraphicsEq::onTryAction(data);
        break;
    }
    updateControls();
    update();
}

void CGraphicsEq64BandOverview::setRemoteValue(const QVariant &value, const QVariant &key, bool flag)
{
    Q_UNUSED(flag)
    const CDevicePropertyKey received(key.toString());
    const CDevicePropertyKey own(functionKey());
    if (!received.isValid() || !own.isValid() || received.deviceId() != own.deviceId()
        || received.channelNumber() != own.channelNumber())
        return;
    const int index = propertyName2Index(received.propertyName());
    const quint16 record = received.recordNumber();
    int e = 0;
    CEqBandAddress address;
    if (index >= 9 && index <= 12) {
        e = index >= 11 ? 1 : 0;
    } else {
        if (!eq(0) || !mapRecordNumber2BandAddress(address, record))
            return;
        e = address.curveIndex() / 2;
    }
    CEqData16AB *data = eqMutable(e);
    const int curve = address.curveIndex() % 2;
    const auto edit = [&](auto change) {
        const CEqFilter *stored = filterAtRecord(record);
        if (!stored)
            return;
        std::unique_ptr<CEqFilter> f(CEqFilter::createFilter(stored));
        change(*f);
        data->setFilter(f.get(), curve);
    };
    switch (index) {
    case 1:
        edit([&](CEqFilter &f) { f.setEnabled(value.toBool(), true); });
        break;
    case 2: {
        const CEqFilter *old = data->curve(curve).filterAtBand(qint16(address.band()));
        const int type = value.toInt();
        if (old && old->type() == type)
            break;
        std::unique_ptr<CEqFilter> f(CEqFilter::createFilter(EqFilterType(type)));
        if (!f)
            break;
        if (old)
            f->setFilter(old, true);
        else
            f->setBandNumber(address.band(), true);
        data->setFilter(f.get(), curve);
        break;
    }
    case 3:
        edit([&](CEqFilter &f) { f.setFrequency(value.toDouble(), true); });
        break;
    case 4:
        edit([&](CEqFilter &f) { f.setQuality(value.toDouble(), true); });
        break;
    case 5:
        edit([&](CEqFilter &f) { f.setGain(value.toDouble(), true); });
        break;
    case 6:
        edit([&](CEqFilter &f) { f.setOrder(quint8(value.toInt()), true); });
        break;
    case 7:
        edit([&](CEqFilter &f) { f.setSecondFrequency(value.toDouble(), true); });
        break;
    case 8:
        edit([&](CEqFilter &f) { f.setSecondOrder(quint8(value.toInt()), true); });
        break;
    case 9:
    case 11:
        if (data && data->enabled() != value.toBool())
            data->setEnabled(value.toBool());
        break;
    case 10:
    case 12:
        if (data && data->activeCurveIndex() != value.toInt())
            data->setActiveCurveIndex(value.toInt(), true);
        break;
    default:
        break;
    }
    if (workMode() == WM_Operate)
        calculateAllCurves();
    updateControls();
}

void CGraphicsEq64BandOverview::updateStyleSettings()
{
    AGraphicsEq::updateStyleSettings();
    if (m_curveColors.size() > 1)
        if (CQuorvelStyle *style = quorvelStyle())
            m_curveColors[1] = style->colorPalette()->colorPair(1).fillColor();
}

void CGraphicsEq64BandOverview::serializeBinary(QDataStream &stream, bool load)
{
    AGraphicsEq::serializeBinary(stream, load);
    serializeVersionTail(stream, load, m_typeId, QStringLiteral("CGraphicsEqSmallOverview"));
}

} // namespace quorvel::Gui::Graphics::Items
