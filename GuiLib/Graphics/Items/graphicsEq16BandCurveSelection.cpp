#include "graphicsEq16BandCurveSelection.h"

#include "Graphics/CGraphicsEqGraph.h"
#include "dataTypes/CEqBandAddress.h"
#include "dataTypes/CEqData16AB.h"
#include "remoteControl/CRemoteActionData.h"

namespace quorvel::Gui::Graphics::Items {

using namespace CoreLib::DataTypes;

CGraphicsEq16BandCurveSelection::CGraphicsEq16BandCurveSelection(RemoteControlType type,
                                                                 quint64 uniqueId,
                                                                 QGraphicsItem *parent)
    : CGraphicsEq16Band(type, uniqueId, parent)
{
    m_curveSelection = true;
}

CGraphicsEq16BandCurveSelection::CGraphicsEq16BandCurveSelection(quint64 uniqueId,
                                                                 QGraphicsItem *parent)
    : CGraphicsEq16BandCurveSelection(RCT_Eq16BandCurveSel, uniqueId, parent)
{
}

CGraphicsEq16BandCurveSelection::~CGraphicsEq16BandCurveSelection() = default;

CGraphicsEq16BandCurveSelection *
CGraphicsEq16BandCurveSelection::createItem(const CGraphicsEq16BandCurveSelection *source)
{
    return makeItem<CGraphicsEq16BandCurveSelection, CGraphicsEq16Band>(RCT_Eq16BandCurveSel,
                                                                        source);
}

AGraphicsEq::CEqData *CGraphicsEq16BandCurveSelection::createEqData()
{
    return new CEqData16AB();
}

bool CGraphicsEq16BandCurveSelection::mapRecordNumber2BandAddress(CEqBandAddress &address,
                                                                  quint16 record) const
{
    const int e = mapRecordNumber2EqIndex(record);
    if (e < 0 || e != (m_isFirstEq ? 0 : 1))
        return false;
    address = CEqBandAddress(record > 32 ? 1 : 0, quint16((record - 1) % 16 + 1));
    return true;
}

void CGraphicsEq16BandCurveSelection::updateControls()
{
    const bool was = m_updatingControls;
    m_updatingControls = true;
    const bool operate = workMode() != WM_Edit;
    for (ControlId id : { 5, 6 })
        if (CControlData *button = control(id))
            button->setRemoteValue(operate && activeCurveIndex() == id - 5 ? 1 : 0, QVariant(), false);
    CGraphicsEq16Band::updateControls();
    m_updatingControls = was;
}

void CGraphicsEq16BandCurveSelection::selectCurve(int index)
{
    m_eqData->setActiveCurveIndex(index, true);
    if (m_graph)
        m_graph->clearNumbering();
    sendValue(propertyName(m_isFirstEq ? 10 : 12), 0, index);
    calculateAllCurves();
    updateControls();
    showSelectedFilterOnGraph();
    update();
}

void CGraphicsEq16BandCurveSelection::onTryAction(CRemoteActionData &data)
{
    int id = 0;
    if (!takesUserAction(data, m_updatingControls, id))
        return;
    if (id != 5 && id != 6) {
        CGraphicsEq16Band::onTryAction(data);
        return;
    }
    m_eqData->clearChangesFlags();
    beginEdit();
    selectCurve(id - 5);
    if (undoIfRefused()) {
        calculateAllCurves();
        updateControls();
    }
}

void CGraphicsEq16BandCurveSelection::markButton(ControlId id, quint32 flag, bool on)
{
    if (CControlData *button = control(id)) {
        StateFlags state = button->state();
        state.setFlag(StateFlag(flag), on);
        button->setState(state);
    }
}

void CGraphicsEq16BandCurveSelection::setSingleState(StateFlag flag)
{
    switch (quint32(flag)) {
    case 0x1:
    case 0x4:
        markButton(5, flag, true);
        break;
    case 0x4000:
        markButton(6, 0x1, true);
        break;
    case 0x8000:
        markButton(6, 0x4, true);
        break;
    default:
        break;
    }
}

void CGraphicsEq16BandCurveSelection::removeSingleState(StateFlag flag)
{
    switch (quint32(flag)) {
    case 0x1:
    case 0x4:
        markButton(5, flag, false);
        break;
    case 0x4000:
        markButton(6, 0x1, false);
        break;
    case 0x8000:
        markButton(6, 0x4, false);
        break;
    default:
        break;
    }
}

void CGraphicsEq16BandCurveSelection::setState(StateFlags flags)
{
    const quint32 before = quint32(state());
    const quint32 after = quint32(flags);
    const quint32 changed = (before ^ after) & flagsToCheck;
    for (int bit = 0; bit < 32 && changed; ++bit) {
        const quint32 flag = 1u << bit;
        if (!(changed & flag))
            continue;
        if (after & flag)
            setSingleState(StateFlag(flag));
        else
            removeSingleState(StateFlag(flag));
    }
    CGraphicsEq16Band::setState(flags);
}

} // namespace quorvel::Gui::Graphics::Items
