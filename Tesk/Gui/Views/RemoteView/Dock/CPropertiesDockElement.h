#pragma once

// CPropertiesDockElement: the "Properties" tab: the properties table of the selected items of
// the active remote view, or of the view itself when nothing is selected. It follows the
// selection, the active view and the project's notices, keeps one persistent editor in every
// value cell and, while items are being moved, refreshes the positions once at the end.

#include "DataType.h"

#include "Gui/Views/propertyEditor/APropertiesTableView.h"
#include "Gui/Views/propertyEditor/APropertiesTableWidget.h"

#include <QList>
#include <QPointer>
#include <QVariant>

namespace P7742::GUI::Views::RemoteView::Dock {

class CRemotePropertiesDelegate;
class CRemotePropertiesTableModel;

class CPropertiesDockElement : public APropertiesTableWidget
{
    Q_OBJECT

public:
    explicit CPropertiesDockElement(QWidget *parent = nullptr);

    // Shows the items' properties, or the view's for no ids; nothing for an item that cannot
    // be read or lies on another view than the active one.
    void setSelectedUniqueIds(const QList<quint64> &ids);

    CRemotePropertiesTableModel *propertiesModel() const;
    CRemotePropertiesDelegate *remoteDelegate() const;

public slots:
    void onActiveViewChanged(quint64 oldViewId, quint64 newViewId);
    void OnBeginItemPositionChange();
    void onCurrentRemoteItemSet(quint64 itemId);
    void onDataAdded(P7742::DataType dataType, const QVariant &id, QVariant v);
    void onDataChanged(P7742::DataType dataType, const QVariant &id, quint64 changes, QVariant v);
    void onDataRemoved(P7742::DataType dataType, const QVariant &id, QVariant v);
    void OnEndItemPositionChange();
    void onRowDataChanged(const QModelIndex &index);

protected:
    QWidget *createContent() override;

private:
    // The shown item ids (the model's column ids).
    QList<quint64> shownIds() const;
    // updateProperties of the set with the mask and, on true, every value cell refreshed.
    void refreshAll(quint64 changes);

    QPointer<CRemotePropertiesDelegate> m_delegate; // child
    quint64 m_activeViewId = 0;
    bool m_itemsMoving = false;
};

} // namespace P7742::GUI::Views::RemoteView::Dock
