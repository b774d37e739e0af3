#pragma once
// The selection blocks as the scene and the views use them: joining the scene's selection,
// splitting the current block and the members' ids.

#include <QList>
#include <QObject>

#include <memory>

namespace quorvel::Gui::Graphics::Items {
class CControlData;
}

namespace P7742::GUI::Views::RemoteView {

class CPrivateSelectionBlocks;
class CRemoteControlsScene;

class CSelectionBlocks : public QObject
{
    Q_OBJECT

public:
    using CControlData = quorvel::Gui::Graphics::Items::CControlData;

    // The scene is not owned; it outlives the blocks.
    explicit CSelectionBlocks(CRemoteControlsScene *scene);
    ~CSelectionBlocks() override;

    // The scene's selected items (current first) become the current block, or a new one;
    // false with nothing selected.
    bool addSelectionToCurrentBlock();
    // Into the block of its joined id (made when missing); false for joined id 0.
    bool appendItem(CControlData *item);
    // The unique ids of the block's members in list order; empty for an unknown id.
    QList<quint64> block(ushort id) const;
    void clearCurrentBlock();
    ushort currentBlockId() const;
    void setCurrentBlock(ushort id);
    // The scene's selected items are exactly one whole block.
    bool isOnlyOneBlockSelected() const;
    ushort newBlockId() const;
    QList<ushort> newBlockIds(int n) const;
    void replaceItem(CControlData *old, CControlData *replacement);
    // Takes the item out of its block; a block left with one member is dissolved.
    void removeItem(CControlData *item);
    // The items leave their blocks and form a new current block; its id, 0 for none.
    ushort splitIntoNewBlock(const QList<CControlData *> &items);
    // True when the item is in a block.
    bool isJoined(const CControlData *item) const;

    CPrivateSelectionBlocks &blocks() const { return *d; }

Q_SIGNALS:
    void currentBlockIdChanged();
    void joinedIdChanged(quorvel::Gui::Graphics::Items::CControlData *item);

private:
    std::unique_ptr<CPrivateSelectionBlocks> const d;
    CRemoteControlsScene *m_scene;
};

} // namespace P7742::GUI::Views::RemoteView
