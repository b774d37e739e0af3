#pragma once
// The GPIO tab's shell: the configuration hint above the content, by default a notice line;
// the base of the GPIO table page.

#include "Gui/DetailsViews/ADeviceDetailsPage.h"

#include <QGraphicsWidget>

class QGraphicsSimpleTextItem;

namespace P7742::GUI::DetailsViews {

class CGPIODetailsControlBar;

class CDeviceDetailsPageGPIO : public ADeviceDetailsPage
{
    Q_OBJECT

public:
    CDeviceDetailsPageGPIO(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo);

    CGPIODetailsControlBar *hintBar() const { return m_hintBar; }
    QGraphicsWidget *contentWidget() const { return m_contentWidget; }
    QGraphicsSimpleTextItem *text() const { return m_text; }

    void layoutContent() override;

protected:
    void createItems() override;
    virtual void createContent();

    QGraphicsWidget *m_contentWidget = nullptr;
    CGPIODetailsControlBar *m_hintBar = nullptr;
    QGraphicsSimpleTextItem *m_text = nullptr; // the notice, or the table's "GPIO" heading
};

} // namespace P7742::GUI::DetailsViews
