// oca-test-device: starts the OCA stack, prints "port <n>" with its listen port and runs
// until standard input ends or SIGTERM/SIGINT arrives, then shuts down in reverse.
//   --verbose      log at the info level
//   --buffer-size N  parameter buffer size in bytes (default 6144)
//   --heartbeat N  heartbeat time of the controller side (seconds)
//   --populate     adds one object of every device-side class (OcaTestPopulation)
//   --matrix       adds a block with a 2 x 2 matrix of gains and its member proxy: block 4220,
//                  gains 4221 to 4224 (row by row), proxy 4225, matrix 4226 (OcaTestMatrix)
//   --help         lists the options and the populated objects with their object numbers
//   --amp ...      a rig of simulated amplifiers (AmpLauncher.h)

#include "AmpLauncher.h"
#include "IOcfLog.h"
#include "OcaTestMatrix.h"
#include "OcaTestPopulation.h"
#include "Ocp1TestStack.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <poll.h>
#include <unistd.h>

namespace {
volatile std::sig_atomic_t g_stop = 0;

void onSignal(int)
{
    g_stop = 1;
}

// Log lines to standard error.
class StderrSink : public IOcfLog::IOcfLogger
{
public:
    void LogInternal(std::uint8_t, const std::string &line) override
    {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
};

void printHelp()
{
    std::printf("oca-test-device [--verbose] [--heartbeat N] [--populate] [--matrix] [--help]\n"
                "  --verbose      log at the info level\n"
                "  --heartbeat N  heartbeat time of the controller side (seconds)\n"
                "  --matrix       adds block 4220 with gains 4221 to 4224, member proxy 4225\n"
                "                 and the 2 x 2 matrix 4226\n"
                "  --populate     adds these objects to the root block (ONo, class, role):\n");
    for (OcaTestPopulation::Row const &row : OcaTestPopulation::Rows()) {
        std::printf("    %5u  %-28s %s\n", static_cast<unsigned int>(row.objectNumber),
                    row.deviceClass, row.role);
    }
}

// Waits for EOF on standard input or a stop signal.
void waitForEnd()
{
    char buffer[256];
    while (g_stop == 0) {
        pollfd entry { STDIN_FILENO, POLLIN, 0 };
        const int ready = poll(&entry, 1, 200);
        if (ready < 0 && errno != EINTR) {
            return;
        }
        if (ready > 0) {
            const ssize_t count = read(STDIN_FILENO, buffer, sizeof(buffer));
            if (count <= 0) {
                return;
            }
        }
    }
}
} // namespace

int main(int argc, char **argv)
{
    bool verbose = false;
    bool populate = false;
    bool matrix = false;
    Ocp1TestStack::Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--amp") == 0) {
            return AmpLauncher::run(argc, argv);
        }
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--verbose") == 0) {
            verbose = true;
        } else if (std::strcmp(argv[i], "--populate") == 0) {
            populate = true;
        } else if (std::strcmp(argv[i], "--matrix") == 0) {
            matrix = true;
        } else if (std::strcmp(argv[i], "--help") == 0) {
            printHelp();
            return 0;
        } else if (std::strcmp(argv[i], "--heartbeat") == 0 && i + 1 < argc) {
            options.heartbeatTime = static_cast<std::uint16_t>(std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--buffer-size") == 0 && i + 1 < argc) {
            options.bufferSize = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        }
    }
    struct sigaction action
    {
    };
    action.sa_handler = onSignal;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);

    StderrSink sink;
    int status = 0;
    {
        Ocp1TestStack stack(sink, options, verbose);
        OcaTestPopulation population;
        OcaTestMatrix matrixBlock;
        if (!stack.started() || stack.listenPort() == 0) {
            std::fprintf(stderr, "oca-test-device: the OCA stack did not start\n");
            status = 1;
        } else if (populate && !population.Populate()) {
            std::fprintf(stderr, "oca-test-device: the test objects could not be added\n");
            status = 1;
        } else if (matrix && !matrixBlock.Build()) {
            std::fprintf(stderr, "oca-test-device: the matrix could not be added\n");
            status = 1;
        } else {
            std::printf("port %u\n", static_cast<unsigned int>(stack.listenPort()));
            std::fflush(stdout);
            waitForEnd();
            if (!stack.stopLoop(1000)) {
                std::fprintf(stderr, "oca-test-device: the OCA loop did not end in time\n");
            }
        }
    }
    return status;
}
