#pragma once
// The frequency generator page of a channel window: the channel mute in a bar, below it the
// generator's mode, frequency (Hz) and level fader (dBu).

#include "Gui/DetailsViews/AChannelDetailsPage.h"

#include <QRectF>

class QGraphicsSimpleTextItem;

namespace P7742::GUI::DetailsViews {

class CChannelDetailsPageFrequencyGenerator : public AChannelDetailsPage
{
    Q_OBJECT

public:
    // What the layout needs: the page body's geometry and the heights the mode list and the
    // frequency item keep.
    struct Metrics
    {
        QRectF body;
        bool modeList = true;
        qreal modeHeight = 0;
        qreal frequencyHeight = 0;
    };
    struct Places
    {
        QRectF mode, frequency, level;
    };
    // The layout rule; false when the body's width or height is not positive.
    static bool places(const Metrics &metrics, Places &places);
    // The x of the divider for a painted rectangle w wide.
    static int dividerX(qreal w) { return int(w - w / 3); }

    CChannelDetailsPageFrequencyGenerator(QWidget *parent, CChannelDetailsViewDefinition *definition,
                                          const CPageInfo &pageInfo);

    CDetailsControlBar *muteBar() const { return m_muteBar; }
    QGraphicsWidget *content() const { return m_content; }
    QGraphicsSimpleTextItem *title() const { return m_title; }

    void layoutContent() override;

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void createItems() override;
    void createContent();
    void createMuteBar();

private:
    QGraphicsWidget *m_content = nullptr;
    CDetailsControlBar *m_muteBar = nullptr;
    QGraphicsSimpleTextItem *m_title = nullptr;
};

} // namespace P7742::GUI::DetailsViews
