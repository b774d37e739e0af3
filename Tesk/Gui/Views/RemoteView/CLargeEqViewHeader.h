#pragma once
// The large EQ view's header: the close button stays usable in every mode, and there is never
// an edit button.

#include "Gui/Views/CViewHeader.h"

namespace P7742::GUI::Views::RemoteView {

class CLargeEqViewHeader : public CViewHeader
{
public:
    using CViewHeader::CViewHeader;

    void onAppOpModeChanged(P7742::ApplicationOperationMode oldMode, P7742::ApplicationOperationMode newMode) override;
    void setEditButtonCreate(bool create) override;
};

} // namespace P7742::GUI::Views::RemoteView
