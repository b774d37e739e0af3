#pragma once
// A tab area that hands every mode and data notice to its tab contents in tab order.

#include "Gui/Views/CTabArea.h"

namespace P7742::GUI::Views {

class CForwardingTabArea : public CTabArea
{
    Q_OBJECT

public:
    using CTabArea::CTabArea;

    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAddedList(P7742::DataType type, const QVariantList &ids) override;
    void onDataChangedList(P7742::DataType type, const QVariantList &ids, quint64 changedMembers) override;
};

} // namespace P7742::GUI::Views
