#pragma once

// LinuxPrivateFolder: folders that hold what the application downloads, runs or listens on,
// and the writing of files into them. Such a folder is a real directory (no symbolic link)
// owned by the user that nobody else can write to; one the application makes is mode 0700.
// An existing folder of the user that others can only read or enter is set to 0700; one
// that others can write to, or that another user owns, is refused: what they may have put
// there is never used.

#include "strund_global.h"

#include <QByteArray>
#include <QString>

namespace quorvel {
namespace CoreLib {
namespace FileSystem {

class STRUND_EXPORT LinuxPrivateFolder
{
public:
    enum class State {
        Private,
        Missing,      // it cannot be made or opened (errno of the failed call)
        NotAFolder,   // a symbolic link or a file is in its place
        ForeignOwner, // another user owns it
        OpenToOthers  // the group or others can write to it
    };
    enum class Write {
        Written,
        LinkInPlace, // a symbolic link is where the file goes: left as it is, nothing written
        NotOpened,   // the folder or a new file in it cannot be opened, or the name is no
                     // plain file name (errno of the failed call)
        NotWritten   // writing or the rename failed; nothing is left behind (errno)
    };

    // The application's folder in the user's cache: the generic cache folder + "/quorvel/" +
    // the application name.
    static QString basePath();
    // Creates path (mode 0700, missing parents with default modes) when missing, then checks
    // it as above.
    static State ensure(const QString &path);
    // Why the folder is refused, for a message ("others can write to it"); empty for Private.
    static QString reason(State state);
    // A new folder with a unique name (mkdtemp, mode 0700) in the private folder parent;
    // empty on failure.
    static QString makeUnique(const QString &parent, const QString &prefix);
    // Writes data as the file name (no "/") in folder: into a new file of mode 0600 beside it,
    // then renamed over the name, so that neither a link nor a second name of another file in
    // the name's place is written through. A link there is refused.
    static Write writeFile(const QString &folder, const QString &name, const QByteArray &data);
};

} // namespace FileSystem
} // namespace CoreLib
} // namespace quorvel
