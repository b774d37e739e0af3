#pragma once

// CChannelPropertiesTab: the details tab (table 16) that shows and edits the name and the
// loudspeaker setup of the channels selected in the Channels tab, in Configuration mode
// only: the first readable channel's values, a different-values mark where the channels
// disagree, and only the setups every selected channel supports. Changes are written to
// every selected channel; a setup change while online asks first.

#include "Gui/Views/ATabWidgetExternalSelection.h"

#include <memory>

namespace quorvel::Gui {
class CRemoteActionData;
}

namespace P7742::GUI {
class ADetailsViewDefinition;
}

namespace P7742::GUI::Views::Tabs::ChannelsTabs {

class CChannelPropertiesPage;

class CChannelPropertiesTab : public ATabWidgetExternalSelection
{
    Q_OBJECT

public:
    explicit CChannelPropertiesTab(QWidget *parent = nullptr);
    ~CChannelPropertiesTab() override;

    CChannelPropertiesPage *currentViewContent() const { return m_page; }
    P7742::GUI::TableId sourceTableId() const { return m_sourceTableId; }
    QList<QVariant> selection() const { return m_selection; }

    void clearSelection(P7742::GUI::TableId) const override {}
    P7742::GUI::TableId currentTableId() const override { return TID_ChannelProperties; }
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode, P7742::ApplicationOnlineOperationMode) override {}
    // Refills from the device area; the base's monitoring flag is not kept (the tab monitors nothing).
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType, const QVariant &, QVariant) override {}
    void onDataAdded(P7742::DataType, const QVariant &, QVariant) override {}
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataRemoved(P7742::DataType, const QVariant &, QVariant) override {}
    void selectedItems(QList<QVariant> &, P7742::GUI::TableId) const override {}
    QList<P7742::GUI::TableId> tableIds() const override { return { TID_ChannelProperties }; }
    void onExternalCurrentTabChanged(P7742::GUI::TableId table) override;
    void onExternalSelectionChanged(const QList<QVariant> &ids, P7742::GUI::TableId table) override;

public slots:
    void onTryAction(quorvel::Gui::CRemoteActionData &data);

protected:
    void setupUi();
    void clear();
    // Fills the page from the channels of ids (table 0: the device area's current selection).
    void recreateContent(const QList<QVariant> &ids, P7742::GUI::TableId table);

private:
    // Writes the property to every selected channel, in order.
    void writeToSelection(const QString &propertyName, const QVariant &value) const;
    // Whether the user lets the setup change go out while online.
    bool confirmSpeakerChange() const;

    std::unique_ptr<ADetailsViewDefinition> m_definition;
    CChannelPropertiesPage *m_page = nullptr; // child
    P7742::GUI::TableId m_sourceTableId = TID_None;
    QList<QVariant> m_selection;
};

} // namespace P7742::GUI::Views::Tabs::ChannelsTabs
