#pragma once

namespace quorvel::Gui {

enum RemoteControlType : int {};

} // namespace quorvel::Gui
