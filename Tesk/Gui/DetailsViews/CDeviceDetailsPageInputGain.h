#pragma once
// The input gain tab: the notice for the models without input gain; the base of the
// family's input gain page.

#include "Gui/DetailsViews/ADeviceDetailsPage.h"

#include <QGraphicsWidget>

class QGraphicsSimpleTextItem;

namespace P7742::GUI::DetailsViews {

class CDetailsControlBar;

class CDeviceDetailsPageInputGain : public ADeviceDetailsPage
{
    Q_OBJECT

public:
    CDeviceDetailsPageInputGain(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo);

    CDetailsControlBar *mainBar() const { return m_mainBar; }
    QGraphicsWidget *contentWidget() const { return m_contentWidget; }
    QGraphicsSimpleTextItem *noticeText() const { return m_noticeText; }
    CControlData *control(int function) const { return findItem(uniqueId(function)); }

    void layoutContent() override;

protected:
    void createItems() override;
    virtual void createContent();
    virtual void createMainBar();

    CDetailsControlBar *m_mainBar = nullptr;
    QGraphicsWidget *m_contentWidget = nullptr;
    QGraphicsSimpleTextItem *m_noticeText = nullptr;
};

} // namespace P7742::GUI::DetailsViews
