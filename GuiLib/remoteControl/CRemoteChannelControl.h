#pragma once

#include "ARemoteControl.h"

namespace quorvel::Gui {

// A composite control holding a mute and a power button; it re-emits their actions.
class PENVIK_EXPORT CRemoteChannelControl : public ARemoteControl
{
    Q_OBJECT
public:
    CRemoteChannelControl(bool assignUniqueId, QWidget *parent, const QString &functionKey,
                          ActionType actionType);

    static CRemoteChannelControl *createObject(const CRemoteChannelControl *source = nullptr);
    // Copies as the base does and connects the copied buttons' actions again.
    CRemoteChannelControl &operator=(const CRemoteChannelControl &other);

    bool createWidget() override;
    void initWidget() override;

private:
    void connectButtons();
};

} // namespace quorvel::Gui
