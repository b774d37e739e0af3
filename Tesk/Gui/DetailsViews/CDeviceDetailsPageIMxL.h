#pragma once
// The input monitoring tab of the models whose analog and digital inputs share the
// connectors: two view switches in the main bar choose which four inputs are shown,
// whatever the device's input mode.

#include "Gui/DetailsViews/CDeviceDetailsPageIMLx.h"

namespace P7742::GUI::DetailsViews {

class CDeviceDetailsPageIMxL : public CDeviceDetailsPageIMLx
{
    Q_OBJECT

public:
    CDeviceDetailsPageIMxL(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo);

    bool viewingDigitalInputs() const { return m_viewingDigital; }
    CControlData *analogViewSwitch() const { return m_analogView; }
    CControlData *digitalViewSwitch() const { return m_digitalView; }
    int inputMode() const override { return m_viewingDigital ? 4 : 1; }

    void layoutContent() override;

public Q_SLOTS:
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;

protected:
    void createMainBar() override;

protected Q_SLOTS:
    void onTryAction(quorvel::Gui::CRemoteActionData &data) override;

private:
    void showView(bool digital);

    CControlData *m_analogView = nullptr;
    CControlData *m_digitalView = nullptr;
    bool m_viewingDigital = false;
};

} // namespace P7742::GUI::DetailsViews
