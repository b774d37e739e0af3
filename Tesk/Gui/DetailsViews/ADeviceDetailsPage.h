#pragma once
// The base of every device details page: a page area above the channel bar, which holds one
// button per loudspeaker channel opening that channel's details window. Items live in 126
// slots (Function numbers); the page builds its own items on its first polish.

#include "Gui/DetailsViews/ADetailsPage.h"

namespace P7742::GUI {
class CDeviceDetailsViewDefinition;
}

namespace P7742::GUI::DetailsViews {

class CDetailsControlBar;

class ADeviceDetailsPage : public ADetailsPage
{
    Q_OBJECT

public:
    // Every item function of every device page; the same number means the same function on
    // every page that shows it. Each page uses its own subset.
    enum Function : int {
        F_Power = 0,
        F_InputMode = 6,
        F_MclFirst = 15,
        F_MclLast = 16,
        F_GeneralExtra = 25,
        F_InputMonitoringFirst = 26,
        F_InputMonitoringLast = 41,
        F_GpioFirst = 44,
        F_GpioStateIcons = 45,
        F_GpioLast = 48,
        F_InputGainFirst = 49,
        F_InputGainLast = 75,
        F_NarviFirst = 78,
        F_NarviLast = 99,
        F_FallbackFirst = 100,
        F_FallbackLast = 107,
        F_AutoStandbyFirst = 108,
        F_AutoStandbyLast = 121,
        F_SensorFirst = 122,
        F_SensorLast = 125,
        F_Count = 126
    };

    ADeviceDetailsPage(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo);
    ~ADeviceDetailsPage() override;

    CDeviceDetailsViewDefinition *info() const;
    CDetailsControlBar *channelBar() const { return m_channelBar; }
    const QVector<quint64> &channelButtonIds() const { return m_channelButtonIds; }
    // The resource the channel buttons' icon was last loaded from; empty when none was.
    QString channelIconPath() const { return m_channelIconPath; }

    // Only the GPIO placeholder shows the device's time-out.
    bool isDummyItemWithStateIcons(int function) const override;

public Q_SLOTS:
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;

protected:
    virtual void createItems() = 0;
    virtual void createChannelBar();
    bool event(QEvent *event) override;

    CDetailsControlBar *m_channelBar = nullptr;
    QVector<quint64> m_channelButtonIds;

private:
    QString m_channelIconPath;
};

} // namespace P7742::GUI::DetailsViews
