#pragma once

// CRemoteItemArea: the "Properties / Tools" dock's content: the properties dock and the
// manage tools, each in a scroll area. The active view's selection reaches the properties
// dock once per burst: 300 ms after the first change, with the last selection.

#include "ADockArea.h"

#include <QPointer>

#include <memory>

namespace P7742::GUI::Views::RemoteView::Dock {

class CPropertiesDockElement;
class CManageDockElement;

class CRemoteItemArea : public ADockArea
{
    Q_OBJECT

public:
    static constexpr int SelectionDelayMs = 300;

    explicit CRemoteItemArea(QWidget *parent = nullptr);
    ~CRemoteItemArea() override;

    void setupUi();
    void retranslateUi();

    // Stores the selection and starts a single-shot timer; the first timer to fire hands the
    // stored selection to the properties dock. Nothing without a properties dock.
    void setSelectedRemoteItemIds(const QList<quint64> &ids);
    // Whether a selection waits for its timer.
    bool selectionPending() const { return m_pending != nullptr; }

    CPropertiesDockElement *propertiesDock() const;
    CManageDockElement *manageDock() const;

public slots:
    void onDataAdded(P7742::DataType dataType, const QVariant &id, QVariant v) override;
    void onDataChanged(P7742::DataType dataType, const QVariant &id, quint64 changes, QVariant v) override;
    void onDataRemoved(P7742::DataType dataType, const QVariant &id, QVariant v) override;

private slots:
    void onSetItemSelectionTimeout();

private:
    QPointer<CPropertiesDockElement> m_properties; // in the first scroll area
    QPointer<CManageDockElement> m_manage; // in the second scroll area
    std::unique_ptr<QList<quint64>> m_pending;
};

} // namespace P7742::GUI::Views::RemoteView::Dock
