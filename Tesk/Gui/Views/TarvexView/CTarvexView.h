#pragma once
// The Tarvex view (view id 13): source groups on the left, their Tarvex slots on the right.
// Notices and selections go to the slot area first, then the source area.

#include "Gui/Views/CTabAreasView.h"

class QGridLayout;

namespace P7742::GUI::Views::TarvexView {

class CTarvexSlotSelectionArea;
class CTarvexSourceSelectionArea;

class CTarvexView : public CTabAreasView
{
    Q_OBJECT

public:
    explicit CTarvexView(QWidget *parent = nullptr);

    CTarvexSourceSelectionArea *sourceArea() const { return m_sourceArea; }
    CTarvexSlotSelectionArea *slotArea() const { return m_slotArea; }

protected slots:
    void onCreate() override;
    virtual void onSelectionChanged(QVariantList newItems, P7742::GUI::TableId table);
    void onActionHelp() override;

private:
    void setupUi();
    void connectAreas();

    QGridLayout *m_contentLayout = nullptr;            // owned by the content widget
    CTarvexSlotSelectionArea *m_slotArea = nullptr;     // child
    CTarvexSourceSelectionArea *m_sourceArea = nullptr; // child
};

} // namespace P7742::GUI::Views::TarvexView
