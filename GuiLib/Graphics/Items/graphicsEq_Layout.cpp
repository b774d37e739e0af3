// The rows of an EQ item: header, graph, band selector and band parameters.
#include "graphicsEq_.h"

#include "CGuiText.h"
#include "CQuorvelStyle.h"
#include "Graphics/CGraphicsEqGraph.h"
#include "graphicsDigital.h"
#include "graphicsDisplay.h"
#include "graphicsItemList.h"
#include "graphicsSwitch.h"

#include <QApplication>
#include <QGraphicsSimpleTextItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace quorvel::Gui::Graphics::Items {

namespace {

const char reduceIcon[] = ":/quorvel/icons/images/ic_EQ_reduce_16x16.png";
const char scaleIcon[] = ":/quorvel/icons/images/ic_EQ_scale_16x16.png";
const char peqIcon[] = ":/quorvel/icons/images/ic_PEQ_47x12.png";
const char notchIcon[] = ":/quorvel/icons/images/ic_Notch_47x12.png";

QIcon styleIcon(const char *path)
{
    return QIcon(CQuorvelStyle::resourcePath(QString::fromLatin1(path), CQuorvelStyle::CM_Current));
}

CGraphicsSwitch *switchOf(CControlData *control)
{
    return dynamic_cast<CGraphicsSwitch *>(control);
}

QString gui(CGuiText::GuiText text)
{
    return CGuiText::guiText(text);
}

} // namespace

QGraphicsSimpleTextItem *AGraphicsEq::addText(const QString &text)
{
    auto *item = new QGraphicsSimpleTextItem(text, this);
    addItem(item);
    return item;
}

void AGraphicsEq::styleText(QGraphicsSimpleTextItem *text, int font) const
{
    if (!text)
        return;
    text->setBrush(QApplication::palette().brush(QPalette::Text));
    if (CQuorvelStyle *style = quorvelStyle())
        text->setFont(style->font(font));
}

CControlData *AGraphicsEq::addSwitch(ControlId id, const QString &text, int roundCorners,
                                     bool checkable, bool remoteZero, bool colorIndex)
{
    auto *button = new CGraphicsSwitch(quint64(id), text, this);
    button->setFunctionKey(QString::number(id));
    if (roundCorners >= 0)
        button->SetRoundCorners(RoundCorner(roundCorners));
    if (checkable)
        button->setControlFlag(CF_Checkable);
    else
        button->removeControlFlag(CF_Checkable);
    if (colorIndex)
        button->setColorIndex(CT_MainColor, -1);
    if (remoteZero)
        button->setRemoteValue(QVariant(0), QVariant(), true);
    if (!addControl(button)) {
        delete button;
        return nullptr;
    }
    return button;
}

void AGraphicsEq::createHeader()
{
    if (controlFlags().testFlag(ControlFlag(backButtonFlag)) && controlType() != RCT_Eq4Band)
        addButtonBack();
    addSwitch(2, gui(CGuiText::GT_EQ), -1, true, true, true);
    if (m_curveSelection) {
        for (int id : { 5, 6 }) {
            CControlData *button = addSwitch(id, gui(id == 5 ? CGuiText::GT_A : CGuiText::GT_B),
                                             id == 5 ? 5 : 10, true, true, true);
            if (CGraphicsSwitch *sw = switchOf(button))
                sw->SetSplitButtonIcon(0);
        }
    }
    struct Command
    {
        ControlId id;
        CGuiText::GuiText text;
        int corners;
        bool command;
    };
    static const Command commands[] = {
        { 7, CGuiText::GT_Open, 5, true },
        { 8, CGuiText::GT_Save, 0, true },
        { 9, CGuiText::GT_Copy, 0, false },
        { 11, CGuiText::GT_Paste, 10, false },
    };
    for (const Command &c : commands) {
        CControlData *button = addSwitch(c.id, gui(c.text), c.corners, false, true, true);
        if (button && c.command)
            button->setActionType(ActionType(2));
    }
    addSwitch(13, gui(CGuiText::GT_Clear), -1, false, true, true);
    if (CControlData *button = addSwitch(48, QString(), -1, false, true, true))
        button->setActionType(ActionType(2));
    if (m_curveSelection)
        m_curveLabel = addText(gui(CGuiText::GT_Curve));
    updateStyleSettings();
}

void AGraphicsEq::addButtonBack()
{
    if (control(1))
        return;
    addSwitch(1, QStringLiteral("<"), -1, false, false, true);
    layoutHeader(m_headerRect);
}

void AGraphicsEq::removeButtonBack()
{
    if (CControlData *button = control(1)) {
        removeControl(button);
        layoutHeader(m_headerRect);
    }
}

void AGraphicsEq::createGraph()
{
    m_graph = createGraphObject();
    if (!m_graph)
        return;
    addItem(m_graph);
    m_graph->setParentItem(this);
    connect(m_graph, &CGraphicsEqGraph::graphRectChanged, this, &AGraphicsEq::onGraphRectChanged,
            Qt::QueuedConnection);
    connect(m_graph, &CGraphicsEqGraph::selectBand, this, &AGraphicsEq::setSelectedBand);
    connect(m_graph, &CGraphicsEqGraph::requestEnablePeq, this, &AGraphicsEq::onRequestEnablePeq);
    for (QGraphicsSimpleTextItem *text : { m_remainLabel, m_remainCountText })
        if (text)
            text->setZValue(m_graph->zValue() + 1);
}

void AGraphicsEq::createSelectedBands()
{
    m_selectedBandsLabel = addText(gui(CGuiText::GT_Band));
    styleText(m_selectedBandsLabel, 1);
    if (bandCount() == 0)
        setBandCount(16);
}

void AGraphicsEq::setBandCount(quint16 count)
{
    if (count == m_bandCount)
        return;
    if (count < m_bandCount) {
        for (int c = m_bandCount - 1; c >= count; --c)
            if (CControlData *button = control(17 + c))
                removeControl(button);
        m_bandCount = count;
        if (m_selectedBand > count)
            m_selectedBand = 0;
    }
    for (int c = m_bandCount; c < count; ++c) {
        const int corners = c == 0 ? 5 : (c == count - 1 ? 10 : 0);
        if (addSwitch(17 + c, QString::number(c + 1), corners, true, true, true))
            ++m_bandCount;
    }
    layoutSelectedBands(m_selectedBandsRect);
}

void AGraphicsEq::createBandParams()
{
    m_bandLabel = addText(gui(CGuiText::GT_Band));
    m_typeLabel = addText(gui(CGuiText::GT_Type));
    m_frequencyLabel = addText(gui(CGuiText::GT_Frequency));
    m_qualityLabel = addText(gui(CGuiText::GT_QBandwidth));
    m_gainLabel = addText(gui(CGuiText::GT_Gain));
    updateStyleSettings();
    addSwitch(33, gui(CGuiText::GT_On), -1, true, false, true);
    struct Field
    {
        ControlId id;
        const char *property;
        double minimum, maximum;
        QVariant step;
        int decimals;
        bool hz;
    };
    const Field fields[] = {
        { 41, "Eq_Fg", 20.0, 20000.0, QVariant(1), 0, true },
        { 43, "Eq_Q", 0.5, 25.0, QVariant(0.05), 2, false },
        { 44, "Eq_Vdb", -18.0, 6.0, QVariant(0.2), 1, false },
    };
    for (const Field &f : fields) {
        auto *digital = new CGraphicsDigital(quint64(f.id), this);
        digital->setFunctionKey(QString::number(f.id));
        digital->setLimitMinimum(f.minimum, QString());
        digital->setLimitMaximum(f.maximum, QString());
        digital->setStep(f.step, QString());
        digital->setDecimals(f.decimals);
        if (f.hz)
            digital->setSuffix(gui(CGuiText::GT_Hz));
        if (!addControl(digital)) {
            delete digital;
            continue;
        }
        m_controlIds.insert(QString::fromLatin1(f.property), f.id);
    }
    auto *display = new CGraphicsDisplay(47, this);
    display->setFunctionKey(QStringLiteral("47"));
    display->setSuffix(gui(CGuiText::GT_Oct));
    display->setDecimals(2);
    if (!addControl(display))
        delete display;
    addSwitch(34, gui(CGuiText::GT_Clear), -1, false, false, true);
}

void AGraphicsEq::createFilterButtons()
{
    const struct
    {
        ControlId id;
        const char *icon;
        CGuiText::GuiText tip;
        int corners;
    } buttons[] = { { 35, peqIcon, CGuiText::GT_PEQ, 1 }, { 36, notchIcon, CGuiText::GT_Notch, 2 } };
    for (const auto &b : buttons) {
        CGraphicsSwitch *button = switchOf(addSwitch(b.id, QString(), b.corners, true, false, true));
        if (!button)
            continue;
        button->SetIcon(styleIcon(b.icon));
        button->SetIconSize(QSize(45, 11));
        button->setToolTip(gui(b.tip));
    }
}

void AGraphicsEq::showBandRemainInfo(bool show)
{
    if (show == m_bandRemainInfoVisible)
        return;
    m_bandRemainInfoVisible = show;
    if (!show) {
        for (QGraphicsSimpleTextItem **text : { &m_remainLabel, &m_remainCountText }) {
            removeItem(*text);
            delete *text;
            *text = nullptr;
        }
        return;
    }
    m_remainLabel = new QGraphicsSimpleTextItem(tr("remain:"), this);
    m_remainCountText = new QGraphicsSimpleTextItem(QStringLiteral("99"), this);
    for (QGraphicsSimpleTextItem *text : { m_remainLabel, m_remainCountText }) {
        styleText(text, 12);
        if (m_graph && m_graph->zValue() >= text->zValue())
            text->setZValue(m_graph->zValue() + 1);
        addItem(text);
    }
    m_remainLabel->setPos(m_graphRect.topLeft());
    m_remainCountText->setPos(m_graphRect.x() + 44, m_graphRect.y());
    updateRemainingBands();
}

void AGraphicsEq::placeControl(ControlId id, qreal x, qreal y, qreal width, qreal height)
{
    CControlData *item = control(id);
    if (!item)
        return;
    const QGraphicsItem *graphics = item->graphicsItem();
    const qreal h = height >= 0 ? height : (graphics ? graphics->boundingRect().height() : 0);
    item->setRect(QRectF(x, y, width, h));
}

void AGraphicsEq::layoutItems()
{
    const qreal w = geometry().width();
    m_headerRect = QRectF(0, 0, w, 30);
    m_graphRect = QRectF(0, m_headerRect.bottom() + 1, w, 253);
    m_selectedBandsRect = QRectF(0, m_graphRect.bottom() + 13, w, 37);
    // 5 pixels below the band buttons: the second row of band controls then ends on the
    // panel's bottom edge (410).
    m_bandParamsRect = QRectF(0, m_selectedBandsRect.bottom() + 5, w, 46);
    layoutHeader(m_headerRect);
    layoutGraph(m_graphRect);
    layoutSelectedBands(m_selectedBandsRect);
    m_selectedBandsRect.setWidth(m_graphRect.width());
    layoutBandParams(m_bandParamsRect);
}

void AGraphicsEq::layoutLargeRows()
{
    const qreal w = geometry().width();
    const qreal h = geometry().height();
    m_headerRect = QRectF(0, 0, w, 30);
    m_graphRect = QRectF(0, 31, w, h - 31);
    m_selectedBandsRect = QRectF(0, 0, w, 37);
    m_bandParamsRect = QRectF(0, 0, w, 46);
    const qreal available = h - 31 - 30 - 37 - 46 - 20;
    const qreal ratio = available > 0 ? w / available : largeGraphRatio + 1;
    m_graphRect.setHeight(ratio < largeGraphRatio ? w / largeGraphRatio : available);
    m_graphRect.setWidth(ratio > largeGraphRatio ? largeGraphRatio * available : w);
    m_selectedBandsRect.moveTop(m_graphRect.y() + m_graphRect.height() + 13);
    m_selectedBandsRect.setWidth(m_graphRect.width());
    m_bandParamsRect.moveTop(m_selectedBandsRect.y() + 37 + 7);
    if (!subItems() || subItems()->items().isEmpty())
        return;
    layoutHeader(m_headerRect);
    layoutGraph(m_graphRect);
    layoutSelectedBands(m_selectedBandsRect);
    layoutBandParams(m_bandParamsRect);
}

void AGraphicsEq::layoutHeader(const QRectF &r)
{
    qreal x = r.x() + m_margins.left();
    const qreal y = r.y() + m_margins.top();
    qreal gap = 6;
    const auto right = [this](ControlId id) {
        const QGraphicsItem *g = control(id) ? control(id)->graphicsItem() : nullptr;
        return g ? g->mapRectToParent(g->boundingRect()).right() : 0.0;
    };
    if (controlFlags().testFlag(ControlFlag(backButtonFlag))) {
        gap = 12;
        if (control(1)) {
            placeControl(1, x, y, 24);
            x = right(1) + 6;
        }
    }
    if (control(2)) {
        placeControl(2, x, y, 62);
        x = right(2);
    }
    if (m_curveSelection) {
        const qreal cx = x + gap;
        if (m_curveLabel)
            m_curveLabel->setPos(cx, y + 5);
        placeControl(5, cx + 41, y, 31);
        placeControl(6, cx + 41 + 30, y, 31);
        if (control(6))
            x = right(6);
    }
    struct Step
    {
        ControlId id;
        qreal advance;
    };
    const Step steps[] = { { 7, 6 }, { 8, -1 }, { 9, -1 }, { 11, -1 }, { 13, 6 } };
    for (const Step &s : steps) {
        if (!control(s.id))
            continue;
        placeControl(s.id, x + s.advance, y, 62);
        x = right(s.id);
    }
    placeControl(48, r.x() + r.width() - 24, y, 24); // a button is at least 24 wide
}

void AGraphicsEq::layoutGraph(const QRectF &r)
{
    if (!m_graph)
        return;
    const qreal side = m_margins.left() + 5;
    const QRectF rect(r.x() + side, r.y() + m_margins.top() + 15, r.width() - 2 * side,
                      r.height() - (m_margins.top() + 15));
    m_graph->setRect(rect);
    if (m_remainLabel && m_remainCountText) {
        const QPointF pos(rect.x() + m_margins.left() + 25, rect.y() + m_margins.top() + 10);
        m_remainLabel->setPos(pos);
        m_remainCountText->setPos(pos.x() + 44, pos.y());
    }
}

void AGraphicsEq::layoutSelectedBands(const QRectF &r)
{
    const qreal s = controlFlags().testFlag(ControlFlag(backButtonFlag)) ? 1 : 0;
    const qreal yc = r.y() + (r.height() - m_margins.bottom() - m_margins.top() - 23) / 2 + s;
    if (m_selectedBandsLabel)
        m_selectedBandsLabel->setPos(r.x() + m_margins.left() + 2, yc + 5);
    const qreal x0 = r.x() + m_margins.left() + 72;
    qreal w = 29;
    if (isLargeEq() && bandCount() > 0)
        w = qMin<qreal>(100, (r.x() + r.width() - x0 - 5) / bandCount());
    qreal x = x0;
    for (int c = 0; c < bandCount(); ++c) {
        placeControl(17 + c, x, yc, w, 23);
        x += w - 1;
    }
}

void AGraphicsEq::layoutBandParams(const QRectF &r)
{
    const qreal y0 = r.y() + m_margins.top();
    const qreal x0 = r.x();
    const auto right = [this](ControlId id, qreal fallback) {
        const QGraphicsItem *g = control(id) ? control(id)->graphicsItem() : nullptr;
        return g ? g->mapRectToParent(g->boundingRect()).right() : fallback;
    };
    if (m_bandLabel)
        m_bandLabel->setPos(x0, y0);
    placeControl(33, x0, y0 + 20, 62);
    qreal x = x0 + 62 + 15;
    if (m_typeLabel && m_bandLabel)
        m_typeLabel->setPos(x, y0);
    placeControl(35, x, y0 + 20, 62, 26);
    placeControl(36, x + 61, y0 + 20, 62, 26);
    x = right(36, x + 61 + 62) + 6;
    if (m_frequencyLabel)
        m_frequencyLabel->setPos(x, y0);
    placeControl(41, x, y0 + 20, 121, 23);
    x = right(41, x + 121) + 6;
    if (m_qualityLabel)
        m_qualityLabel->setPos(x, y0);
    placeControl(43, x, y0 + 20, 93, 23);
    const qreal qualityX = x;
    x = right(43, x + 93) + 6;
    if (m_gainLabel)
        m_gainLabel->setPos(x, y0);
    placeControl(44, x, y0 + 20, 91, 23);
    placeControl(34, r.x(), y0 + 47, 62);
    if (const CControlData *quality = control(43)) {
        const qreal width = quality->graphicsItem()->boundingRect().width();
        placeControl(47, quality->graphicsItem()->pos().x(), y0 + 47, width);
    } else {
        placeControl(47, qualityX, y0 + 47, 93);
    }
}

void AGraphicsEq::updateStyleSettings()
{
    CControlDataWidget::updateStyleSettings();
    for (QGraphicsSimpleTextItem *text : { m_bandLabel, m_typeLabel, m_frequencyLabel,
                                           m_qualityLabel, m_gainLabel, m_curveLabel,
                                           m_selectedBandsLabel })
        styleText(text, 1);
    if (quorvelStyle())
        takeStyleColors();
    if (CGraphicsSwitch *button = switchOf(control(48)))
        button->SetIcon(styleIcon(isLargeEq() ? reduceIcon : scaleIcon));
    for (ControlId id : { 35, 36 }) {
        if (CGraphicsSwitch *button = switchOf(control(id))) {
            button->SetIcon(styleIcon(id == 35 ? peqIcon : notchIcon));
            button->SetIconSize(QSize(45, 11));
        }
    }
    if (m_graph) {
        m_graph->updateStyleSettings();
        m_graph->repaint();
    }
    styleText(m_remainLabel, 12);
    styleText(m_remainCountText, 12);
    update();
}

void AGraphicsEq::paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
                        QWidget *widget)
{
    Q_UNUSED(widget)
    const QPalette palette = QApplication::palette();
    painter->fillRect(boundingRect(), palette.brush(QPalette::Mid));
    const QRectF area = option ? QRectF(option->rect) : boundingRect();
    const auto strip = [&](const QRectF &row) {
        return QRectF(area.left(), row.top(), area.width(), row.height());
    };
    if (m_headerRect.width() > 0 && m_headerRect.height() > 0)
        painter->fillRect(strip(m_headerRect), palette.brush(QPalette::Button));
    if (m_selectedBandsRect.width() > 0 && m_selectedBandsRect.height() > 0) {
        painter->fillRect(strip(m_selectedBandsRect), palette.brush(QPalette::Button));
        const CControlData *button = m_selectedBand ? control(16 + m_selectedBand) : nullptr;
        if (button) {
            const QRectF b = button->graphicsItem()->mapRectToParent(
                    button->graphicsItem()->boundingRect());
            painter->fillRect(QRectF(b.x(), m_selectedBandsRect.top(), b.width(),
                                     m_selectedBandsRect.height()),
                              palette.brush(QPalette::Mid));
        }
    }
}

} // namespace quorvel::Gui::Graphics::Items
