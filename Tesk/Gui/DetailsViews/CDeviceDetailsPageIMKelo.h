#pragma once
// The input monitoring tab of the two-input models: one monitoring-mode list above the rows.

#include "Gui/DetailsViews/ADeviceDetailsPageIM.h"

namespace P7742::GUI::DetailsViews {

class CDeviceDetailsPageIMKelo : public ADeviceDetailsPageIM
{
    Q_OBJECT

public:
    CDeviceDetailsPageIMKelo(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo);

    QString propertyForFunction(int function, bool digital) const override;
    CControlData *modeList() const { return m_modeList; }

    void layoutContent() override;

protected:
    void createPilotLockSection() override;

private:
    CControlData *m_modeList = nullptr;
};

} // namespace P7742::GUI::DetailsViews
