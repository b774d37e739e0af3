#pragma once
// A scene for decoration items only; it adds nothing to its base and nothing creates one yet.

#include "ARemoteWidgetScene.h"

namespace P7742::GUI::Views::RemoteView {

class CRemoteDecorationScene : public ARemoteWidgetScene
{
    Q_OBJECT
};

} // namespace P7742::GUI::Views::RemoteView
