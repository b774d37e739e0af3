#pragma once

// CServicePortsTableView: the service ports table: the Model and Info editors open for every
// row, and the "i" button opening the port's information dialog.

#include "Gui/CTableView.h"

namespace P7742::GUI::Views::Tabs::ServicePortsTab {

class CServicePortsTableView : public CTableView
{
    Q_OBJECT

public:
    explicit CServicePortsTableView(QWidget *parent = nullptr);
    ~CServicePortsTableView() override;

protected slots:
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    // The information dialog of the port in the index's row, modal on the view.
    void onClickedInfo(const QPersistentModelIndex &index);
};

} // namespace P7742::GUI::Views::Tabs::ServicePortsTab
