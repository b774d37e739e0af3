#pragma once

// CPropertiesAmplifierTab: the side-by-side comparison of one to five amplifiers in the
// service view's Properties tab (TableId 4): the rows of the chosen property filter, kept
// under monitoring while the view is in use, and Copy and Paste of property values between
// amplifiers of one model through the system clipboard ("qvAmpPropertyValues").
//
// The clipboard is outside input: a payload over kMaxPasteBytes or with more than
// kMaxPasteRecords records is refused whole, and Paste writes a record only into an
// amplifier whose own record for it is writeable and editable. Password-type properties
// never go onto the clipboard.

#include "Gui/Views/Tabs/AAmplifierColumnsTab.h"

#include <QClipboard>
#include <QItemSelection>
#include <QStringList>

#include <memory>

class QAction;

namespace P7742::DataModel {
class CDevicePropertyRecord;
}

namespace P7742::GUI::Views::Tabs::PropertiesTab {

class CPropertiesAmplifierDelegate;
class CPropertiesAmplifierModel;
class CPropertiesAmplifierTabBar;
class CPropertiesAmplifierView;

class CPropertiesAmplifierTab : public AAmplifierColumnsTab
{
    Q_OBJECT
    Q_PROPERTY(int valueWidth READ valueWidth CONSTANT)

public:
    // The largest payload Paste reads, in bytes and in property records.
    static constexpr int kMaxPasteBytes = 1024 * 1024;
    static constexpr int kMaxPasteRecords = 10000;
    // The most amplifiers compared at once.
    static constexpr int kMaxAmplifiers = 5;

    explicit CPropertiesAmplifierTab(QWidget *parent = nullptr);
    ~CPropertiesAmplifierTab() override;

    P7742::GUI::TableId currentTableId() const override { return TID_AmplifierPropertiesComparison; }
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode, P7742::ApplicationOnlineOperationMode) override {}
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAddedList(P7742::DataType type, const QVariantList &ids) override;
    void onViewInUseChanged(bool inUse) override;
    void selectedItems(QList<QVariant> &items, P7742::GUI::TableId table) const override;
    QList<P7742::GUI::TableId> tableIds() const override { return { TID_AmplifierPropertiesComparison }; }

    // The property names monitored for every compared amplifier (the current filter's).
    QStringList propertiesForMonitoring() const { return m_monitored; }
    int valueWidth() const { return 50; }

    CPropertiesAmplifierTabBar *myTabBar() const;
    CPropertiesAmplifierView *view() const { return m_view; }
    CPropertiesAmplifierModel *model() const { return m_model.get(); }
    QAction *copyAction() const { return m_copyAction; }
    QAction *pasteAction() const { return m_pasteAction; }
    // Whether Copy and Paste may run now (what the bar's buttons and the actions show).
    bool canCopy() const;
    bool canPaste() const;

    // Recomputes the enabled state of the filter combo, Copy and Paste.
    void updateTabBarState();

signals:
    // The user picked a filter in the bar.
    void filterChanged(const QString &newFilter);
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    // The enabled state of Copy or Paste may have changed.
    void commandStateChanged();

public slots:
    void appendAmplifier(const QString &uniqueId);
    void insertAmplifier(const QString &uniqueId, int column);
    void setDevicePropertyFilter(const QString &newFilter);
    void copy();
    void paste();

protected slots:
    void onFilterChanged(const QString &newFilter);
    void onTableSelectionChanged(const QItemSelection &selection);
    void onClipboardChanged(QClipboard::Mode mode);

protected:
    QStringList monitoredProperties() const override { return m_monitored; }
    // Sorted again by the header's indicator while sorting is on; repainted; editors updated.
    void refreshRows() override;
    void updateTabState() override { updateTabBarState(); }

private:
    void createView();
    // A new record of a compared amplifier into its row and cell, the rows not sorted again;
    // false for a record of no compared amplifier.
    bool addProperty(const QVariant &id);
    // Whether the amplifier takes a payload of that model: readable, valid remote id, same model.
    static bool acceptsPaste(const QString &amplifier, const QString &modelName);
    // Writes the record into every compared amplifier of sourceModel where the amplifier's
    // own record is writeable and editable.
    void pasteRecord(const DataModel::CDevicePropertyRecord &record, int sourceModel);

    // Declared first, destroyed last: the model outlives the view that shows it.
    std::unique_ptr<CPropertiesAmplifierModel> m_model;
    CPropertiesAmplifierView *m_view = nullptr;         // child
    CPropertiesAmplifierDelegate *m_delegate = nullptr; // child
    QAction *m_copyAction = nullptr;                    // child
    QAction *m_pasteAction = nullptr;                   // child
    QStringList m_monitored;
    unsigned int m_clipboardKind = 0;
    QString m_clipboardModelName;
};

} // namespace P7742::GUI::Views::Tabs::PropertiesTab
