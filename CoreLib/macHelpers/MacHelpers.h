#pragma once

// Platform helpers of the application: system version, single-instance activation, the
// busy-activity token, a privileged launch, property lists, the executable's volume,
// installed application entries, the screen scale and the system log.
// The Linux layer implements them over /proc, local sockets, pkexec and XDG folders.

#include "strund_global.h"

#include <QString>

#include <functional>

namespace quorvel::CoreLib {

// The macOS version numbers; 0, 0, 0 on Linux.
STRUND_EXPORT void macOSVersion(int &major, int &minor, int &bugFix);

} // namespace quorvel::CoreLib

// Single instance per user and application: when another instance listens, asks it to
// activate itself, writes "Activated other app =1" to the system log and returns true.
// Otherwise (a stale socket of a dead instance is removed first) starts listening for such
// requests and returns false. Needs a QCoreApplication; call it (or
// handFileToRunningInstance) once, at start-up. The socket lies in XDG_RUNTIME_DIR, else in
// a folder of the temporary folder private to the user; when another user holds that
// folder, every start runs on its own (logged).
STRUND_EXPORT bool checkIfApplicationIsAlreadyRunningThenActivate();
// Called in the application's thread for every activation request another instance sends.
STRUND_EXPORT void setActivationRequestHandler(std::function<void()> handler);

// What became of a file handed to a running instance.
enum class FileHandOver : int {
    NoRunningInstance, // nobody listens: this process listens now, as after a false of
                       // checkIfApplicationIsAlreadyRunningThenActivate
    Taken,             // the running instance took the file; it opens it and shows itself
    Refused,           // it refused the path: no existing file, or longer than 4096 bytes
    NoAnswer           // it did not answer within 5 s
};
// Single instance with a file: when another instance listens, hands it the absolute path of
// the file (at most 4096 bytes in the file system's encoding), one file per request, and
// waits, bounded, for its answer; "Activated other app =1" goes to the system log when it
// took the file. Otherwise as checkIfApplicationIsAlreadyRunningThenActivate.
STRUND_EXPORT FileHandOver handFileToRunningInstance(const QString &absolutePath);
// Called in the application's thread, from the event loop, for every file another instance
// hands over (an absolute path of an existing file). Without a handler files are refused.
// A request that is malformed, too long, names no such file or is not complete within 4 s
// is dropped with a warning; requests are read as their bytes come, never waited for.
STRUND_EXPORT void setFileRequestHandler(std::function<void(const QString &path)> handler);

// True when the file system holding the executable tells names apart by letter case;
// false when it does not or when it cannot be found out.
STRUND_EXPORT bool checkVolumeCaseSensitiveForAppExecutableURL();

// The path of "<identifier>.desktop" in the XDG application folders, UTF-8; null when there
// is none or the identifier is not a plain name. The text stays valid until the next call
// with the same identifier.
STRUND_EXPORT const char *absolutePathForAppBundleWithIdentifier(const char *identifier);

// Reads the XML property list at path and copies the string at keyPath (keys joined by
// "."). 0: copied; -1: no such file; -2: no such value, not a string, or not a readable XML
// list; -3: cut to at most bufferSize - 1 bytes (never inside a UTF-8 sequence) and
// terminated, or bufferSize below 1 and nothing written.
STRUND_EXPORT int getValueForKeyInPropertyList(const char *path, const char *keyPath, char *buffer,
                                               int bufferSize);

// Runs program with administrator rights through pkexec. program is an absolute path or a
// name in the application's folder (never looked up in PATH) and must be an executable
// file; arguments is null-terminated (may be null) and reaches the program unchanged, no
// shell. With wait: true only when the program exited with code 0. Without: true once it
// was started.
STRUND_EXPORT bool executeWithAuthorization(const char *program, char *const *arguments, bool wait);
// For tests only: the elevation program used instead of /usr/bin/pkexec (null: default).
STRUND_EXPORT void setElevationProgramForTesting(const char *path);

// The busy-activity token: Linux has no App Nap, so only the flag is kept.
STRUND_EXPORT void disableAppNap(const char *reason);
STRUND_EXPORT void enableAppNap();

// The primary screen's device pixel ratio when a GUI application runs; 1.0 otherwise.
STRUND_EXPORT double macBackingScaleFactor();

// Writes text to the system log.
STRUND_EXPORT void macLog(const char *text);
