#pragma once
// An area of a system view: a tab widget whose pages are tab contents, addressed by the
// tables they serve rather than by index. Pages that are no tab content are skipped.

#include "ApplicationMode.h"
#include "DataType.h"
#include "TableId.h"

#include "CTabWidget.h"

#include <QVariant>

namespace P7742::GUI::Views {

class ATabWidgetContent;

class CTabArea : public quorvel::Gui::CTabWidget
{
    Q_OBJECT

public:
    explicit CTabArea(QWidget *parent = nullptr);

    // The current page's table; 0 when it is no tab content.
    P7742::GUI::TableId currentTableId() const;
    // Makes the first page serving the table current; nothing when none does.
    void setCurrentTableId(P7742::GUI::TableId table);
    // The first page (in tab order) serving the table, or null.
    ATabWidgetContent *find(P7742::GUI::TableId table) const;
    void setTableIdEnabled(P7742::GUI::TableId table, bool enabled);
    bool tableIdEnabled(P7742::GUI::TableId table) const;
    // Every page's tables in tab order, duplicates kept.
    QList<P7742::GUI::TableId> tableIds() const;
    // Every page serving the table appends its selection (clears it).
    void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const;
    void clearSelection(P7742::GUI::TableId table) const;
    // The pages that are tab contents, in tab order. Found again only after a tab comes or
    // goes, or a page starts going (every notice of the views passes through here). A
    // constant copy: a walk over it shares the list without copying it, and does not see
    // pages come or go meanwhile.
    const QList<ATabWidgetContent *> contents() const;
    // A page going: it is no longer among the contents, though its tab is still there until
    // its QWidget part has gone.
    void forgetContents();
    // The first of the areas that holds the widget under the mouse pointer
    // (ASystemViewBase::areaUnder); null when there is no widget there or it lies outside them.
    static CTabArea *areaUnderCursor(const QList<CTabArea *> &areas);

    virtual void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) = 0;
    virtual void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                        P7742::ApplicationOnlineOperationMode newMode) = 0;
    virtual void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) = 0;
    virtual void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) = 0;
    virtual void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) = 0;
    virtual void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) = 0;
    // A batch of records added together, ids in order: heard one by one through onDataAdded
    // (no extra value) unless the area takes the batch at once.
    virtual void onDataAddedList(P7742::DataType type, const QVariantList &ids);
    // A batch of records changed together in the same members: heard one by one through
    // onDataChanged (no extra value) unless the area takes the batch at once.
    virtual void onDataChangedList(P7742::DataType type, const QVariantList &ids, quint64 changedMembers);
    // Passed to every page.
    virtual void onViewActiveChanged(bool active);
    virtual void onViewInUseChanged(bool inUse);

signals:
    void currentTableIdChanged(P7742::GUI::TableId tableId);

protected:
    void tabInserted(int index) override;
    void tabRemoved(int index) override;

private slots:
    void onCurrentTabIndexChanged(int newIndex);

private:
    int indexOfTable(P7742::GUI::TableId table) const;

    mutable QList<ATabWidgetContent *> m_contents;
    mutable bool m_contentsKnown = false;
};

} // namespace P7742::GUI::Views
