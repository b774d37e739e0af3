#pragma once

// The words by which the dialogs' texts name the user's computer and its system, kept as the
// texts give them (they are not translated).

namespace P7742::GUI::Dialogs::PlatformWords {

// The computer, as in "Set the clock of the amplifier to the clock of the Mac"; also the
// model name of the system report's file when the machine's cannot be read.
inline constexpr const char kComputer[] = "Mac";

} // namespace P7742::GUI::Dialogs::PlatformWords
