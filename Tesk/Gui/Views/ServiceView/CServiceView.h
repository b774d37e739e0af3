#pragma once
// The Service view (view id 4): the remote and service-file boxes above the interfaces,
// connected amplifiers and service ports on the left and the properties, presets and
// firmware on the right.

#include "Gui/Views/ASystemViewBase.h"

class QGridLayout;

namespace P7742::GUI::Views {

class CFileDeviceArea;
class CServiceDetailsArea;
class CServiceDeviceArea;

namespace ServiceView {
class CRemoteArea;
}

class CServiceView : public ASystemViewBase
{
    Q_OBJECT

public:
    explicit CServiceView(QWidget *parent = nullptr);

    CServiceDeviceArea *deviceArea() const { return m_deviceArea; }
    CServiceDetailsArea *detailsArea() const { return m_detailsArea; }
    CFileDeviceArea *fileDeviceArea() const { return m_fileDeviceArea; }
    ServiceView::CRemoteArea *remoteArea() const { return m_remoteArea; }

    void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const override;
    // The help page of a table of this view; the general page for any other.
    static QString helpPage(P7742::GUI::TableId table);

    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAddedList(P7742::DataType type, const QVariantList &ids) override;
    void onDataChangedList(P7742::DataType type, const QVariantList &ids, quint64 changedMembers) override;
    void onViewInUseChanged(bool inUse) override;
    // Copy and Paste follow the property comparison while one exists.
    void updateViewActions() override;

protected slots:
    void onCreate() override;
    virtual void onCurrentTableIdChanged(P7742::GUI::TableId table);
    virtual void onSelectionChanged(const QList<QVariant> &items, P7742::GUI::TableId table);
    void onActionHelp() override;
    // The property comparison's copy and paste (nothing without one).
    void onActionCopy() override;
    void onActionPaste() override;

private:
    void setupUi();

    QGridLayout *m_contentLayout = nullptr;          // owned by the content widget
    CServiceDetailsArea *m_detailsArea = nullptr;    // child
    CServiceDeviceArea *m_deviceArea = nullptr;      // child
    CFileDeviceArea *m_fileDeviceArea = nullptr;     // child
    ServiceView::CRemoteArea *m_remoteArea = nullptr; // child
};

} // namespace P7742::GUI::Views
