#include "graphicsEq16BandCurveSelectionLarge.h"

#include "Graphics/CGraphicsEqGraphEditor.h"
#include "dataTypes/CEqData.h"
#include "graphicsSwitch.h"
#include "remoteControl/CRemoteActionData.h"

namespace quorvel::Gui::Graphics::Items {

CGraphicsEq16BandCurveSelectionLarge::CGraphicsEq16BandCurveSelectionLarge(RemoteControlType type,
                                                                           quint64 uniqueId,
                                                                           QGraphicsItem *parent)
    : CGraphicsEq16BandCurveSelection(type, uniqueId, parent)
{
}

CGraphicsEq16BandCurveSelectionLarge::CGraphicsEq16BandCurveSelectionLarge(quint64 uniqueId,
                                                                           QGraphicsItem *parent)
    : CGraphicsEq16BandCurveSelectionLarge(RCT_Eq16BandCurveSelLarge, uniqueId, parent)
{
}

CGraphicsEq16BandCurveSelectionLarge::~CGraphicsEq16BandCurveSelectionLarge() = default;

CGraphicsEq16BandCurveSelectionLarge *
CGraphicsEq16BandCurveSelectionLarge::createItem(const CGraphicsEq16BandCurveSelectionLarge *source)
{
    return makeItem<CGraphicsEq16BandCurveSelectionLarge, CGraphicsEq16Band>(
            RCT_Eq16BandCurveSelLarge, source);
}

QSizeF CGraphicsEq16BandCurveSelectionLarge::sizeHint(Qt::SizeHint which,
                                                      const QSizeF &constraint) const
{
    Q_UNUSED(constraint)
    if (which == Qt::MinimumSize)
        return QSizeF(300, 200);
    if (which == Qt::MaximumSize)
        return QSizeF(3000, 2000);
    return QSizeF(1200, 800);
}

void CGraphicsEq16BandCurveSelectionLarge::serializeBinary(QDataStream &stream, bool load)
{
    CGraphicsEq16Band::serializeBinary(stream, load);
    serializeVersionTail(stream, load, CGraphicsEq16Band::m_typeId,
                         QStringLiteral("CGraphicsEqLargeAB"));
}

void CGraphicsEq16BandCurveSelectionLarge::updateStyleSettings()
{
    CGraphicsEq16Band::updateStyleSettings();
    updateLargeFilterIcons();
}

void CGraphicsEq16BandCurveSelectionLarge::layoutItems()
{
    layoutLargeRows();
}

void CGraphicsEq16BandCurveSelectionLarge::createFilterButtons()
{
    createLargeEqFilterButtons(this);
    updateStyleSettings();
}

Graphics::CGraphicsEqGraph *CGraphicsEq16BandCurveSelectionLarge::createGraphObject()
{
    return createEditorGraph();
}

void CGraphicsEq16BandCurveSelectionLarge::createHeader()
{
    CGraphicsEq16BandCurveSelection::createHeader();
    auto *copy = new CGraphicsSwitch(49, QStringLiteral("A->B"), this);
    copy->setColorIndex(CT_MainColor, -1);
    copy->setRemoteValue(0, QVariant(), true);
    copy->setFunctionKey(QStringLiteral("49"));
    if (!addControl(copy))
        delete copy;
}

void CGraphicsEq16BandCurveSelectionLarge::layoutHeader(const QRectF &r)
{
    CGraphicsEq16BandCurveSelection::layoutHeader(r);
    CControlData *open = control(7);
    if (!open)
        return;
    const auto box = [this](ControlId id) {
        const QGraphicsItem *g = control(id) ? control(id)->graphicsItem() : nullptr;
        return g ? g->mapRectToParent(g->boundingRect()) : QRectF();
    };
    const QRectF before = box(7);
    placeControl(7, before.x() + 68, before.y(), before.width(), before.height());
    ControlId last = 7;
    for (ControlId id : { 8, 9, 11, 13 }) {
        const QRectF own = box(id);
        if (own.isNull())
            continue;
        const qreal x = box(last).right() + (id == 13 ? 6 : -1);
        placeControl(id, x, own.y(), own.width(), own.height());
        last = id;
    }
    const QRectF lastBox = box(last);
    placeControl(49, before.x(), lastBox.y(), 62, lastBox.height());
}

void CGraphicsEq16BandCurveSelectionLarge::layoutBandParams(const QRectF &r)
{
    AGraphicsEq::layoutBandParams(r);
    layoutLargeBandParams(r, true);
}

void CGraphicsEq16BandCurveSelectionLarge::updateControls()
{
    const bool was = m_updatingControls;
    m_updatingControls = true;
    if (CControlData *copy = control(49))
        copy->setLabel(activeCurveIndex() == 1 ? tr("B -> A") : tr("A -> B"), Qt::AlignBottom);
    CGraphicsEq16BandCurveSelection::updateControls();
    m_updatingControls = true;
    showLargeTypeButtons();
    m_updatingControls = was;
}

Graphics::CGraphicsEqGraphEditor *CGraphicsEq16BandCurveSelectionLarge::editGraph() const
{
    return dynamic_cast<CGraphicsEqGraphEditor *>(m_graph);
}

void CGraphicsEq16BandCurveSelectionLarge::onAction(CRemoteActionData &data)
{
    AGraphicsEq::onAction(data);
}

void CGraphicsEq16BandCurveSelectionLarge::onTryAction(CRemoteActionData &data)
{
    if (m_updatingControls)
        return;
    CGraphicsEq16BandCurveSelection::onTryAction(data);
    if (workMode() != WM_Operate || actionType() == 0)
        return;
    if (data.functionKey == QLatin1String("49"))
        copyCurve();
    else
        followFieldEdit(data);
}

void CGraphicsEq16BandCurveSelectionLarge::copyCurve()
{
    if (!m_eqData)
        return;
    const int i = activeCurveIndex();
    if (i < 0 || i > 1)
        return;
    const CEqCurve copy = m_eqData->curve(i);
    m_eqData->setCurve(1 - i, copy);
    m_eqData->setActiveCurveIndex(1 - i, true);
    for (int f = 0; f < copy.filterCount(); ++f)
        sendFilter(copy.filterAtIndex(f), SCD_All, 0, 0);
    CRemoteActionData back;
    back.functionKey = i == 0 ? QStringLiteral("5") : QStringLiteral("6");
    back.actionType = 1;
    onTryAction(back);
}

} // namespace quorvel::Gui::Graphics::Items
