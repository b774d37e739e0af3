// The Levels page: its meters and displays, their layout and the heading bands.
#include "Gui/DetailsViews/CChannelDetailsPageLevels.h"

#include "Graphics/Items/graphicsDisplay.h"
#include "Graphics/Items/graphicsMeter.h"

#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsWidget>
#include <QPainter>

namespace P7742::GUI::DetailsViews {

namespace levelsPageInternal {
using Meter = quorvel::Gui::Graphics::Items::CGraphicsMeter;
using Display = quorvel::Gui::Graphics::Items::CGraphicsDisplay;
} // namespace levelsPageInternal

using namespace levelsPageInternal;

bool CChannelDetailsPageLevels::places(const Metrics &m, Places &p)
{
    const qreal W = m.width;
    const qreal H = m.height;
    if (!(W > 0) || !(H > 0))
        return false;
    const qreal f = m.fontHeight;
    const qreal half = 0.5 * W;
    const qreal Q = 0.25 * W;
    const int A = int(H - 33);
    const qreal y0 = 0.2 * A;
    const qreal d = 0.04 * A;
    const int headingY = (33 - m.fontHeight) / 2;

    p.inputHeading = QPointF(0.02 * W, headingY);
    p.outputHeading = QPointF(0.02 * W + half, headingY);
    p.inputMeter = QPointF(int(0.4 * Q), int(y0));
    p.grMeter = QPointF(int(1.1 * Q), int(y0));

    const int yc1 = int(0.15 * A + 33);
    p.powerCaption = QPointF((half - m.powerTextWidth) * 0.5 + half, yc1);
    const int yl1 = int(yc1 + (f + d));
    const qreal lineLeft = int(half) + 0.04 * half;
    const qreal lineRight = m.x0 + W - 0.04 * half;
    p.powerLine = QLineF(lineLeft, yl1, lineRight, yl1);
    const int wd = int(0.44 * half);
    const int xd = int(Q + half - 0.5 * wd);
    const int yd = int(yl1 + d);
    p.powerDisplay = QRectF(xd, yd, wd, m.powerDisplayHeight);

    const int yc2 = int(y0 + yd);
    p.loadCaption = QPointF((half - m.loadTextWidth) * 0.5 + half, yc2);
    const int yl2 = int(yc2 + (f + d));
    p.loadLine = QLineF(lineLeft, yl2, lineRight, yl2);
    p.loadDisplay = QRectF(xd, int(d + yl2), wd, m.powerDisplayHeight);
    return true;
}

CChannelDetailsPageLevels::Background CChannelDetailsPageLevels::background(qreal w, qreal h)
{
    Background b;
    const int mid = int(0.5 * w);
    b.divider = QLineF(mid, 33, mid, int(h - 33));
    b.inputBand = QRectF(0, 0, mid, 33);
    b.outputBand = QRectF(mid + 1, 0, mid, 33);
    return b;
}

CChannelDetailsPageLevels::CChannelDetailsPageLevels(QWidget *parent, CChannelDetailsViewDefinition *definition,
                                                     const CPageInfo &pageInfo)
    : AChannelDetailsPage(parent, definition, pageInfo)
{
}

QGraphicsSimpleTextItem *CChannelDetailsPageLevels::text(const QString &text)
{
    return createNoticeText(text, pageBody());
}

void CChannelDetailsPageLevels::createItems()
{
    if (uniqueId(FI_InputVoltagePeak) != 0)
        return;
    QPalette meterPalette;
    bool havePalette = false;
    auto *input = dynamic_cast<Meter *>(createItem(quorvel::Gui::RCT_Meter, QStringLiteral("ChStatus_InputVoltagePeak"),
                                                   FI_InputVoltagePeak, pageBody(), RU_ItemRange, 0, 0));
    if (input) {
        input->setLabel(QStringLiteral("Signal (dBu)"), Qt::AlignBottom);
        input->setLimitMinimum(-80, QString());
        input->setLimitMaximum(30, QString());
        input->setThresholdMarkerVisible(false);
        meterPalette = input->palette();
        meterPalette.setBrush(QPalette::Window, meterPalette.brush(meterPalette.currentColorGroup(), QPalette::Mid));
        input->setPalette(meterPalette);
        havePalette = true;
    }
    auto *gr = dynamic_cast<Meter *>(createItem(quorvel::Gui::RCT_Meter, QStringLiteral("ChStatus_GrHead"), FI_GrHead,
                                                pageBody(), RU_ItemRange, 0, 0));
    if (gr) {
        gr->setLabel(QStringLiteral("GR/Headroom (dB)"), Qt::AlignBottom);
        gr->setLimitMinimum(-30, QString());
        gr->setLimitMaximum(10, QString());
        gr->setThresholdMarkerVisible(false);
        // Without the input meter the palette is the same rule on this meter's own.
        if (!havePalette) {
            meterPalette = gr->palette();
            meterPalette.setBrush(QPalette::Window, meterPalette.brush(meterPalette.currentColorGroup(), QPalette::Mid));
        }
        gr->setPalette(meterPalette);
        gr->setWayNamesVisible(true);
    }
    for (const auto &row : { std::make_pair("ChStatus_OutputPowerPeak", int(FI_OutputPowerPeak)),
                             std::make_pair("ChStatus_SpeakerImpedance", int(FI_SpeakerImpedance)) }) {
        auto *display = dynamic_cast<Display *>(createItem(quorvel::Gui::RCT_Display, QString::fromLatin1(row.first),
                                                           row.second, pageBody(), RU_PropertyRange, 0, 0));
        if (!display)
            continue;
        display->setLabel(QString(), Qt::AlignBottom);
        display->setWayNamesVisible(true);
    }

    m_powerCaption = text(tr("Power RMS"));
    m_loadCaption = text(tr("Actual load"));
    m_inputHeading = text(tr("Input"));
    m_outputHeading = text(tr("Output"));
    const QPen pen(palette().color(palette().currentColorGroup(), QPalette::Button), 1);
    m_powerLine = new QGraphicsLineItem(pageBody());
    m_powerLine->setPen(pen);
    m_loadLine = new QGraphicsLineItem(pageBody());
    m_loadLine->setPen(pen);
    layoutContent();
}

void CChannelDetailsPageLevels::layoutContent()
{
    if (!pageBody() || !m_powerCaption)
        return;
    const QRectF body = pageBody()->geometry();
    const QFontMetricsF fm(font());
    Metrics metrics;
    metrics.x0 = body.x();
    metrics.width = body.width();
    metrics.height = body.height();
    metrics.fontHeight = QFontMetrics(font()).height();
    metrics.powerTextWidth = fm.horizontalAdvance(m_powerCaption->text());
    metrics.loadTextWidth = fm.horizontalAdvance(m_loadCaption->text());
    CControlData *power = findItem(uniqueId(FI_OutputPowerPeak));
    CControlData *load = findItem(uniqueId(FI_SpeakerImpedance));
    if (power)
        metrics.powerDisplayHeight = power->rectangle().height();
    Places p;
    if (!places(metrics, p))
        return;
    m_inputHeading->setPos(p.inputHeading);
    m_outputHeading->setPos(p.outputHeading);
    if (CControlData *item = findItem(uniqueId(FI_InputVoltagePeak)))
        item->setPos(p.inputMeter);
    if (CControlData *item = findItem(uniqueId(FI_GrHead)))
        item->setPos(p.grMeter);
    m_powerCaption->setPos(p.powerCaption);
    m_powerLine->setLine(p.powerLine);
    if (power)
        power->setRect(p.powerDisplay);
    m_loadCaption->setPos(p.loadCaption);
    m_loadLine->setLine(p.loadLine);
    if (load) {
        // The load display takes the power display's place and size one row down; alone it
        // keeps its own height.
        QRectF rect = p.loadDisplay;
        if (!power)
            rect.setHeight(load->rectangle().height());
        load->setRect(rect);
    }
}

void CChannelDetailsPageLevels::drawBackground(QPainter *painter, const QRectF &rect)
{
    AChannelDetailsPage::drawBackground(painter, rect);
    const QColor button = palette().color(palette().currentColorGroup(), QPalette::Button);
    const Background b = background(rect.width(), rect.height());
    painter->save();
    painter->setPen(QPen(button, 1));
    painter->setBrush(button);
    painter->drawLine(b.divider);
    painter->drawRect(b.inputBand);
    painter->drawRect(b.outputBand);
    painter->restore();
}

} // namespace P7742::GUI::DetailsViews
