#pragma once
// The device page a window shows in place of a page the device does not have:
// a main bar and one line of notice text above the channel bar; the base of the pages that fill its frame.

#include "Gui/DetailsViews/ADeviceDetailsPage.h"

class QGraphicsSimpleTextItem;

namespace P7742::GUI::DetailsViews {

class CDeviceDetailsPageNotAvailable : public ADeviceDetailsPage
{
    Q_OBJECT

public:
    CDeviceDetailsPageNotAvailable(QWidget *parent, CDeviceDetailsViewDefinition *definition,
                                    const CPageInfo &pageInfo);

    CDetailsControlBar *mainBar() const { return m_mainBar; }
    QGraphicsWidget *content() const { return m_content; }
    QGraphicsSimpleTextItem *noticeText() const { return m_noInfoText; }

    void layoutContent() override;

protected:
    // Builds once: a later polish finds the bar and stops.
    void createItems() override;
    virtual void createMainBar();
    virtual void createContent();
    void createNoInfoContent();

    CDetailsControlBar *m_mainBar = nullptr;
    QGraphicsWidget *m_content = nullptr;
    QGraphicsSimpleTextItem *m_noInfoText = nullptr;
};

} // namespace P7742::GUI::DetailsViews
