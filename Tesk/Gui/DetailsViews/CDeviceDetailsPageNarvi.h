#pragma once
// The audio-network tab: the notice for the models without network inputs; the base of the
// family's page.

#include "Gui/DetailsViews/ADeviceDetailsPage.h"

#include <QGraphicsWidget>

class QGraphicsSimpleTextItem;

namespace P7742::GUI::DetailsViews {

class CDetailsControlBar;

class CDeviceDetailsPageNarvi : public ADeviceDetailsPage
{
    Q_OBJECT

public:
    CDeviceDetailsPageNarvi(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo);

    CDetailsControlBar *mainBar() const { return m_mainBar; }
    QGraphicsWidget *contentWidget() const { return m_contentWidget; }
    QGraphicsSimpleTextItem *noticeText() const { return m_noticeText; }
    CControlData *control(int function) const { return findItem(uniqueId(function)); }

    void layoutContent() override;

protected:
    void createItems() override;
    virtual void createMainBar();
    virtual void createContent();

    QGraphicsWidget *m_contentWidget = nullptr;
    CDetailsControlBar *m_mainBar = nullptr;
    QGraphicsSimpleTextItem *m_noticeText = nullptr;
};

} // namespace P7742::GUI::DetailsViews
