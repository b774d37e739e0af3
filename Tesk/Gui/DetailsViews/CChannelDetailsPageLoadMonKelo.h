#pragma once
// The load monitoring page of the Holma, Mirra and Kelo channels: their property names, a
// threshold in every column, an error LED per way record and no error-time row.

#include "Gui/DetailsViews/CChannelDetailsPageLoadMon.h"

namespace P7742::GUI::DetailsViews {

class CChannelDetailsPageLoadMonKelo : public CChannelDetailsPageLoadMon
{
    Q_OBJECT

public:
    using CChannelDetailsPageLoadMon::CChannelDetailsPageLoadMon;

    QList<LoadMonRow> rows() const override;
    QString propertiesForMonitoring(LoadMonRow row) const override;

protected:
    void createErrorLed(int way) override;
    void createThreshDigital(int way) override;
};

} // namespace P7742::GUI::DetailsViews
