#pragma once
// The tab content that shows one details page (the page of its own table id) for the
// amplifier or channel selected in the device manager's lists, the selection notice when
// nothing single is selected or the system is offline. Concrete tabs fix the page id.

#include "Gui/Views/ATabWidgetExternalSelection.h"

#include "dataTypes/DeviceType.h"

#include <memory>

namespace quorvel::Gui {
class CRemoteActionData;
}

namespace P7742::GUI {
class ADetailsViewDefinition;
class CPageInfo;
}

namespace P7742::GUI::Views {

// The columns of the page tables: device types grouped as their pages differ.
enum DetailsDeviceFamily : int {
    DDF_Holma,
    DDF_MirraKelo,
    DDF_Tovan,
    DDF_Pessa,
    DDF_UlvoWendo,
    DDF_Vantor,
    DDF_Other, // the Lx family code and every type outside the amplifier models
    DDF_Count
};

// The family of a device type, for the channel and the device page tables alike.
DetailsDeviceFamily detailsDeviceFamily(quorvel::CoreLib::DeviceType type);

class CTabWidgetDetailsPage : public ATabWidgetExternalSelection
{
    Q_OBJECT

public:
    explicit CTabWidgetDetailsPage(QWidget *parent = nullptr);
    ~CTabWidgetDetailsPage() override;

    ADetailsViewDefinition *definition() const { return m_definition.get(); }
    QWidget *page() const { return m_page.get(); }

    // Drops page and definition and forgets the shown selection.
    virtual void clear();
    // The page for the page info (owned by the caller), or null; see the tables in the source.
    virtual QWidget *createPage(const CPageInfo &pageInfo, ADetailsViewDefinition *definition);

    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    // Re-evaluates the optional pages when the detail-view flags change, then tells the page.
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onExternalCurrentTabChanged(P7742::GUI::TableId table) override;
    void onExternalSelectionChanged(const QList<QVariant> &selection, P7742::GUI::TableId table) override;

    // The content for a selection of a table (0: the device manager's current one).
    void recreateContent(const QList<QVariant> &selection, P7742::GUI::TableId table);
    // The selection notice.
    void recreateEmptyContent();

signals:
    void action(quorvel::Gui::CRemoteActionData &data);
    void tryAction(quorvel::Gui::CRemoteActionData &data);

private:
    bool showsPlaceholder() const;
    // The filled definition of the single selected item, or null.
    std::unique_ptr<ADetailsViewDefinition> definitionFor(const QString &item, P7742::GUI::TableId table) const;
    void showPage(std::unique_ptr<QWidget> page);

    std::unique_ptr<ADetailsViewDefinition> m_definition;
    std::unique_ptr<QWidget> m_page; // a child while shown
    P7742::GUI::TableId m_shownTableId = TID_None;
    QList<QVariant> m_shownSelection;
};

} // namespace P7742::GUI::Views
