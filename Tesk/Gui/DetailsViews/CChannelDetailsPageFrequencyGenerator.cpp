// The frequency generator page: its mute bar, the generator items and their layout.
#include "Gui/DetailsViews/CChannelDetailsPageFrequencyGenerator.h"

#include "Graphics/Items/graphicsSimpleTextLayoutItem.h"
#include "Gui/DetailsViews/CDetailsControlBar.h"
#include "Gui/DetailsViews/DetailsPageParts.h"

#include <QGraphicsLinearLayout>
#include <QGraphicsSimpleTextItem>
#include <QPainter>

namespace P7742::GUI::DetailsViews {

bool CChannelDetailsPageFrequencyGenerator::places(const Metrics &m, Places &p)
{
    const qreal X = m.body.x();
    const qreal Y = m.body.y();
    const qreal W = m.body.width();
    const qreal H = m.body.height();
    Q_UNUSED(X) // the x positions are the body's own
    if (!(W > 0) || !(H > 0))
        return false;
    const qreal T = 2 * W / 3;
    int right = 0;
    if (m.modeList) {
        const int x = int(0.2 * T);
        const int width = int(0.23 * T);
        p.mode = QRectF(x, int(Y + 0.5 * H - 0.5 * m.modeHeight), width, m.modeHeight);
        right = int(x + width);
    }
    p.frequency = QRectF(right + int(0.01 * T), int(Y + 0.5 * H - 0.5 * m.frequencyHeight), int(0.36 * T),
                         m.frequencyHeight);
    const qreal S = W - T - 1;
    const int width = int(0.48 * S);
    const int height = int(0.52 * H);
    p.level = QRectF(int(T + 0.5 * (S - width)), int(Y + 0.5 * H - 0.5 * height) - 40, width, height);
    return true;
}

CChannelDetailsPageFrequencyGenerator::CChannelDetailsPageFrequencyGenerator(QWidget *parent,
                                                                             CChannelDetailsViewDefinition *definition,
                                                                             const CPageInfo &pageInfo)
    : AChannelDetailsPage(parent, definition, pageInfo)
{
}

void CChannelDetailsPageFrequencyGenerator::createItems()
{
    if (m_muteBar || m_content || m_title)
        return;
    m_muteBar = new CDetailsControlBar(pageBody());
    m_content = new QGraphicsWidget(pageBody());
    auto *layout = new QGraphicsLinearLayout(Qt::Vertical);
    layout->setContentsMargins(0, 0, 0, 0);
    createMuteBar();
    layout->addItem(m_muteBar);
    layout->setStretchFactor(m_muteBar, 1);
    createContent();
    layout->addItem(m_content);
    layout->setStretchFactor(m_content, 10);
    pageBody()->setLayout(layout);
    layoutContent();
}

void CChannelDetailsPageFrequencyGenerator::createMuteBar()
{
    auto *layout = new QGraphicsLinearLayout(Qt::Horizontal, m_muteBar);
    layout->setContentsMargins(3, 5, 3, 5);
    auto *caption = new quorvel::Gui::Graphics::Items::CGraphicsSimpleTextLayoutItem(tr("Channel"), m_muteBar);
    caption->setBrush(palette().brush(palette().currentColorGroup(), QPalette::Text));
    layout->addItem(caption);
    layout->setStretchFactor(caption, 1);
    layout->setAlignment(caption, Qt::AlignVCenter);
    QGraphicsItem *mute = createItem(quorvel::Gui::RCT_Switch, QStringLiteral("Config_Mute"), FI_Mute, m_muteBar,
                                     RU_ItemRange, 0, 0);
    CControlData *item = CControlData::topLevelControl(mute);
    if (auto *entry = dynamic_cast<QGraphicsLayoutItem *>(mute); entry && item) {
        pageParts::setFixedWidth(item, 87);
        layout->addItem(entry);
        layout->setStretchFactor(entry, 1);
    }
    layout->addStretch(5);
}

void CChannelDetailsPageFrequencyGenerator::createContent()
{
    m_title = new QGraphicsSimpleTextItem(tr("Frequency generator"), m_content);
    m_title->setBrush(palette().brush(palette().currentColorGroup(), QPalette::Text));
    createItem(quorvel::Gui::RCT_List, QStringLiteral("Config_FreqGenMode"), FI_FreqGenMode, m_content,
               RU_PropertyRange, 0, 0);
    QGraphicsItem *frequency = createItem(quorvel::Gui::RCT_Digital, QStringLiteral("Config_FreqGenFreq"),
                                          FI_FreqGenFreq, m_content, RU_PropertyRange, 0, 0);
    if (CControlData *item = CControlData::topLevelControl(frequency)) {
        item->setLabel(tr("Frequency"), Qt::AlignBottom);
        item->setSuffix(QStringLiteral("Hz"));
        pageParts::setFixedWidth(item, 150);
    }
    QGraphicsItem *level = createItem(quorvel::Gui::RCT_Fader, QStringLiteral("Config_FreqGenLevel"), FI_FreqGenLevel,
                                      m_content, RU_PropertyRange, 0, 0);
    if (CControlData *item = CControlData::topLevelControl(level)) {
        if (auto *widget = dynamic_cast<QGraphicsWidget *>(level)) {
            QPalette palette = widget->palette();
            palette.setBrush(QPalette::Window, Qt::NoBrush);
            widget->setPalette(palette);
        }
        // The unit is the same in every language.
        item->setLabel(QStringLiteral("Level (dBu)"), Qt::AlignBottom);
    }
    layoutContent();
}

void CChannelDetailsPageFrequencyGenerator::layoutContent()
{
    if (!pageBody() || !m_content)
        return;
    CControlData *mode = findItem(uniqueId(FI_FreqGenMode));
    CControlData *frequency = findItem(uniqueId(FI_FreqGenFreq));
    CControlData *level = findItem(uniqueId(FI_FreqGenLevel));
    Metrics metrics;
    metrics.body = pageBody()->geometry();
    metrics.modeList = mode != nullptr;
    if (mode && mode->graphicsItem())
        metrics.modeHeight = mode->graphicsItem()->boundingRect().height();
    if (frequency)
        metrics.frequencyHeight = frequency->rectangle().height();
    Places p;
    if (!places(metrics, p))
        return;
    if (m_title)
        m_title->setPos(5, 5);
    if (mode)
        mode->setRect(p.mode);
    if (frequency)
        frequency->setRect(p.frequency);
    if (level)
        level->setRect(p.level);
}

void CChannelDetailsPageFrequencyGenerator::drawBackground(QPainter *painter, const QRectF &rect)
{
    AChannelDetailsPage::drawBackground(painter, rect);
    const int x = dividerX(rect.width());
    painter->save();
    painter->setPen(QPen(palette().color(palette().currentColorGroup(), QPalette::Button), 1));
    painter->drawLine(QLineF(x, 33, x, int(rect.height() - 33)));
    painter->restore();
}

} // namespace P7742::GUI::DetailsViews
