#pragma once

// The array verification's text log: while a verification runs, the application's Qt log
// messages are written to its log file by myMessageHandler. The path lives here, set by the
// install call; removal puts back the handler that was active before. Any thread.

#include <QString>
#include <QtGlobal>

namespace P7742::Controller {

// The line written for a message: "FATAL: %1", "CRITICAL: %1", or the message unchanged
// (debug, information, warning).
QString verificationLogLine(QtMsgType type, const QString &message);

// A Qt message handler: opens the log file for appending, writes the message's line and a
// line end, closes the file. A file that does not open drops the message silently; the
// context is not used.
void myMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

// Routes the messages into the file at path. A second installation while one is active only
// takes the newer path. Answers the installation's number (never 0), new with every call.
quint64 installArrayVerificationLog(const QString &path);
// Puts back the handler that was active before the installation; no-op when none is active.
void removeArrayVerificationLog();
// The same, only while installation is the latest one (a later run may share the path).
void removeArrayVerificationLog(quint64 installation);
// The path messages go to; empty while no log is installed.
QString arrayVerificationLogFileName();

} // namespace P7742::Controller
