// Firmware upload through the firmware-manager proxy against oca-test-device --populate on
// loopback: packets of the device layer's size (6,076 bytes) with Begin/End, one request
// outstanding (as the update runs) and eight. Beside it, raw loopback TCP moving the same
// bytes the same way (a frame out, a short answer back) as the transport's ceiling. The test
// device has no firmware manager: it answers every packet with its status for an unknown
// object after reading the whole frame, which is the work that counts here.

#include "AstrelBenchDevice.h"
#include "AstrelBenchRunner.h"
#include "OcaFirmwareManagerProxy.h"
#include "Ocp1ConnectParameters.h"
#include "Ocp1TestStack.h"
#include "Ocp1Writer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

namespace {
using namespace AstrelBench;

constexpr std::size_t PacketSize = 6076;
constexpr int Packets = 3000;
// An OCP.1 command frame carries about 30 bytes around the parameters; its answer about 20.
constexpr std::size_t FrameOverhead = 30;
constexpr std::size_t AnswerSize = 20;

void report(char const *name, int inFlight, int done, double seconds, bool failed)
{
    double const megabytes = double(done) * PacketSize / 1e6;
    std::printf("  %-10s %d outstanding: %8.0f packets/s, %7.1f MB/s%s\n", name, inFlight,
                done / seconds, megabytes / seconds, failed ? " (failures)" : "");
}

void proxyUpload(std::uint16_t session, int inFlight)
{
    HandleQueue queue;
    std::vector<unsigned char> bytes(PacketSize, 0x5A);
    OcaBlob const packet(static_cast<unsigned short>(bytes.size()), bytes.data());
    int begun = 0;
    int ended = 0;
    bool failed = false;
    OcaStatus seen = OCASTATUS_OK;
    auto begin = [&] {
        std::uint32_t handle = 0;
        if (OcaFirmwareManagerProxy::BeginAddImageData(session, static_cast<std::uint32_t>(begun),
                                                       packet, handle, queue, nullptr)) {
            ++begun;
        } else {
            failed = true;
        }
    };
    auto const start = Clock::now();
    for (int i = 0; i < inFlight; ++i) {
        begin();
    }
    while (ended < begun) {
        std::uint32_t const handle = queue.Next();
        if (handle == 0) {
            failed = true;
            break;
        }
        seen = OcaFirmwareManagerProxy::EndAddImageData(session, handle);
        ++ended;
        if (begun < Packets && !failed) {
            begin();
        }
    }
    double const seconds = std::chrono::duration<double>(Clock::now() - start).count();
    report("proxy", inFlight, ended, seconds, failed);
    std::printf("  %-10s (device status %u)\n", "", static_cast<unsigned int>(seen));
}

bool readAll(int fd, unsigned char *data, std::size_t size)
{
    while (size > 0) {
        ssize_t const got = recv(fd, data, size, 0);
        if (got <= 0) {
            return false;
        }
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool writeAll(int fd, unsigned char const *data, std::size_t size)
{
    while (size > 0) {
        ssize_t const sent = send(fd, data, size, MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

// What the proxy adds per packet: the blob copied into the argument tuple and marshalled into a
// parameter buffer.
void proxyWork()
{
    std::vector<unsigned char> bytes(PacketSize, 0x5A);
    OcaBlob const packet(static_cast<unsigned short>(bytes.size()), bytes.data());
    OcaMessageParameters buffer(6144);
    Ocp1Writer writer;
    constexpr int Count = 100000;
    int good = 0;
    auto const start = Clock::now();
    for (int i = 0; i < Count; ++i) {
        good += buffer.WriteParameters(std::make_tuple(std::uint32_t(i), packet), writer) ? 1 : 0;
    }
    double const seconds = std::chrono::duration<double>(Clock::now() - start).count();
    report("marshal", 0, good, seconds, good != Count);
}

// The same frames and answers over a plain loopback connection.
void rawUpload(int inFlight)
{
    int const listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
        listen(listener, 1) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
        std::printf("  raw loopback could not listen\n");
        if (listener >= 0) {
            close(listener);
        }
        return;
    }
    std::thread peer([listener] {
        int const fd = accept(listener, nullptr, nullptr);
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
        std::vector<unsigned char> frame(PacketSize + FrameOverhead);
        std::vector<unsigned char> answer(AnswerSize, 0);
        for (int i = 0; i < Packets; ++i) {
            if (!readAll(fd, frame.data(), frame.size()) ||
                !writeAll(fd, answer.data(), answer.size())) {
                break;
            }
        }
        close(fd);
    });
    int const fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
    bool failed = connect(fd, reinterpret_cast<sockaddr *>(&address), length) != 0;
    std::vector<unsigned char> frame(PacketSize + FrameOverhead, 0x5A);
    std::vector<unsigned char> answer(AnswerSize);
    int sent = 0;
    int done = 0;
    auto const start = Clock::now();
    while (!failed && done < Packets) {
        while (sent < Packets && sent - done < inFlight) {
            failed = failed || !writeAll(fd, frame.data(), frame.size());
            ++sent;
        }
        failed = failed || !readAll(fd, answer.data(), answer.size());
        ++done;
    }
    double const seconds = std::chrono::duration<double>(Clock::now() - start).count();
    close(fd);
    peer.join();
    close(listener);
    report("raw TCP", inFlight, done, seconds, failed);
}

void uploadReport()
{
    Child device;
    if (!device.start({ programFolder() + "/oca-test-device", "--populate" })) {
        std::printf("  oca-test-device could not be started\n");
        return;
    }
    std::string const line = device.line("port ", 10000);
    if (line.empty()) {
        std::printf("  oca-test-device announced no port\n");
        device.stop();
        return;
    }
    auto const port = static_cast<std::uint16_t>(std::atoi(line.c_str() + 5));
    {
        QuietSink sink;
        Ocp1TestStack stack(sink, Ocp1TestStack::Options());
        Ocp1ConnectParameters const parameters(OcaString("127.0.0.1"), port,
                                               SocketNetworkProtocolIPv4, nullptr, OcaString(""),
                                               false, OcaString(""));
        std::uint16_t const session = stack.controller().Connect(9000, parameters);
        proxyWork();
        for (int inFlight : { 1, 8 }) {
            proxyUpload(session, inFlight);
            rawUpload(inFlight);
        }
        stack.controller().Disconnect(session);
    }
    device.stop();
}

int const registered[] = {
    AstrelBenchRunner::addReport("Firmware upload through the proxy against oca-test-device",
                                 uploadReport),
};
} // namespace
