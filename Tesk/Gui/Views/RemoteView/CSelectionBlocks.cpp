// The selection blocks' face: joining and splitting on the scene's selection.
#include "CSelectionBlocks.h"
#include "CPrivateSelectionBlocks.h"
#include "CRemoteControlsScene.h"

#include "Graphics/Items/controlData.h"

namespace P7742::GUI::Views::RemoteView {

using quorvel::Gui::Graphics::Items::CControlData;

CSelectionBlocks::CSelectionBlocks(CRemoteControlsScene *scene)
    : d(std::make_unique<CPrivateSelectionBlocks>())
    , m_scene(scene)
{
    connect(d.get(), &CPrivateSelectionBlocks::currentBlockIdChanged, this,
            &CSelectionBlocks::currentBlockIdChanged);
    connect(d.get(), &CPrivateSelectionBlocks::joinedIdChanged, this, &CSelectionBlocks::joinedIdChanged);
}

CSelectionBlocks::~CSelectionBlocks() = default;

bool CSelectionBlocks::addSelectionToCurrentBlock()
{
    const QList<CControlData *> selected = m_scene->selectedControls();
    if (selected.isEmpty())
        return false;
    return d->addBlock(&selected);
}

bool CSelectionBlocks::appendItem(CControlData *item)
{
    return item && d->addItem(item);
}

QList<quint64> CSelectionBlocks::block(ushort id) const
{
    QList<quint64> ids;
    if (const auto *list = d->block(id)) {
        for (const CControlData *item : *list)
            if (item)
                ids << item->uniqueId();
    }
    return ids;
}

void CSelectionBlocks::clearCurrentBlock()
{
    d->clearCurrentBlock();
}

ushort CSelectionBlocks::currentBlockId() const
{
    return d->currentBlockId();
}

void CSelectionBlocks::setCurrentBlock(ushort id)
{
    d->setCurrentBlock(id);
}

bool CSelectionBlocks::isOnlyOneBlockSelected() const
{
    const QList<CControlData *> selected = m_scene->selectedControls();
    return !selected.isEmpty() && d->isOnlyOneBlock(&selected);
}

ushort CSelectionBlocks::newBlockId() const
{
    return d->newBlockId();
}

QList<ushort> CSelectionBlocks::newBlockIds(int n) const
{
    return d->newBlockIds(n);
}

void CSelectionBlocks::replaceItem(CControlData *old, CControlData *replacement)
{
    d->replaceItem(old, replacement);
}

void CSelectionBlocks::removeItem(CControlData *item)
{
    d->removeItem(item);
}

ushort CSelectionBlocks::splitIntoNewBlock(const QList<CControlData *> &items)
{
    if (items.isEmpty())
        return 0;
    d->removeControls(items);
    d->setCurrentBlock(0);
    d->addBlock(&items);
    return d->currentBlockId();
}

bool CSelectionBlocks::isJoined(const CControlData *item) const
{
    return item && item->joinedId() != 0 && d->block(item->joinedId());
}

} // namespace P7742::GUI::Views::RemoteView
