#pragma once

// CPropertiesAmplifierNoticeTab: shown by the service properties container instead of the
// amplifier comparison: why nothing is compared (no amplifier, too many, or amplifiers found
// on the network but not connected, with their remote ids and addresses). TableId 3.

#include "Gui/Views/ATabWidgetContent.h"

#include <QList>

class QLabel;
class QVBoxLayout;

namespace P7742::GUI::Views::Tabs::PropertiesTab {

// The 16-bit device id of an amplifier.
using DeviceUniqueId = quint16;

class CPropertiesAmplifierNoticeTab : public ATabWidgetContent
{
    Q_OBJECT

public:
    enum Note : int {
        N_NoAmplifier = 0,
        N_TooManyAmplifiers = 1,
        N_ConnectionProblem = 2,
    };
    Q_ENUM(Note)

    explicit CPropertiesAmplifierNoticeTab(QWidget *parent = nullptr);
    ~CPropertiesAmplifierNoticeTab() override;

    void clearSelection(P7742::GUI::TableId) const override {}
    P7742::GUI::TableId currentTableId() const override { return TID_PropertiesNotice; }
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode, P7742::ApplicationOnlineOperationMode) override {}
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType, const QVariant &, QVariant) override {}
    void onDataAdded(P7742::DataType, const QVariant &, QVariant) override {}
    void onDataChanged(P7742::DataType, const QVariant &, quint64, QVariant) override {}
    void onDataRemoved(P7742::DataType, const QVariant &, QVariant) override {}
    void selectedItems(QList<QVariant> &, P7742::GUI::TableId) const override {}
    QList<P7742::GUI::TableId> tableIds() const override { return { TID_PropertiesNotice }; }

    void onExternalSelectionChanged(const QList<QVariant> &, P7742::GUI::TableId) {}
    void onExternalCurrentTabChanged(P7742::GUI::TableId) {}

    // Removes the current view and deletes the content.
    void clear();
    // The text shown now (empty until setAmplifiers).
    QString text() const;

public slots:
    // Shows the text of note; for N_ConnectionProblem the amplifiers among amplifierIds that
    // were found but are not connected, one line each.
    void setAmplifiers(const QList<DeviceUniqueId> &amplifierIds, Note note);

private:
    void createContent();

    QWidget *m_content = nullptr; // child
    QVBoxLayout *m_layout = nullptr;
    QLabel *m_label = nullptr;
};

} // namespace P7742::GUI::Views::Tabs::PropertiesTab
