#pragma once
// CSystemCheckSpeakerSelectionTab: the system check's loudspeakers (TableId 42): Calibrate and
// Check on the selected channels (or all first channels of the selected sources), the results
// as the monitored properties change, the printed calibration report and the impedance
// display toggle.

#include "Gui/Views/Tabs/ASystemCheckSpeakerSelectionTab.h"

#include <functional>

class QDialog;
class QPrinter;

namespace P7742::GUI::Views::Tabs::SystemCheckTabs {

class CSystemCheckSpeakerSelectionTabBar;

class CSystemCheckSpeakerSelectionTab : public ASystemCheckSpeakerSelectionTab
{
    Q_OBJECT

public:
    // Shows the print dialog for the printer, modal over parent; true when it was accepted.
    using PrintDialogRunner = std::function<bool(QPrinter &printer, QWidget *parent)>;

    explicit CSystemCheckSpeakerSelectionTab(QWidget *parent = nullptr);
    ~CSystemCheckSpeakerSelectionTab() override;

    P7742::GUI::TableId currentTableId() const override { return TID_SystemCheckLoudspeakers; }
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;

    CSystemCheckSpeakerSelectionTabBar *myTabBar() const;
    // Replaces the modal QPrintDialog (a null runner restores it).
    void setPrintDialogRunner(PrintDialogRunner runner);
    static int rowsPerPage(bool landscape) { return landscape ? 40 : 41; }
    // Keeps the toolkit's print dialog's buttons and lists as wide as their texts need: the
    // style's minimum sizes let its layout squeeze them ("Pr…" for Properties).
    static void fitPrintDialog(QDialog &dialog);

protected slots:
    void onTabBarCalibrateClicked();
    void onTabBarCheckClicked();
    void onTabBarReportClicked();
    void onToggleDisplayModeClicked();

protected:
    QStringList channelPropertiesForChannelMonitoring() const override;
    bool createTabBar() override;
    bool createTable() override;
    QStringList devicePropertiesForChannelMonitoring() const override { return {}; }
    QVector<int> fillOrderArrays() const override;
    void setDefaultColumnSize() override;
    void updateTabBarState() override;

private:
    void startAction(bool calibrate);
    void printReport(QPrinter &printer);

    PrintDialogRunner m_printDialog;
};

} // namespace P7742::GUI::Views::Tabs::SystemCheckTabs
