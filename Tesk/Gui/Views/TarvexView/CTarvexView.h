#pragma once
// The Tarvex view (view id 13): source groups on the left, their Tarvex slots on the right.

#include "Gui/Views/ASystemViewBase.h"

class QGridLayout;

namespace P7742::GUI::Views::TarvexView {

class CTarvexSlotSelectionArea;
class CTarvexSourceSelectionArea;

class CTarvexView : public ASystemViewBase
{
    Q_OBJECT

public:
    explicit CTarvexView(QWidget *parent = nullptr);

    CTarvexSourceSelectionArea *sourceArea() const { return m_sourceArea; }
    CTarvexSlotSelectionArea *slotArea() const { return m_slotArea; }

    // The slot area's selection, then the source area's, each when it serves the table.
    void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const override;

    // The slot area first, then the source area.
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onViewActiveChanged(bool active) override;
    void onViewInUseChanged(bool inUse) override;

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
