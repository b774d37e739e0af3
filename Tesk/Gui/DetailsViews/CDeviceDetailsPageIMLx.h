#pragma once
// The input monitoring tab of the four-channel family: eight input positions (A1 to A4,
// D1 to D4) in four columns; the input mode decides which of each column's pair is shown,
// each digital input's monitoring mode which of its items are shown and usable.

#include "Gui/DetailsViews/ADeviceDetailsPageIM.h"

namespace P7742::GUI::DetailsViews {

class CDeviceDetailsPageIMLx : public ADeviceDetailsPageIM
{
    Q_OBJECT

public:
    // Visibility and usability of one item.
    struct ItemRule
    {
        bool visible;
        bool enabled; // only for the items the monitoring mode can disable
        bool operator==(const ItemRule &other) const { return visible == other.visible && enabled == other.enabled; }
    };

    CDeviceDetailsPageIMLx(QWidget *parent, CDeviceDetailsViewDefinition *definition, const CPageInfo &pageInfo);

    // Whether column k (0 to 3) shows its digital input at the input mode (any mode but 2 to
    // 4 acts as 1, all analog).
    static bool showsDigital(int inputMode, int column);
    // The rule of the function's item in a column: its analog item, or its digital item
    // (the lock and data LEDs too) at the digital input's monitoring mode.
    static ItemRule analogRule(int function, bool digitalShown);
    static ItemRule digitalRule(int function, bool digitalShown, int monitoringMode);

    QString propertyForFunction(int function, bool digital) const override;
    int inputCount() const override;
    virtual int inputMode() const;
    int monitoringMode(int digitalInput) const { return digitalInput >= 1 && digitalInput <= 4 ? m_modes[digitalInput - 1] : 0; }

    void layoutContent() override;

public Q_SLOTS:
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;

protected:
    void createPilotLockSection() override;
    virtual void updateInputs();

private:
    int m_modes[4] = { 0, 0, 0, 0 };
};

} // namespace P7742::GUI::DetailsViews
