#include "graphicsEq4BandLarge.h"

#include "CGuiText.h"
#include "CQuorvelStyle.h"
#include "Graphics/CGraphicsEqGraphEditor.h"
#include "dataTypes/CEqData.h"
#include "dataTypes/CFilterNotch.h"
#include "dataTypes/CFilterPeq.h"
#include "graphicsSwitchEqFilter.h"
#include "remoteControl/CRemoteActionData.h"

#include <QGraphicsSimpleTextItem>

namespace quorvel::Gui::Graphics::Items {

using namespace CoreLib::DataTypes;

const QString CGraphicsEq4BandLarge::m_typeId = QStringLiteral("CGraphicsEq4BandLarge");

CGraphicsEq4BandLarge::CGraphicsEq4BandLarge(RemoteControlType type, quint64 uniqueId,
                                             QGraphicsItem *parent)
    : CGraphicsEq4Band(type, uniqueId, parent)
{
}

CGraphicsEq4BandLarge::CGraphicsEq4BandLarge(quint64 uniqueId, QGraphicsItem *parent)
    : CGraphicsEq4BandLarge(RCT_Eq4BandLarge, uniqueId, parent)
{
}

CGraphicsEq4BandLarge::~CGraphicsEq4BandLarge() = default;

CGraphicsEq4BandLarge *CGraphicsEq4BandLarge::createItem(const CGraphicsEq4BandLarge *source)
{
    return makeItem<CGraphicsEq4BandLarge, CGraphicsEq4Band>(RCT_Eq4BandLarge, source);
}

AGraphicsEq::CEqFilter *CGraphicsEq4BandLarge::requestNewFilter(int type) const
{
    if (type == Notch)
        return new CFilterNotch();
    if (type == Peq)
        return new CFilterPeq();
    return nullptr;
}

Graphics::CGraphicsEqGraph *CGraphicsEq4BandLarge::createGraphObject()
{
    auto *editor = new CGraphicsEqGraphEditor(this);
    connect(editor, &CGraphicsEqGraphEditor::frequencyChanged, this, &AGraphicsEq::onFrequencyEdited);
    connect(editor, &CGraphicsEqGraphEditor::gainChanged, this, &AGraphicsEq::onGainEdited);
    connect(editor, &CGraphicsEqGraphEditor::geqDragPermitted, this, &AGraphicsEq::onGeqDragPermitted);
    connect(editor, &CGraphicsEqGraphEditor::requestNewGeqBand, this,
            &AGraphicsEq::onRequestNewGeqBand);
    connect(editor, &CGraphicsEqGraphEditor::qualityChanged, this, &AGraphicsEq::onQualityEdited);
    return editor;
}

void CGraphicsEq4BandLarge::createFilterButtons()
{
    const struct
    {
        ControlId id;
        const char *icon;
        CGuiText::GuiText text;
    } buttons[] = {
        { 35, ":/quorvel/icons/images/ic_filter_PEQ_51x25.png", CGuiText::GT_PEQ },
        { 36, ":/quorvel/icons/images/ic_filter_notch_51x25.png", CGuiText::GT_Notch },
    };
    for (const auto &b : buttons) {
        auto *button = new CGraphicsSwitchEqFilter(quint64(b.id), QString(), this);
        button->SetIcon(QIcon(CQuorvelStyle::resourcePath(QString::fromLatin1(b.icon))));
        button->SetIconSize(QSize(45, 11));
        button->setLabel(CGuiText::guiText(b.text), Qt::AlignmentFlag(132));
        button->setToolTip(CGuiText::guiText(b.text));
        button->setData(buttonWidthDataKey, 62);
        button->setControlFlag(CF_Checkable);
        button->setColorIndex(CT_MainColor, -1);
        button->SetRoundCorners(RoundCorner());
        button->setFunctionKey(QString::number(b.id));
        if (!addControl(button))
            delete button;
    }
}

void CGraphicsEq4BandLarge::createBandParams()
{
    CGraphicsEq4Band::createBandParams();
    auto *editor = dynamic_cast<CGraphicsEqGraphEditor *>(m_graph);
    const CControlData *gain = control(44);
    if (editor && gain)
        editor->setGainEditRange(gain->limitMinimum(QString()).toDouble(),
                                 gain->limitMaximum(QString()).toDouble());
}

void CGraphicsEq4BandLarge::layoutItems()
{
    layoutLargeRows();
}

void CGraphicsEq4BandLarge::layoutBandParams(const QRectF &r)
{
    CGraphicsEq4Band::layoutBandParams(r);
    CControlData *on = control(33);
    CControlData *clearBand = control(34);
    if (!on || !clearBand)
        return;
    const QGraphicsItem *onItem = on->graphicsItem();
    const QGraphicsItem *clearItem = clearBand->graphicsItem();
    const qreal top = onItem->pos().y();
    const qreal clearRight = clearItem->pos().x() + clearItem->boundingRect().width();
    const qreal height = clearItem->pos().y() + clearItem->boundingRect().height() - top;
    const auto width = [this](ControlId id) {
        const CControlData *c = control(id);
        return c ? c->graphicsItem()->data(buttonWidthDataKey).toReal() : 0.0;
    };
    const qreal peqX = clearRight + 12 + 3;
    placeControl(35, peqX, top, width(35), height);
    const qreal notchX = peqX + width(35) - 1;
    placeControl(36, notchX, top, width(36), height);
    qreal x = notchX + width(36) + 6;
    const qreal labelY = r.y() + m_margins.top();
    const struct
    {
        QGraphicsSimpleTextItem *label;
        ControlId id;
        qreal width;
    } fields[] = { { m_frequencyLabel, 41, 121 }, { m_qualityLabel, 43, 93 }, { m_gainLabel, 44, 91 } };
    for (const auto &f : fields) {
        if (f.label)
            f.label->setPos(x, labelY);
        placeControl(f.id, x, top, f.width, 23);
        x += f.width + 6;
    }
}

void CGraphicsEq4BandLarge::updateControls()
{
    if (!control(2)) {
        qWarning("Error in %s: Didn't find subcontrol. Did you call createSubItems?",
                 "updateControls");
        return;
    }
    const bool was = m_updatingControls;
    m_updatingControls = true;
    const auto show = [this](ControlId id, const QVariant &value) { showValue(id, value); };
    const bool operate = workMode() != WM_Edit;
    showEqAndBandSwitches();
    const CEqCurve *curve = activeCurve();
    const CEqFilter *selected = operate && curve ? curve->filterAtBand(qint16(m_selectedBand))
                                                 : nullptr;
    CFilterPeq fallback;
    const CEqFilter &f = selected ? *selected : fallback;
    show(33, f.enabled());
    show(35, f.type() == Peq);
    show(36, f.type() == Notch);
    show(41, f.frequency());
    show(44, f.gain());
    show(43, f.quality());
    show(47, calculateBandWidth(f.frequency(), f.quality(), f.gain()));
    for (ControlId id : { 41, 43, 47 })
        if (CControlData *c = control(id))
            c->setVisible(true);
    if (m_qualityLabel)
        m_qualityLabel->setText(tr("Q / Bandwidth"));
    if (CControlData *gain = control(44))
        gain->setVisible(f.type() == Peq);
    m_updatingControls = was;
}

QSizeF CGraphicsEq4BandLarge::sizeHint(Qt::SizeHint which, const QSizeF &constraint) const
{
    Q_UNUSED(constraint)
    if (which == Qt::MinimumSize)
        return QSizeF(300, 200);
    if (which == Qt::MaximumSize)
        return QSizeF(16777215, 16777215);
    return QSizeF(1200, 800);
}

void CGraphicsEq4BandLarge::onTryAction(CRemoteActionData &data)
{
    CGraphicsEq4Band::onTryAction(data);
    if (m_updatingControls || workMode() != WM_Operate || actionType() == 0)
        return;
    auto *editor = dynamic_cast<CGraphicsEqGraphEditor *>(m_graph);
    bool isNumber = false;
    const int id = data.functionKey.toInt(&isNumber);
    if (!editor || !isNumber)
        return;
    if (id == 41)
        editor->setFrequency(data.value.toDouble());
    else if (id == 43)
        editor->setQuality(data.value.toDouble());
    else if (id == 44)
        editor->setGain(data.value.toDouble());
}

void CGraphicsEq4BandLarge::serializeBinary(QDataStream &stream, bool load)
{
    CGraphicsEq4Band::serializeBinary(stream, load);
    serializeVersionTail(stream, load, m_typeId, QStringLiteral("CGraphicsEqLargeKelo"));
}

} // namespace quorvel::Gui::Graphics::Items
