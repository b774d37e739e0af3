#pragma once
// The channel page a window shows in place of a page the channel's device does not have:
// the device bar, a main bar and one line of notice text.

#include "Gui/DetailsViews/AChannelDetailsPage.h"

class QGraphicsSimpleTextItem;

namespace P7742::GUI::DetailsViews {

class CChannelDetailsPageNotAvailable : public AChannelDetailsPage
{
    Q_OBJECT

public:
    CChannelDetailsPageNotAvailable(QWidget *parent, CChannelDetailsViewDefinition *definition,
                                    const CPageInfo &pageInfo);

    CDetailsControlBar *mainBar() const { return m_mainBar; }
    QGraphicsWidget *content() const { return m_content; }
    QGraphicsSimpleTextItem *noticeText() const { return m_notice; }

    void layoutContent() override;

protected:
    // Builds once: a later polish finds the bar and stops.
    void createItems() override;
    virtual void createMainBar();
    virtual void createContent();
    void createNoInfoContent();

    CDetailsControlBar *m_mainBar = nullptr;
    QGraphicsWidget *m_content = nullptr;
    QGraphicsSimpleTextItem *m_notice = nullptr;
};

} // namespace P7742::GUI::DetailsViews
