// Steps shared by the large 16-band EQ items.
#include "graphicsEq_.h"

#include "CGuiText.h"
#include "CQuorvelStyle.h"
#include "Graphics/CGraphicsEqGraphEditor.h"
#include "graphicsComboBox.h"
#include "graphicsSwitchEqFilter.h"
#include "remoteControl/CRemoteActionData.h"

#include <QGraphicsSimpleTextItem>

namespace quorvel::Gui::Graphics::Items {

namespace {

struct LargeButton
{
    int id;
    CGuiText::GuiText label;
    CGuiText::GuiText tip;
    int corners;
    const char *icon;
};

const LargeButton largeButtons[] = {
    { 39, CGuiText::GT_LoShelf, CGuiText::GT_LoShelf, 5, ":/quorvel/icons/images/ic_filter_loShelf_51x25.png" },
    { 35, CGuiText::GT_PEQ, CGuiText::GT_PEQ, 0, ":/quorvel/icons/images/ic_filter_PEQ_51x25.png" },
    { 36, CGuiText::GT_Notch, CGuiText::GT_Notch, 0, ":/quorvel/icons/images/ic_filter_notch_51x25.png" },
    { 37, CGuiText::GT_AsymShort, CGuiText::GT_Asymmetric, 0, ":/quorvel/icons/images/ic_filter_asymm_51x25.png" },
    { 40, CGuiText::GT_HiShelf, CGuiText::GT_HiShelf, 10, ":/quorvel/icons/images/ic_filter_hiShelf_51x25.png" },
};

} // namespace

void createLargeEqFilterButtons(AGraphicsEq *eq)
{
    for (const LargeButton &b : largeButtons) {
        auto *button = new CGraphicsSwitchEqFilter(quint64(b.id), QString(), eq);
        button->setLabel(CGuiText::guiText(b.label), Qt::AlignmentFlag(0x84));
        button->setToolTip(CGuiText::guiText(b.tip));
        button->setData(AGraphicsEq::buttonWidthDataKey, 62);
        button->setControlFlag(CF_Checkable);
        button->setColorIndex(CControlData::CT_MainColor, -1);
        button->SetRoundCorners(RoundCorner(b.corners));
        button->setFunctionKey(QString::number(b.id));
        if (!eq->addControl(button))
            delete button;
    }
}

void AGraphicsEq::updateLargeFilterIcons()
{
    for (const LargeButton &b : largeButtons) {
        if (auto *button = dynamic_cast<CGraphicsSwitch *>(control(b.id))) {
            button->SetIcon(QIcon(CQuorvelStyle::resourcePath(QString::fromLatin1(b.icon))));
            button->SetIconSize(QSize(45, 11));
        }
    }
}

Graphics::CGraphicsEqGraph *AGraphicsEq::createEditorGraph()
{
    auto *editor = new CGraphicsEqGraphEditor(this);
    connect(editor, &CGraphicsEqGraphEditor::frequencyChanged, this, &AGraphicsEq::onFrequencyEdited);
    connect(editor, &CGraphicsEqGraphEditor::gainChanged, this, &AGraphicsEq::onGainEdited);
    connect(editor, &CGraphicsEqGraphEditor::geqDragPermitted, this, &AGraphicsEq::onGeqDragPermitted);
    connect(editor, &CGraphicsEqGraphEditor::orderChanged, this, &AGraphicsEq::onOrderEdited);
    connect(editor, &CGraphicsEqGraphEditor::requestNewGeqBand, this,
            &AGraphicsEq::onRequestNewGeqBand);
    connect(editor, &CGraphicsEqGraphEditor::qualityChanged, this, &AGraphicsEq::onQualityEdited);
    return editor;
}

void AGraphicsEq::layoutLargeBandParams(const QRectF &r, bool startAtMargin)
{
    const CControlData *on = control(33);
    const CControlData *clearBand = control(34);
    qreal x = r.x() + m_margins.left();
    qreal y1 = 0;
    qreal y2 = 0;
    qreal height = 23;
    if (on && clearBand) {
        const QGraphicsItem *clearItem = clearBand->graphicsItem();
        y1 = on->graphicsItem()->pos().y();
        y2 = clearItem->pos().y();
        x = clearItem->pos().x() + clearItem->boundingRect().width() + 15;
        height = y2 + clearItem->boundingRect().height() - y1;
    } else if (!startAtMargin) {
        return;
    }
    for (const LargeButton &b : largeButtons) {
        const CControlData *button = control(b.id);
        if (!button)
            continue;
        const qreal width = button->graphicsItem()->data(buttonWidthDataKey).toReal();
        placeControl(b.id, x, y1, width, height);
        x += width - 1;
    }
    const qreal x1 = x + 1 + 6;
    const qreal labelY = r.y() + m_margins.top();
    if (m_frequencyLabel)
        m_frequencyLabel->setPos(x1, labelY);
    placeControl(41, x1, y1, 121, 23);
    placeControl(42, x1, y2, 121, 23);
    const qreal x2 = x1 + 121 + 6;
    if (m_qualityLabel)
        m_qualityLabel->setPos(x2, labelY);
    placeControl(43, x2, y1, 93, 23);
    const qreal x3 = x2 + 93 + 6;
    if (m_gainLabel)
        m_gainLabel->setPos(x3, labelY);
    placeControl(44, x3, y1, 91, 23);
    placeControl(45, x2, y1, 93, 23);
    placeControl(46, x2, y2, 93, 23);
    placeControl(47, x2, y2, 95, 23);
    for (ControlId id : { 45, 46 })
        if (auto *list = dynamic_cast<CGraphicsComboBox *>(control(id)))
            list->setOpenUp(true);
    if (CControlData *second = control(46))
        second->graphicsItem()->setZValue(second->graphicsItem()->zValue() + 1);
}

void AGraphicsEq::showLargeTypeButtons()
{
    for (ControlId id : { 39, 40 })
        if (CControlData *c = control(id))
            c->setVisible(true);
}

void AGraphicsEq::followFieldEdit(const CRemoteActionData &data)
{
    if (workMode() != WM_Operate || actionType() == 0)
        return;
    auto *editor = dynamic_cast<CGraphicsEqGraphEditor *>(m_graph);
    bool isNumber = false;
    const int id = data.functionKey.toInt(&isNumber);
    if (!editor || !isNumber)
        return;
    switch (id) {
    case 41:
        editor->setFrequency(data.value.toDouble());
        break;
    case 42:
        editor->setSecondFrequency(data.value.toDouble());
        break;
    case 43:
        editor->setQuality(data.value.toDouble());
        break;
    case 44:
        editor->setGain(data.value.toDouble());
        break;
    case 45:
        editor->setOrder(data.value.toInt());
        break;
    case 46:
        editor->setSecondOrder(data.value.toInt());
        break;
    default:
        break;
    }
}

} // namespace quorvel::Gui::Graphics::Items
