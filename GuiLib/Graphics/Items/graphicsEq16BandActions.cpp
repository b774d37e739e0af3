// What a 16-band EQ item does with user actions and device values, its curve-B overlay and
// its stored tail.
#include "graphicsEq16Band.h"

#include "Graphics/CGraphicsEqGraph.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CEqBandAddress.h"
#include "dataTypes/CEqData.h"
#include "dataTypes/CEqFilter.h"
#include "dataTypes/CGroupPropertyKey.h"
#include "graphicsItemList.h"
#include "graphicsSwitch.h"
#include "remoteControl/CBinarySection.h"
#include "remoteControl/CRemoteActionData.h"

#include <QEvent>
#include <QGraphicsLinearLayout>
#include <QGraphicsWidget>

namespace quorvel::Gui::Graphics::Items {

using namespace CoreLib::DataTypes;

template<typename F> bool CGraphicsEq16Band::editFilter(EqBandNumber band, F edit)
{
    const CEqCurve *curve = activeCurve();
    const CEqFilter *current = curve ? curve->filterAtBand(qint16(band)) : nullptr;
    if (!current)
        return false;
    std::unique_ptr<CEqFilter> copy(CEqFilter::createFilter(current));
    if (!copy)
        return false;
    edit(*copy);
    m_eqData->setFilter(copy.get(), activeCurveIndex());
    return true;
}

void CGraphicsEq16Band::refresh()
{
    calculateAllCurves();
    updateControls();
    update();
}

bool CGraphicsEq16Band::changeFilterType(int type, EqBandNumber band)
{
    const CEqCurve *curve = activeCurve();
    const CEqFilter *current = curve ? curve->filterAtBand(qint16(band)) : nullptr;
    std::unique_ptr<CEqFilter> next(requestNewFilter(type));
    if (!current || !next)
        return true;
    if (current->enabled()
        && current->bandConsumption() + m_eqData->remainingBands(activeCurveIndex())
                < next->bandConsumption())
        return false;
    // The old filter's values, corrected for the new type.
    quint8 order = current->order();
    quint8 secondOrder = current->secondOrder();
    double secondFrequency = current->secondFrequency();
    quint32 corrected = 0;
    if (type == Asymmetric) {
        if (order == 0) {
            order = 1;
            corrected |= CEqFilter::OrderChanged;
        }
        if (secondOrder == 0) {
            secondOrder = 1;
            corrected |= CEqFilter::SecondOrderChanged;
        }
        QString keyText;
        if (m_key) {
            std::unique_ptr<CKey> k(targetType() == TT_DirectAccess
                                            ? static_cast<CKey *>(new CDevicePropertyKey(functionKey()))
                                            : new CGroupPropertyKey(functionKey()));
            k->setPropertyName(QStringLiteral("Eq_Fg2"));
            keyText = k->toString();
        }
        const QVariant maximum = limitMaximum(keyText);
        secondFrequency = 2 * current->frequency();
        if (maximum.isValid())
            secondFrequency = qMin(secondFrequency, maximum.toDouble());
        corrected |= CEqFilter::SecondFrequencyChanged;
    }
    if ((type == LoShelf || type == HiShelf) && order == 0) {
        order = 1;
        corrected |= CEqFilter::OrderChanged;
    }
    next->clearChangesFlags();
    next->setBandNumber(band, true);
    next->setFrequency(current->frequency(), true);
    next->setGain(current->gain(), true);
    if (type == Peq || type == Notch) {
        next->setQuality(current->quality(), true);
        next->setEnabled(current->enabled(), true);
        next->markChanges(CEqFilter::TypeChanged);
    } else {
        next->setOrder(order, true);
        if (type == Asymmetric) {
            next->setSecondFrequency(secondFrequency, true);
            next->setSecondOrder(secondOrder, true);
        }
        next->setEnabled(current->enabled(), false);
        next->setChangesFlags(current->changesFlags() | corrected | CEqFilter::TypeChanged);
    }
    m_eqData->setFilter(next.get(), activeCurveIndex());
    sendFilter(next.get(), SCD_Changed, 0, 0);
    return !m_sendRefused;
}

void CGraphicsEq16Band::onTryAction(CRemoteActionData &data)
{
    int id = 0;
    if (!takesUserAction(data, m_updatingControls, id))
        return;
    const EqBandNumber s = m_selectedBand;
    beginEdit();
    m_eqData->clearChangesFlags();
    if (runHeaderCommand(data, id))
        return;
    const QString eqEnable = propertyName(m_isFirstEq ? 9 : 11);
    const QString curveSelect = propertyName(m_isFirstEq ? 10 : 12);
    const double v = data.value.toDouble();
    switch (id) {
    case 1:
        passOn(data);
        return;
    case 2:
        m_eqData->setEnabled(data.value.toBool());
        sendValue(eqEnable, 0, data.value);
        undoIfRefused();
        refresh();
        return;
    case 5:
        sendValue(curveSelect, 0, 0);
        refresh();
        return;
    case 13:
        clear();
        undoIfRefused();
        refresh();
        return;
    case 33: {
        const CEqCurve *curve = activeCurve();
        const CEqFilter *f = curve ? curve->filterAtBand(qint16(s)) : nullptr;
        if (!f) {
            refresh();
            return;
        }
        const bool on = data.value.toBool();
        if (on && m_eqData->remainingBands(activeCurveIndex()) < f->bandConsumption()) {
            passOn(data);
            return;
        }
        if (sendValue(propertyName(1), s, on))
            editFilter(s, [on](CEqFilter &filter) { filter.setEnabled(on, true); });
        refresh();
        return;
    }
    case 34:
        clearBand(s);
        undoIfRefused();
        refresh();
        return;
    case 35:
    case 36:
    case 37:
    case 38:
    case 39:
    case 40: {
        int type = id == 35 ? Peq : id == 36 ? Notch : id == 37 ? Asymmetric : id == 39 ? LoShelf : HiShelf;
        if (id == 38) {
            const CControlData *lo = control(39);
            type = lo && lo->remoteValue(QVariant()).toBool() ? LoShelf : HiShelf;
        }
        if (!changeFilterType(type, s)) {
            undoIfRefused();
            passOn(data);
            return;
        }
        refresh();
        return;
    }
    case 41:
    case 42: {
        const bool second = id == 42;
        const CEqCurve *curve = activeCurve();
        const CEqFilter *before = curve ? curve->filterAtBand(qint16(s)) : nullptr;
        const bool moveOther = before
                && (second ? before->frequency() > v : before->secondFrequency() < v);
        const bool found = editFilter(s, [&](CEqFilter &f) {
            if (second)
                f.setSecondFrequency(v, true);
            else
                f.setFrequency(v, true);
            if (moveOther && second)
                f.setFrequency(v, true);
            else if (moveOther)
                f.setSecondFrequency(v, true);
        });
        if (found) {
            sendValue(second ? QStringLiteral("Eq_Fg2") : QStringLiteral("Eq_Fg"), s, v);
            if (moveOther)
                sendValue(second ? QStringLiteral("Eq_Fg") : QStringLiteral("Eq_Fg2"), s, v);
            undoIfRefused();
        }
        refresh();
        return;
    }
    case 43:
    case 44:
    case 45:
    case 46: {
        const char *property = id == 43 ? "Eq_Q" : id == 44 ? "Eq_Vdb" : id == 45 ? "Eq_Order" : "Eq_Order2";
        const int n = data.value.toInt();
        const bool found = editFilter(s, [&](CEqFilter &f) {
            if (id == 43)
                f.setQuality(v, true);
            else if (id == 44)
                f.setGain(v, true);
            else if (id == 45)
                f.setOrder(quint8(n), true);
            else
                f.setSecondOrder(quint8(n), true);
        });
        if (found) {
            sendValue(QString::fromLatin1(property), s, id >= 45 ? QVariant(n) : QVariant(v));
            undoIfRefused();
        }
        refresh();
        return;
    }
    default:
        break;
    }
    if (id >= 17 && id <= 32) {
        AGraphicsEq::onTryAction(data);
        passOn(data);
        data.result = 0;
        return;
    }
    AGraphicsEq::onTryAction(data);
    emit tryAction(data);
}

// Device values.

void CGraphicsEq16Band::applyDeviceValue(const QString &property, quint16 record,
                                         const QVariant &value, bool ownEq)
{
    switch (propertyName2Index(property)) {
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8: {
        const CEqFilter *current = filterAtRecord(record);
        if (!current)
            return;
        std::unique_ptr<CEqFilter> f(CEqFilter::createFilter(current));
        const int index = propertyName2Index(property);
        if (index == 1)
            f->setEnabled(value.toBool(), true);
        else if (index == 3)
            f->setFrequency(value.toDouble(), true);
        else if (index == 4)
            f->setQuality(value.toDouble(), true);
        else if (index == 5)
            f->setGain(value.toDouble(), true);
        else if (index == 6)
            f->setOrder(quint8(value.toInt()), true);
        else if (index == 7)
            f->setSecondFrequency(value.toDouble(), true);
        else
            f->setSecondOrder(quint8(value.toInt()), true);
        CEqBandAddress address;
        mapRecordNumber2BandAddress(address, record);
        m_eqData->setFilter(f.get(), address.curveIndex());
        return;
    }
    case 2: {
        CEqBandAddress address;
        if (!mapRecordNumber2BandAddress(address, record))
            return;
        const CEqFilter *old = m_eqData->curve(address.curveIndex()).filterAtBand(qint16(address.band()));
        const int type = value.toInt();
        if (old && old->type() == type)
            return;
        std::unique_ptr<CEqFilter> f(CEqFilter::createFilter(EqFilterType(type)));
        if (!f)
            return;
        if (old)
            f->setFilter(old, true);
        else
            f->setBandNumber(address.band(), true);
        m_eqData->setFilter(f.get(), address.curveIndex());
        return;
    }
    case 9:
    case 11:
        if (ownEq && m_eqData->enabled() != value.toBool())
            m_eqData->setEnabled(value.toBool());
        return;
    case 10:
    case 12:
        if (!ownEq)
            return;
        if (m_curveSelection) {
            if (m_eqData->activeCurveIndex() != value.toInt())
                m_eqData->setActiveCurveIndex(value.toInt(), true);
        } else {
            m_deviceCurveSelect = value.toInt();
            disableForCurveB(m_deviceCurveSelect > 0);
        }
        return;
    default:
        return;
    }
}

void CGraphicsEq16Band::setRemoteValue(const QVariant &value, const QVariant &key, bool flag)
{
    Q_UNUSED(flag)
    QString property;
    quint16 record = 0;
    if (!m_eqData || !ownValueKey(key.toString(), property, record))
        return;
    if (!property.isEmpty()) {
        const bool eq2 = keyOf(functionKey())->propertyName() == propertyName(14);
        const int index = propertyName2Index(property);
        const bool ownEq = (index == 9 || index == 10) ? !eq2 : (index == 11 || index == 12) && eq2;
        setInternalFlag(IF_RemoteUpdate, true);
        applyDeviceValue(property, record, value, ownEq);
        setInternalFlag(IF_RemoteUpdate, false);
    }
    if (workMode() != WM_Edit) {
        if (m_selectedBand == 0)
            setSelectedBand(1);
        calculateAllCurves();
    }
    updateControls();
    initNumbering();
    updateSelectedBand();
    updateRemainingBands();
    showSelectedFilterOnGraph();
}

// Curve-B lock.

void CGraphicsEq16Band::setWorkMode(WorkMode mode)
{
    AGraphicsEq::setWorkMode(mode);
    disableForCurveB(mode != WM_Edit && m_deviceCurveSelect > 0);
}

void CGraphicsEq16Band::disableForCurveB(bool disable)
{
    if (disable && workMode() != WM_Edit) {
        if (!m_curveBOverlay)
            createOverlay();
        return;
    }
    if (!m_curveBOverlay)
        return;
    lockEq(false);
    QGraphicsWidget *overlay = m_curveBOverlay;
    removeItem(overlay);
    m_curveBOverlay = nullptr;
    m_switchToCurveA = nullptr;
    overlay->hide();
    overlay->deleteLater();
}

void CGraphicsEq16Band::createOverlay()
{
    auto *overlay = new QGraphicsWidget(this);
    QSizeF size = geometry().size();
    QPointF pos(0, 0);
    if (QGraphicsItem *parent = parentItem()) {
        if (parent->type() == QGraphicsItem::UserType + RCT_Eq) {
            size = parent->boundingRect().size();
            pos = mapFromItem(parent, QPointF(0, 0));
        }
    }
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(192, 192, 192, 175)));
    overlay->setPalette(palette);
    overlay->setAutoFillBackground(true);
    overlay->setFlag(QGraphicsItem::ItemIsSelectable);
    overlay->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    overlay->setMinimumSize(size);
    overlay->setMaximumSize(size);
    overlay->setPos(pos);
    overlay->resize(size);
    overlay->setZValue(1000);
    auto *button = new CGraphicsSwitch(5, tr("Switch to curve A"), overlay);
    button->setActionType(ActionType(1));
    button->setFunctionKey(QStringLiteral("5"));
    button->removeControlFlag(CF_Checkable);
    button->setColorIndex(CT_MainColor, -1);
    button->setFlag(QGraphicsItem::ItemIsSelectable);
    if (controlFlags().testFlag(CF_Locked))
        button->setControlFlag(CF_Locked);
    button->setWorkMode(workMode());
    connect(button, &CGraphicsSwitch::tryAction, this, &CGraphicsEq16Band::onTryAction);
    auto *layout = new QGraphicsLinearLayout(Qt::Vertical, overlay);
    layout->addStretch(1);
    layout->addItem(button);
    layout->addStretch(1);
    m_switchToCurveA = button;
    m_curveBOverlay = overlay;
    addItem(overlay);
    lockEq(true);
}

void CGraphicsEq16Band::lockEq(bool lock)
{
    forEachSubItem([this, lock](CControlData *sub) {
        if (auto *object = dynamic_cast<QObject *>(sub)) {
            if (lock)
                object->installEventFilter(this);
            else
                object->removeEventFilter(this);
        }
    });
}

bool CGraphicsEq16Band::eventFilter(QObject *object, QEvent *event)
{
    switch (int(event->type())) {
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 24:
    case 155:
    case 156:
    case 157:
    case 158:
    case 160:
    case 161:
        return true;
    case 8:
        clearFocus();
        if (m_switchToCurveA)
            m_switchToCurveA->setFocus(Qt::OtherFocusReason);
        break;
    default:
        break;
    }
    return AGraphicsEq::eventFilter(object, event);
}

void CGraphicsEq16Band::setControlFlag(ControlFlag flag)
{
    AGraphicsEq::setControlFlag(flag);
    if (flag == CF_Locked && m_curveBOverlay && m_switchToCurveA)
        m_switchToCurveA->setControlFlag(CF_Locked);
}

void CGraphicsEq16Band::removeControlFlag(ControlFlag flag)
{
    AGraphicsEq::removeControlFlag(flag);
    if (flag == CF_Locked && m_curveBOverlay && m_switchToCurveA)
        m_switchToCurveA->removeControlFlag(CF_Locked);
}

void CGraphicsEq16Band::onClickedSwitchToCurveA(bool checked)
{
    Q_UNUSED(checked)
    sendValue(propertyName(m_isFirstEq ? 10 : 12), 0, 0);
}

// Stored tail.

void CGraphicsEq16Band::serializeBinary(QDataStream &stream, bool load)
{
    AGraphicsEq::serializeBinary(stream, load);
    serializeBandTail(stream, load, m_typeId, QStringLiteral("CGraphicsEqSmall"));
}

} // namespace quorvel::Gui::Graphics::Items
