#pragma once
// The details page that asks the user to bring the application online and select an item:
// a bar above and below a notice, the one-line notice on a wide page, the two-line one when
// the page is too narrow for it.

#include "Gui/DetailsViews/ADetailsPage.h"

namespace quorvel::Gui::Graphics::Items {
class CGraphicsSimpleTextLayoutItem;
}

namespace P7742::GUI::DetailsViews {

class CDetailsControlBar;

class CDetailsPageSelectionNotice : public ADetailsPage
{
    Q_OBJECT

public:
    using TextItem = quorvel::Gui::Graphics::Items::CGraphicsSimpleTextLayoutItem;

    CDetailsPageSelectionNotice(QWidget *parent, ADetailsViewDefinition *definition, const CPageInfo &pageInfo);

    TextItem *longNotice() const { return m_longNotice; }
    TextItem *shortNotice() const { return m_shortNotice; }
    CDetailsControlBar *topBar() const { return m_topBar; }
    CDetailsControlBar *bottomBar() const { return m_bottomBar; }

    void layoutContent() override;

protected:
    virtual void createItems();
    virtual void createContent();
    virtual void createTopBar();
    virtual void createBottomBar();

private:
    CDetailsControlBar *m_topBar = nullptr;
    CDetailsControlBar *m_bottomBar = nullptr;
    TextItem *m_longNotice = nullptr;
    TextItem *m_shortNotice = nullptr;
};

} // namespace P7742::GUI::DetailsViews
