#pragma once
// The Diagnostics page of a device window: the "General error" LED in a bar, the device's
// error LEDs in a grid and the last error's text.

#include "Gui/DetailsViews/ADeviceDetailsPage.h"
#include "Gui/DetailsViews/CDiagnosticsContentWidget.h"

#include <QHash>

namespace P7742::GUI::DetailsViews {

class CDeviceDetailsPageDiagnostics : public ADeviceDetailsPage
{
    Q_OBJECT

public:
    // Slots of the device page's error items.
    enum DiagnosticsFunction : int {
        DF_GeneralError = 2,
        DF_SmpsTempOff = 3,
        DF_SmpsTempWarn = 4,
        DF_ErrorText = 17,
        DF_DeviceErr = 18,
        DF_SystemErr = 19,
        DF_ProgErr = 20,
        DF_RemoteErr = 21,
        DF_SmpsErr = 22,
        DF_SmpsUnderVoltage = 23,
        DF_SmpsOverVoltage = 24,
    };

    class CDeviceDiagnosticsContentWidget : public CDiagnosticsContentWidget
    {
    public:
        using CDiagnosticsContentWidget::CDiagnosticsContentWidget;
    };

    CDeviceDetailsPageDiagnostics(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo);

    CDetailsControlBar *mainBar() const { return m_mainBar; }
    CDeviceDiagnosticsContentWidget *content() const { return m_content; }

    void layoutContent() override;
    // The error properties the page shows, with their Function ids.
    virtual QHash<QString, int> propertiesForMonitoring() const;

protected:
    void createItems() override;
    void createMainBar();
    void createContent();

private:
    CDetailsControlBar *m_mainBar = nullptr;
    CDeviceDiagnosticsContentWidget *m_content = nullptr;
};

} // namespace P7742::GUI::DetailsViews
