#pragma once

// Stand-in for the view base and the view factory (Views I issue): a view of a type and id
// that reads its record through the controller, takes the notifications the central widget
// passes on and records the hooks it gets (calls); the factory makes a plain view for the
// system types, the Devices view for 2, a remote view for 1000 and a large-EQ view for 1002.
// The stand-ins of the views themselves are in the files named after them.

#include "ApplicationMode.h"
#include "DataType.h"
#include "DataModel/view.h"
#include "TableId.h"
#include "dataTypes/CKey.h"

#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace P7742::GUI::Views {

class CViewHeader;

class AViewBase : public QWidget
{
    Q_OBJECT

public:
    using CKey = quorvel::CoreLib::DataTypes::CKey;
    using ViewType = DataModel::ViewType;

    AViewBase(ViewType type, quint64 viewId, QWidget *parent = nullptr);
    ~AViewBase() override;

    // The view of a type: none for types without a view.
    static AViewBase *createView(ViewType type, quint64 viewId, QWidget *parent);
    // Writes the view's record active (and in use); an activation that the operation mode
    // blocks writes nothing. Deactivating writes the active flag only.
    static void setActive(quint64 viewId, bool active);
    // Writes the in-use flag, and without it navigation-bar index -1.
    static void setInUse(quint64 viewId, bool inUse);

    quint64 viewId() const { return m_viewId; }
    ViewType viewType() const { return m_viewType; }
    // Read from the view's record.
    bool isActive() const;
    bool isInUse() const;
    bool isProtected() const;
    QString displayName() const;
    // Whether the header's edit button is checked.
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable) { m_editable = editable; }
    CViewHeader *viewHeader() const { return m_header; }

    // Counted in calls as "connectActionSignals" and "disconnectActionSignals".
    void connectActionSignals();
    void disconnectActionSignals();

    virtual void onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode);
    virtual void onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode, ApplicationOnlineOperationMode newMode);
    virtual void onDataAboutToBeRemoved(DataType type, const QVariant &id, const QVariant &v);
    virtual void onDataAdded(DataType type, const QVariant &id, const QVariant &v);
    virtual void onDataChanged(DataType type, const QVariant &id, quint64 changes, const QVariant &v);
    virtual void onDataRemoved(DataType type, const QVariant &id, const QVariant &v);
    virtual void selectedItems(QList<CKey> &items, TableId tableId) const;
    virtual void updateViewActions();
    virtual void clearSelection();
    virtual void select(const CKey &key, bool select);
    virtual void select(const CKey **keys, int count, bool select);
    virtual void setFocusItem(const CKey &key);
    virtual void onViewInUseChanged(bool inUse);
    virtual void onViewActiveChanged(bool active);

    // The hooks received, one text each ("onViewInUseChanged true", "select <key> true", ...).
    QStringList calls;

private:
    bool readRecord(DataModel::CViewPropertiesRecord &record, quint64 members) const;

    ViewType m_viewType;
    quint64 m_viewId;
    bool m_editable = false;
    CViewHeader *m_header = nullptr; // child
};

} // namespace P7742::GUI::Views
