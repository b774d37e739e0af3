// A mail helper for the system-information tests: it appends its four arguments and whether
// the attachment exists to the file named by FAKE_MELVO_LOG, and answers FAKE_MELVO_RESULT
// (0 when unset), after FAKE_MELVO_DELAY_MS milliseconds (as a mail program that keeps
// xdg-email). Nothing is sent.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

extern "C" __attribute__((visibility("default"))) int melvo_macApi(const char *subject, const char *receiver,
                                                                    const char *content, const char *attachmentFile)
{
    if (const char *log = std::getenv("FAKE_MELVO_LOG")) {
        if (FILE *out = std::fopen(log, "a")) {
            std::fprintf(out, "%s|%s|%s|%s|%s\n", subject, receiver, content, attachmentFile,
                         access(attachmentFile, R_OK) == 0 ? "present" : "missing");
            std::fclose(out);
        }
    }
    if (const char *delay = std::getenv("FAKE_MELVO_DELAY_MS"))
        usleep(useconds_t(std::atoi(delay)) * 1000);
    const char *result = std::getenv("FAKE_MELVO_RESULT");
    return result ? std::atoi(result) : 0;
}
