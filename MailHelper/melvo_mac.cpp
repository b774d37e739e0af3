// The mail helper: xdg-email started from an argument vector, waited for with a bound.
#include "melvo_mac.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <time.h>

extern char **environ;

namespace {

constexpr auto kWaitBound = std::chrono::seconds(10);
constexpr long kPollNs = 20 * 1000 * 1000;

int waitBounded(pid_t pid)
{
    const auto deadline = std::chrono::steady_clock::now() + kWaitBound;
    for (;;) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
        if (r < 0 && errno != EINTR)
            return 1;
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        const timespec step = {0, kPollNs};
        nanosleep(&step, nullptr);
    }
    // Still running: the mail program holds the tool while the message is open. Counts as
    // opened; a thread of its own reaps it when it ends, so no zombie stays behind.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return 0;
}

} // namespace

int melvo_mac::openingSendWindow(const char *subject, const char *receiver, const char *content,
                                 const char *attachmentFile)
{
    if (!subject || !receiver || !content || !attachmentFile)
        return 1;
    // The recipient is the one argument not behind an option of its own: one that starts
    // with a dash would be read as an option.
    if (receiver[0] == '-')
        return 1;
    const char *argv[] = {"xdg-email", "--subject", subject,        "--body",
                          content,     "--attach",  attachmentFile, receiver,
                          nullptr};
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return 1;
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, "xdg-email", &actions, nullptr,
                                     const_cast<char *const *>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return 1;
    return waitBounded(pid);
}

extern "C" int melvo_macApi(const char *subject, const char *receiver, const char *content,
                            const char *attachmentFile)
{
    melvo_mac helper;
    return helper.openingSendWindow(subject, receiver, content, attachmentFile);
}
