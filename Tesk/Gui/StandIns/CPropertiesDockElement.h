#pragma once

// Stand-in for the properties dock of the "Properties / Tools" dock (Remote view docks issue,
// the properties steps, which replace it with the properties table of the selected items or
// the view): an empty page that keeps every selection its area hands it.

#include "DataType.h"

#include <QList>
#include <QVariant>
#include <QWidget>

namespace P7742::GUI::Views::RemoteView::Dock {

class CPropertiesDockElement : public QWidget
{
    Q_OBJECT

public:
    explicit CPropertiesDockElement(QWidget *parent = nullptr) : QWidget(parent) {}

    // Every selection handed over, in order.
    QList<QList<quint64>> selections;

    void setSelectedUniqueIds(const QList<quint64> &ids) { selections.append(ids); }

public slots:
    void onDataAdded(P7742::DataType, const QVariant &, QVariant) {}
    void onDataChanged(P7742::DataType, const QVariant &, quint64, QVariant) {}
    void onDataRemoved(P7742::DataType, const QVariant &, QVariant) {}
};

} // namespace P7742::GUI::Views::RemoteView::Dock
