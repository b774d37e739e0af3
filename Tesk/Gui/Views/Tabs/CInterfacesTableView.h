#pragma once

// CInterfacesTableView: the interfaces table's view. Every row has a connect button editor
// ("Active") and, while its interface has two or more descriptions, a name editor ("Name");
// the editors' enabled state follows the online mode and the interface's conflicts (the lock
// state), and a name choice makes that description the active one.

#include "Gui/CTableView.h"

namespace P7742::DataModel {
class CInterfaceRecord;
}

namespace P7742::GUI::Views::Tabs::InterfacesTab {

class CConnectButtonEditor;
class CSelectNameEditor;

class CInterfacesTableView : public CTableView
{
    Q_OBJECT

public:
    explicit CInterfacesTableView(QWidget *parent = nullptr);
    ~CInterfacesTableView() override;

    // Sorted by column 0, ascending, sorting by the header on.
    void initSort() override;

    // Connect editor: enabled offline without a conflict; online disabled; offline with a
    // conflict enabled only while marked for open. Name editor: enabled offline without a
    // conflict while not open. Nothing when the record cannot be read.
    void updateLockState(int row);
    // Creates, refills or closes the row's name editor after the record's names changed.
    void onInterfaceSubnameChanged(int row, const QString &id);
    // Opens the name editor at index and only then listens to its choices.
    void createNameEditor(const DataModel::CInterfaceRecord *record, const QModelIndex &index);
    void onAppOnlineModeChanged();

    CConnectButtonEditor *connectEditor(int row) const;
    CSelectNameEditor *nameEditor(int row) const;

signals:
    void clickedConnectInterfaceButton(QString uniqueId, bool checked);

public slots:
    void onInterfaceDataChanged(const QString &id, qulonglong changes);
    void onChangedInterfaceSocket(const QString &newName, const QPersistentModelIndex &index);
    void onClickedConnect(const QPersistentModelIndex &index, bool checked);
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style) override;

protected slots:
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;

private:
    QString rowId(int row) const;
};

} // namespace P7742::GUI::Views::Tabs::InterfacesTab
