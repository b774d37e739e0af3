#pragma once
// The automatic standby tab: the notice for the models without automatic standby; the base
// of the family's page.

#include "Gui/DetailsViews/ADeviceDetailsPage.h"

#include <QGraphicsWidget>

class QGraphicsSimpleTextItem;

namespace P7742::GUI::DetailsViews {

class CDetailsControlBar;

class CDeviceDetailsPageAutoStandby : public ADeviceDetailsPage
{
    Q_OBJECT

public:
    CDeviceDetailsPageAutoStandby(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo);

    CDetailsControlBar *mainBar() const { return m_mainBar; }
    QGraphicsWidget *contentWidget() const { return m_contentWidget; }
    QGraphicsSimpleTextItem *text() const { return m_text; }
    CControlData *control(int function) const { return findItem(uniqueId(function)); }

    void layoutContent() override;

protected:
    void createItems() override;
    virtual void createMainBar();
    virtual void createContent();

    QGraphicsWidget *m_contentWidget = nullptr;
    CDetailsControlBar *m_mainBar = nullptr;
    QGraphicsSimpleTextItem *m_text = nullptr; // the notice, or the family page's "Enable" caption
};

} // namespace P7742::GUI::DetailsViews
