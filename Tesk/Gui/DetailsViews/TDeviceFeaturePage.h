#pragma once
// The frame of the device pages of one feature: a main bar above the content above the
// channel bar; by default the content is one notice line saying the device lacks the
// feature. The pages of the models with the feature fill the bar and the content.

#include "Gui/DetailsViews/ADeviceDetailsPage.h"
#include "Gui/DetailsViews/CDetailsControlBar.h"
#include "Gui/DetailsViews/DevicePageFrame.h"

#include <QGraphicsSimpleTextItem>
#include <QGraphicsWidget>

namespace P7742::GUI::DetailsViews {

template<class PageBase = ADeviceDetailsPage>
class TDeviceFeaturePage : public PageBase
{
public:
    TDeviceFeaturePage(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo,
                       const QString &notice)
        : PageBase(parent, definition, pageInfo)
        , m_notice(notice)
    {
    }

    CDetailsControlBar *mainBar() const { return m_mainBar; }
    QGraphicsWidget *contentWidget() const { return m_contentWidget; }
    // The notice, or the heading a page with the feature keeps in its place.
    QGraphicsSimpleTextItem *text() const { return m_text; }
    ADetailsPage::CControlData *control(int function) const { return this->findItem(this->uniqueId(function)); }

    void layoutContent() override
    {
        if (m_text)
            m_text->setPos(7, 10);
    }

protected:
    // Builds once: a later polish finds the bar and stops.
    void createItems() override
    {
        if (m_mainBar)
            return;
        m_mainBar = new CDetailsControlBar(this->pageBody());
        m_contentWidget = new QGraphicsWidget(this->pageBody());
        createMainBar();
        createContent();
        layoutContent();
        devicePageFrame::layOut(this->pageBody(), m_mainBar, m_contentWidget, this->m_channelBar);
    }
    virtual void createMainBar() {}
    virtual void createContent()
    {
        if (m_contentWidget)
            m_text = this->createNoticeText(m_notice, m_contentWidget);
    }

    CDetailsControlBar *m_mainBar = nullptr;
    QGraphicsWidget *m_contentWidget = nullptr;
    QGraphicsSimpleTextItem *m_text = nullptr;

private:
    QString m_notice;
};

} // namespace P7742::GUI::DetailsViews
