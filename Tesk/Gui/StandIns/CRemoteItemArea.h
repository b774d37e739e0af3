#pragma once

// Stand-in for the properties/tools dock content (Remote view docks issue): the tabs "Manage"
// and "Properties"; it keeps the selected item ids it is given. The Remote view docks issue
// replaces it with the real area.

#include <QList>
#include <QTabWidget>

namespace P7742::GUI::Views::RemoteView::Dock {

class CRemoteItemArea : public QTabWidget
{
    Q_OBJECT

public:
    explicit CRemoteItemArea(QWidget *parent = nullptr);

    void setSelectedRemoteItemIds(const QList<unsigned long long> &ids) { m_selected = ids; }
    QList<unsigned long long> selectedRemoteItemIds() const { return m_selected; }

private:
    QList<unsigned long long> m_selected;
};

} // namespace P7742::GUI::Views::RemoteView::Dock
