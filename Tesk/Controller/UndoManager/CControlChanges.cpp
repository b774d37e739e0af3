// The two states of one changed item.
#include "Controller/UndoManager/CControlChanges.h"

namespace P7742::Controller::UndoManager {

using DataModel::CPictureRecord;
using DataModel::CRemoteControlRecord;

CControlChanges::CControlChanges()
{
    for (auto &record : m_records)
        record = std::make_unique<CRemoteControlRecord>();
}

CControlChanges::~CControlChanges() = default;

void CControlChanges::setRecord(UndoType type, const CRemoteControlRecord &record)
{
    m_records[type] = std::make_unique<CRemoteControlRecord>(record);
}

CPictureRecord *CControlChanges::picture(UndoType type, PictureMode mode) const
{
    return m_pictures[type][mode].get();
}

void CControlChanges::setPicture(UndoType type, PictureMode mode, std::unique_ptr<CPictureRecord> picture)
{
    m_pictures[type][mode] = std::move(picture);
}

std::unique_ptr<CPictureRecord> CControlChanges::takePicture(UndoType type, PictureMode mode)
{
    return std::move(m_pictures[type][mode]);
}

} // namespace P7742::Controller::UndoManager
