#pragma once
// The base of every view of the central area: header on top, content below, bound to one
// stored view record, with the notification hooks, the application actions and the factory.

#include "ApplicationMode.h"
#include "DataType.h"
#include "DataModel/view.h"
#include "TableId.h"

#include "CStyleWidget.h"

#include <QList>
#include <QVariant>

class QVBoxLayout;

namespace quorvel::CoreLib::DataTypes {
class CKey;
}

namespace P7742::GUI::Views {

class CViewHeader;
struct AViewBaseActionTable;

// The developer view's type: a system view without an enumerator.
constexpr int kDeveloperViewType = 999;

class AViewBase : public quorvel::Gui::CStyleWidget
{
    Q_OBJECT
    Q_PROPERTY(P7742::DataModel::ViewType viewType READ viewType)
    Q_PROPERTY(qulonglong viewId READ viewId WRITE setViewId)

public:
    using CKey = quorvel::CoreLib::DataTypes::CKey;
    using ViewType = DataModel::ViewType;

    // The cached state flags are the record's (CViewPropertiesRecord::ViewState).
    using States = DataModel::CViewPropertiesRecord::ViewState;

    // Members of the view record the view reads, and the two change bits of a notice.
    static constexpr quint64 VM_ReadMembers = 0x30A1101;
    static constexpr quint64 VM_AllMembers = 0xFFFFFFFFFFFF;
    static constexpr quint64 ChangedInUse = 0x1000000000000;
    static constexpr quint64 ChangedActive = 0x2000000000000;

    AViewBase(quint64 viewId, QWidget *parent = nullptr);
    ~AViewBase() override;

    // The view of a type (owned by the caller), or null with a critical log line for types
    // without a view.
    static AViewBase *createView(ViewType type, quint64 viewId, QWidget *parent);
    // A creator the factory asks before its own rows (suites put recording views in through
    // it); it answers null for the types it leaves to the factory. Null: none (the default).
    using ViewCreator = AViewBase *(*)(ViewType type, quint64 viewId, QWidget *parent);
    static void setViewCreator(ViewCreator creator);
    // Write the view's stored state through the controller; see the source for the rules.
    static void setActive(quint64 viewId, bool active);
    static void setInUse(quint64 viewId, bool inUse);

    quint64 viewId() const { return m_viewId; }
    // Stores the id, then re-reads every member.
    void setViewId(quint64 viewId);
    ViewType viewType() const { return m_viewType; }
    QString displayName() const { return m_displayName; }
    int states() const { return m_states; }
    bool isActive() const { return m_states & States::VS_Active; }
    bool isInUse() const { return m_states & States::VS_InUse; }
    bool isDeletable() const { return m_states & States::VS_Deletable; }
    bool isProtected() const { return m_states & States::VS_Protected; }
    // The header's isEditable; false without a header.
    bool isEditable() const;
    CViewHeader *viewHeader() const { return m_header; }
    QWidget *viewContent() const { return m_content; }

    // Replace (and delete) the installed header or content; null leaves none.
    void setViewHeader(CViewHeader *header);
    void setViewContent(QWidget *content);
    void setEditButtonCreate(bool create);

    // Connect (disconnect) the main window's application actions to this view's slots.
    void connectActionSignals();
    void disconnectActionSignals();

    virtual void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode);
    virtual void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                        P7742::ApplicationOnlineOperationMode newMode);
    virtual void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) = 0;
    virtual void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) = 0;
    // Reacts to changes of the view's own record; subclasses call it first.
    virtual void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra);
    virtual void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) = 0;
    // A batch of records added or changed together, ids in order: heard one by one through
    // onDataAdded and onDataChanged (no extra value) unless a view takes the batch at once.
    virtual void onDataAddedList(P7742::DataType type, const QVariantList &ids);
    virtual void onDataChangedList(P7742::DataType type, const QVariantList &ids, quint64 changedMembers);
    virtual void onViewActiveChanged(bool active);
    virtual void onViewInUseChanged(bool inUse);
    // Appends the view's selected items of a table.
    virtual void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const;
    virtual void updateViewActions();

public slots:
    virtual void clearSelection();
    virtual void select(const CKey *key, bool setSelected);
    void select(const CKey *key) { select(key, true); }
    virtual void select(const CKey **keys, int count, bool setSelected);
    void select(const CKey **keys, int count) { select(keys, count, true); }
    virtual void setFocusItem(const CKey *key);

protected slots:
    virtual void onCreate();
    void onCloseClicked();
    void onViewNameEdited();

    virtual void onActionAdd();
    virtual void onActionAlign(Qt::AlignmentFlag alignment);
    virtual void onActionCopy();
    virtual void onActionCut();
    virtual void onActionDelete();
    virtual void onActionEscape();
    virtual void onActionExport();
    // Asks for the help's start page; views answer with their own page.
    virtual void onActionHelp();
    virtual void onActionImport();
    virtual void onActionJoinSplit(bool join);
    virtual void onActionNew();
    virtual void onActionPaste();
    virtual void onActionPrint();
    virtual void onActionRedo();
    virtual void onActionRemove();
    virtual void onActionReset();
    virtual void onActionSameSize();
    virtual void onActionSelectAll();
    virtual void onActionSpaceEvenly(Qt::Orientation orientation);
    virtual void onActionUndo();
    virtual void OnActionZoomIn();
    virtual void OnActionZoomOut();
    virtual void OnActionZoomReset();

public:
    // Re-reads the record's members named in changedMembers and calls the in-use and active
    // hooks for the change bits; false when the record cannot be read (the cache stays).
    virtual bool updateProperties(quint64 changedMembers);

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    // The sending action's data chooses the alignment (orientation).
    void onActionInternalAlign();
    void onActionInternalSpaceEvenly();

private:
    friend struct AViewBaseActionTable;
    void setViewType(ViewType type) { m_viewType = type; }
    // The factory's last step for a created view: type, id and every member read.
    static AViewBase *setUpCreated(AViewBase *view, ViewType type, quint64 viewId);
    template<class Part> void dropPart(Part *&part);

    QVBoxLayout *m_layout = nullptr;  // owned through the widget
    CViewHeader *m_header = nullptr;  // child
    QWidget *m_content = nullptr;     // child
    ViewType m_viewType = DataModel::VT_Unknown;
    quint64 m_viewId = 0;
    QString m_displayName;
    int m_states = 0;
};

} // namespace P7742::GUI::Views

Q_DECLARE_METATYPE(P7742::DataModel::ViewType)
