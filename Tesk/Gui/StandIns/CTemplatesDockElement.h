#pragma once

// Stand-in for the templates dock of the "Controls / Templates" dock (Remote view docks issue,
// the templates step, which replaces it with the user's and the system's template trees): an
// empty page that keeps the active view and the selection its area hands it.

#include <QList>
#include <QWidget>

namespace P7742::GUI::Views::RemoteView::Dock {

class CTemplatesDockElement : public QWidget
{
    Q_OBJECT

public:
    explicit CTemplatesDockElement(QWidget *parent = nullptr) : QWidget(parent) {}

    quint64 activeViewId = 0;
    QList<quint64> selection;

public slots:
    void onActiveViewChanged(quint64, quint64 newViewId) { activeViewId = newViewId; }
    void onRemoteItemSelectionChanged(const QList<quint64> &ids) { selection = ids; }
};

} // namespace P7742::GUI::Views::RemoteView::Dock
