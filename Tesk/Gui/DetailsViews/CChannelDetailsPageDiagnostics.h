#pragma once
// The Diagnostics page of a channel window: the "General error" LED and the "Clear error"
// switch in a bar, the channel's error LEDs in a grid and the last error's text.

#include "Gui/DetailsViews/AChannelDetailsPage.h"
#include "Gui/DetailsViews/CDiagnosticsContentWidget.h"

#include <QHash>

namespace P7742::GUI::DetailsViews {

class CChannelDetailsPageDiagnostics : public AChannelDetailsPage
{
    Q_OBJECT

public:
    // The slot of the bar's "General error" LED on this page.
    static constexpr int kGeneralErrorFunction = 2;

    class CChannelDiagnosticsContentWidget : public CDiagnosticsContentWidget
    {
    public:
        using CDiagnosticsContentWidget::CDiagnosticsContentWidget;
    };

    CChannelDetailsPageDiagnostics(QWidget *parent, CChannelDetailsViewDefinition *definition, const CPageInfo &pageInfo);

    CDetailsControlBar *mainBar() const { return m_mainBar; }
    CChannelDiagnosticsContentWidget *content() const { return m_content; }

    void layoutContent() override;
    // The error properties the page shows, with their Function ids.
    virtual QHash<QString, int> propertiesForMonitoring() const;

protected:
    void createItems() override;
    void createMainBar();
    void createContent();

private:
    CDetailsControlBar *m_mainBar = nullptr;
    CChannelDiagnosticsContentWidget *m_content = nullptr;
};

} // namespace P7742::GUI::DetailsViews
