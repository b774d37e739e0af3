#pragma once
// The frame of the pages that show a page the device does not have, on either page base
// (channel or device): a main bar above the content, by default one line of notice text.
// Pages that fill the frame override createMainBar and createContent.

#include "CQuorvelStyle.h"
#include "Gui/DetailsViews/CDetailsControlBar.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsWidget>

namespace P7742::GUI::DetailsViews {

template<class PageBase>
class TDetailsPageNotAvailable : public PageBase
{
public:
    template<class Definition>
    TDetailsPageNotAvailable(QWidget *parent, Definition *definition, const CPageInfo &pageInfo,
                             const char *translationContext)
        : PageBase(parent, definition, pageInfo)
        , m_translationContext(translationContext)
    {
    }

    CDetailsControlBar *mainBar() const { return m_mainBar; }
    QGraphicsWidget *content() const { return m_content; }
    QGraphicsSimpleTextItem *noticeText() const { return m_noInfoText; }

    void layoutContent() override
    {
        if (m_noInfoText)
            m_noInfoText->setPos(7, 10);
    }

protected:
    // Builds once: a later polish finds the bar and stops.
    void createItems() override
    {
        if (m_mainBar || m_content)
            return;
        createMainBar();
        if (!m_mainBar)
            m_mainBar = new CDetailsControlBar(this->pageBody());
        createContent();
        if (!m_content)
            createNoInfoContent();
        layoutContent();
        this->updateStyleSettings(qobject_cast<quorvel::Gui::CQuorvelStyle *>(QApplication::style()));
        ADetailsPage::layOutBarAndContent(this->pageBody(), m_mainBar, m_content);
    }
    virtual void createMainBar() {}
    virtual void createContent() {}
    void createNoInfoContent()
    {
        if (!m_content)
            m_content = new QGraphicsWidget(this->pageBody());
        if (!m_noInfoText)
            m_noInfoText = this->createNoticeText(
                QCoreApplication::translate(m_translationContext,
                                            "This information is not available for the selected device."),
                m_content);
    }

    CDetailsControlBar *m_mainBar = nullptr;
    QGraphicsWidget *m_content = nullptr;
    QGraphicsSimpleTextItem *m_noInfoText = nullptr;

private:
    const char *m_translationContext;
};

} // namespace P7742::GUI::DetailsViews
