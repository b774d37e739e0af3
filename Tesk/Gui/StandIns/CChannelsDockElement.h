#pragma once

// Stand-in for the channels dock of the "Groups / Channels" dock (Remote view docks issue, the
// channels dock step, which replaces it with the table of the project's channels): an empty
// page that keeps the data changes its area hands it.

#include "DataType.h"

#include <QList>
#include <QVariant>
#include <QWidget>

namespace P7742::GUI::Views::RemoteView::Dock {

class CChannelsDockElement : public QWidget
{
    Q_OBJECT

public:
    explicit CChannelsDockElement(QWidget *parent = nullptr) : QWidget(parent) {}

    // The changes received: (data type, id).
    QList<QPair<P7742::DataType, QVariant>> changes;

public slots:
    void onDataChanged(P7742::DataType dataType, const QVariant &id, quint64, QVariant)
    {
        changes.append({ dataType, id });
    }
};

} // namespace P7742::GUI::Views::RemoteView::Dock
