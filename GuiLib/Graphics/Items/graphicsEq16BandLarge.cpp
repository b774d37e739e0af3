#include "graphicsEq16BandLarge.h"

#include "Graphics/CGraphicsEqGraphEditor.h"
#include "remoteControl/CBinarySection.h"
#include "remoteControl/CRemoteActionData.h"

namespace quorvel::Gui::Graphics::Items {

const QString CGraphicsEq16BandLarge::m_typeId = QStringLiteral("CGraphicsEq16BandLarge");

CGraphicsEq16BandLarge::CGraphicsEq16BandLarge(RemoteControlType type, quint64 uniqueId,
                                               QGraphicsItem *parent)
    : CGraphicsEq16Band(type, uniqueId, parent)
{
}

CGraphicsEq16BandLarge::CGraphicsEq16BandLarge(quint64 uniqueId, QGraphicsItem *parent)
    : CGraphicsEq16BandLarge(RCT_Eq16BandLarge, uniqueId, parent)
{
}

CGraphicsEq16BandLarge::~CGraphicsEq16BandLarge() = default;

CGraphicsEq16BandLarge *CGraphicsEq16BandLarge::createItem(const CGraphicsEq16BandLarge *source)
{
    return makeItem<CGraphicsEq16BandLarge, CGraphicsEq16Band>(RCT_Eq16BandLarge, source);
}

QSizeF CGraphicsEq16BandLarge::sizeHint(Qt::SizeHint which, const QSizeF &constraint) const
{
    Q_UNUSED(constraint)
    if (which == Qt::MinimumSize)
        return QSizeF(300, 200);
    if (which == Qt::MaximumSize)
        return QSizeF(16777215, 16777215);
    return QSizeF(1200, 800);
}

void CGraphicsEq16BandLarge::serializeBinary(QDataStream &stream, bool load)
{
    CGraphicsEq16Band::serializeBinary(stream, load);
    serializeVersionTail(stream, load, m_typeId, QStringLiteral("CGraphicsEqLarge"));
}

void CGraphicsEq16BandLarge::updateStyleSettings()
{
    CGraphicsEq16Band::updateStyleSettings();
    updateLargeFilterIcons();
}

void CGraphicsEq16BandLarge::layoutItems()
{
    layoutLargeRows();
}

void CGraphicsEq16BandLarge::createFilterButtons()
{
    createLargeEqFilterButtons(this);
    updateStyleSettings();
}

Graphics::CGraphicsEqGraph *CGraphicsEq16BandLarge::createGraphObject()
{
    return createEditorGraph();
}

void CGraphicsEq16BandLarge::layoutBandParams(const QRectF &r)
{
    AGraphicsEq::layoutBandParams(r);
    layoutLargeBandParams(r, false);
}

void CGraphicsEq16BandLarge::updateControls()
{
    const bool was = m_updatingControls;
    m_updatingControls = true;
    CGraphicsEq16Band::updateControls();
    m_updatingControls = true;
    showLargeTypeButtons();
    m_updatingControls = was;
}

Graphics::CGraphicsEqGraphEditor *CGraphicsEq16BandLarge::editGraph() const
{
    return dynamic_cast<CGraphicsEqGraphEditor *>(m_graph);
}

void CGraphicsEq16BandLarge::onAction(CRemoteActionData &data)
{
    AGraphicsEq::onAction(data);
}

void CGraphicsEq16BandLarge::onTryAction(CRemoteActionData &data)
{
    if (m_updatingControls)
        return;
    CGraphicsEq16Band::onTryAction(data);
    followFieldEdit(data);
}

} // namespace quorvel::Gui::Graphics::Items
