#pragma once
// The fallback and override tab: the notice for the models without either; the base of the
// family's editor.

#include "Gui/DetailsViews/ADeviceDetailsPage.h"

#include <QGraphicsWidget>

class QGraphicsSimpleTextItem;

namespace P7742::GUI::DetailsViews {

class CDetailsControlBar;

class CDeviceDetailsPageFallback : public ADeviceDetailsPage
{
    Q_OBJECT

public:
    CDeviceDetailsPageFallback(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo);

    CDetailsControlBar *mainBar() const { return m_mainBar; }
    QGraphicsWidget *contentWidget() const { return m_contentWidget; }
    QGraphicsSimpleTextItem *text() const { return m_text; }
    CControlData *control(int function) const { return findItem(uniqueId(function)); }

    void layoutContent() override;

protected:
    void createItems() override;
    virtual void createContent();

    QGraphicsWidget *m_contentWidget = nullptr;
    CDetailsControlBar *m_mainBar = nullptr;
    QGraphicsSimpleTextItem *m_text = nullptr; // the notice, or the editor's "Fallback" heading
};

} // namespace P7742::GUI::DetailsViews
