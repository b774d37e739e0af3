#pragma once

// Stand-in for the controls/templates dock content (Remote view docks issue): the tabs
// "Controls" and "Templates" and the two signals the main window feeds from the central
// widget. The Remote view docks issue replaces it with the real area.

#include <QList>
#include <QTabWidget>

namespace P7742::GUI::Views::RemoteView::Dock {

class CControlItemArea : public QTabWidget
{
    Q_OBJECT

public:
    explicit CControlItemArea(QWidget *parent = nullptr);

signals:
    void remoteItemSelectionChanged(QList<quint64> selectedItems);
    void activeViewChanged(qulonglong oldViewId, qulonglong newViewId);
};

} // namespace P7742::GUI::Views::RemoteView::Dock
