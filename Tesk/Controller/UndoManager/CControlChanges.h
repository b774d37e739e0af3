#pragma once

// One item of a change command: the record after the change (applied by redo) and before
// it (applied by undo), the pictures of both states where they differ, per colour mode.

#include "DataModel/picture.h"
#include "DataModel/remoteControl.h"
#include "Graphics/Items/graphicsPicture.h"

#include <array>
#include <memory>

namespace P7742::Controller::UndoManager {

enum UndoType : int { UT_Redo = 0, UT_Undo = 1 };

class CControlChanges
{
public:
    using PictureMode = quorvel::Gui::Graphics::Items::CGraphicsPicture::PictureMode;

    CControlChanges();
    ~CControlChanges();
    CControlChanges(const CControlChanges &) = delete;
    CControlChanges &operator=(const CControlChanges &) = delete;

    const DataModel::CRemoteControlRecord &record(UndoType type) const { return *m_records[type]; }
    void setRecord(UndoType type, const DataModel::CRemoteControlRecord &record);
    // Null when the state holds no picture in that mode.
    DataModel::CPictureRecord *picture(UndoType type, PictureMode mode) const;
    // Takes the picture (may be null); the one it replaces is deleted.
    void setPicture(UndoType type, PictureMode mode, std::unique_ptr<DataModel::CPictureRecord> picture);
    std::unique_ptr<DataModel::CPictureRecord> takePicture(UndoType type, PictureMode mode);
    // Set when the two states show different pictures in the mode.
    bool isPictureToReplace(PictureMode mode) const { return m_replace[mode]; }
    void setReplacePicture(PictureMode mode, bool replace) { m_replace[mode] = replace; }

private:
    std::array<std::unique_ptr<DataModel::CRemoteControlRecord>, 2> m_records;
    std::array<std::array<std::unique_ptr<DataModel::CPictureRecord>, 2>, 2> m_pictures;
    std::array<bool, 2> m_replace {{false, false}};
};

} // namespace P7742::Controller::UndoManager
