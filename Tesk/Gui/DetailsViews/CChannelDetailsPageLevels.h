#pragma once
// The Levels page of a channel window: under "Input" the input signal meter and the
// gain-reduction/headroom meter, under "Output" the output power and the load impedance.
// It only displays.

#include "Gui/DetailsViews/AChannelDetailsPage.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>

class QGraphicsLineItem;

namespace P7742::GUI::DetailsViews {

class CChannelDetailsPageLevels : public AChannelDetailsPage
{
    Q_OBJECT

public:
    // What the layout needs: the page body's left edge and size, the font height and the
    // captions' text widths, the power display's height.
    struct Metrics
    {
        qreal x0 = 0;
        qreal width = 0;
        qreal height = 0;
        int fontHeight = 0;
        qreal powerTextWidth = 0;
        qreal loadTextWidth = 0;
        qreal powerDisplayHeight = 0;
    };
    struct Places
    {
        QPointF inputHeading, outputHeading, inputMeter, grMeter, powerCaption, loadCaption;
        QLineF powerLine, loadLine;
        QRectF powerDisplay, loadDisplay;
    };
    // The layout rule; false for a non-positive width or height.
    static bool places(const Metrics &metrics, Places &places);
    // The background's divider and the two heading bands for a painted rectangle w x h.
    struct Background
    {
        QLineF divider;
        QRectF inputBand, outputBand;
    };
    static Background background(qreal w, qreal h);

    CChannelDetailsPageLevels(QWidget *parent, CChannelDetailsViewDefinition *definition, const CPageInfo &pageInfo);

    QGraphicsSimpleTextItem *inputHeading() const { return m_inputHeading; }
    QGraphicsSimpleTextItem *outputHeading() const { return m_outputHeading; }
    QGraphicsSimpleTextItem *powerCaption() const { return m_powerCaption; }
    QGraphicsSimpleTextItem *loadCaption() const { return m_loadCaption; }
    QGraphicsLineItem *powerLine() const { return m_powerLine; }
    QGraphicsLineItem *loadLine() const { return m_loadLine; }

    void layoutContent() override;

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void createItems() override;

private:
    QGraphicsSimpleTextItem *text(const QString &text);

    QGraphicsLineItem *m_powerLine = nullptr;
    QGraphicsLineItem *m_loadLine = nullptr;
    QGraphicsSimpleTextItem *m_powerCaption = nullptr;
    QGraphicsSimpleTextItem *m_loadCaption = nullptr;
    QGraphicsSimpleTextItem *m_inputHeading = nullptr;
    QGraphicsSimpleTextItem *m_outputHeading = nullptr;
};

} // namespace P7742::GUI::DetailsViews
