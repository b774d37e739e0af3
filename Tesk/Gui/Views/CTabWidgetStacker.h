#pragma once
// A tab content that stacks several tab contents top to bottom and keeps at most one
// selection among them: to its area it acts as one tab whose table is that of the content
// last selected in.

#include "Gui/Views/ATabWidgetContent.h"

class QVBoxLayout;

namespace P7742::GUI::Views {

class CTabWidgetStacker : public ATabWidgetContent
{
    Q_OBJECT

public:
    // contents may be null; the stacker takes the contents as its children.
    explicit CTabWidgetStacker(QList<ATabWidgetContent *> *contents, QWidget *parent = nullptr);

    void insertWidget(ATabWidgetContent *content, int index);
    // Takes the first content serving the table out of the stack (unparented; the caller
    // owns it), or null.
    QWidget *takeWidget(P7742::GUI::TableId table);
    // All contents for table 0, else those serving it.
    QList<ATabWidgetContent *> stackedWidgets(P7742::GUI::TableId table) const;
    ATabWidgetContent *currentContent() const { return m_currentContent; }

    void clearSelection(P7742::GUI::TableId table) const override;
    P7742::GUI::TableId currentTableId() const override;
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataChangedList(P7742::DataType type, const QVariantList &ids, quint64 changedMembers) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    // The view's active flag is not passed on: only in use reaches the contents.
    void onViewInUseChanged(bool inUse) override;
    void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const override;
    void setSelectedItems(const QList<QVariant> &items, P7742::GUI::TableId table) override;
    // The contents' tables in order of first appearance, without duplicates.
    QList<P7742::GUI::TableId> tableIds() const override;
    // As wide as the widest of the stacked contents needs (their bars' controls).
    QSize minimumSizeHint() const override;

signals:
    void currentTableIdChanged(P7742::GUI::TableId tableId);
    void selectionChanged(QVariantList selection, P7742::GUI::TableId id);

protected slots:
    void onSelectionChanged(QVariantList selection, P7742::GUI::TableId id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectContent(ATabWidgetContent *content);

    QList<ATabWidgetContent *> m_stackedWidgets;
    ATabWidgetContent *m_currentContent = nullptr;
    QWidget *m_container = nullptr;
    QVBoxLayout *m_stackLayout = nullptr;
    bool m_changingSelection = false;
};

} // namespace P7742::GUI::Views
