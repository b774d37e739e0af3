#pragma once
// The System check & Array verification view (view id 14): source groups on the left, their
// loudspeaker checks on the right, the noise box above the sources.

#include "Gui/Views/CTabAreasView.h"

class QGridLayout;

namespace P7742::GUI::Views {

class CNoiseArea;
class CSystemCheckSourceSelectionArea;
class CSystemCheckSpeakerSelectionArea;

class CSystemCheckView : public CTabAreasView
{
    Q_OBJECT

public:
    explicit CSystemCheckView(QWidget *parent = nullptr);

    CSystemCheckSourceSelectionArea *sourceArea() const { return m_sourceSelectionArea; }
    CSystemCheckSpeakerSelectionArea *speakerArea() const { return m_speakerSelectionArea; }
    CNoiseArea *noiseArea() const { return m_noiseArea; }

    // Notices and selections: the speaker area, the source area, then the noise area.
    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void onAppOnlineModeChanged(P7742::ApplicationOnlineOperationMode oldMode,
                                P7742::ApplicationOnlineOperationMode newMode) override;
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant extra) override;
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changedMembers, QVariant extra) override;
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant extra) override;
    // (The active flag reaches the tab areas only, not the noise area.)
    void onViewInUseChanged(bool inUse) override;

protected:
    // The content's resizes share its width out again (shareColumns).
    bool eventFilter(QObject *watched, QEvent *event) override;

protected slots:
    void onCreate() override;
    void onActionHelp() override;
    virtual void onSelectionChanged(QVariantList newItems, P7742::GUI::TableId table);

private:
    // The sources take a third of the width and the checks two thirds, unless the checks'
    // list needs more to show its columns whole: then the checks get what the list needs and
    // the sources the rest (the grid shares a width short of both hints by the stretches).
    void shareColumns();

    QGridLayout *m_contentLayout = nullptr;                             // owned by the content widget
    CSystemCheckSpeakerSelectionArea *m_speakerSelectionArea = nullptr; // child
    CSystemCheckSourceSelectionArea *m_sourceSelectionArea = nullptr;   // child
    CNoiseArea *m_noiseArea = nullptr;                                  // child
};

} // namespace P7742::GUI::Views
