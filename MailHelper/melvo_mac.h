#pragma once

// Opens a new, unsent message in the user's mail program: subject, one recipient, body and one
// attached file, through the desktop's xdg-email tool. Plain C++ and POSIX.

extern "C" {
// Subject, recipient, body and attachment path, UTF-8, none null. 0 when the mail program took
// the message, 1 otherwise. Blocks at most about 10 s: a tool still running then (some mail
// programs keep it until the message closes) counts as success and is reaped later.
__attribute__((visibility("default"))) int melvo_macApi(const char *subject, const char *receiver,
                                                        const char *content,
                                                        const char *attachmentFile);
}

class melvo_mac
{
public:
    melvo_mac() = default;
    // The arguments reach the tool as separate arguments, never through a shell.
    int openingSendWindow(const char *subject, const char *receiver, const char *content,
                          const char *attachmentFile);
};
