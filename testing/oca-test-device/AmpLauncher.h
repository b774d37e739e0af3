#pragma once

// oca-test-device --amp: a rig of simulated OCA amplifiers, one per child process.
//   --amp <model>[:<guid>] --remid <id> --count <n> [--seed <s>] [--serial-base <n>]
//         [--no-dnssd] [--db <path>]
//         [--buffer-size <bytes>]   (parameter buffer, default 6144)
//         [--bind <IPv4 address>]   (listen on this address only, e.g. 127.0.0.x)
//         [--fw-version "V<a.b.c> <build>"]
//                                   (the firmware version every amplifier reports and
//                                    announces; without it amplifier n reports "V1.4.2 230n")
//         [--announce-as <host>]    (with --bind, --no-dnssd and one amplifier: announced by
//                                    two avahi-publish children as <host>.local at the bound
//                                    address; "fault 1 vanish" stops them, "clear 1" restarts)
//         [--lxcmd [--reboot-ms <ms>] [--http-port <n>] [--tftp-port <n>]]
//                                   (with --announce-as: the amplifier's command page on port
//                                    80 of the bound address and its side of a network firmware
//                                    update, AmpUpdateFlow.h)
//         [--all-interfaces]        (listen on all interfaces: only inside a private network
//                                    namespace; without it only when the namespace's links
//                                    are lo, tesk0 and tesk1 alone)
//   --list-objects  prints the model's objects (ONo, class, name, channel, record, OCA class
//                   ID) and exits
// The launcher first prints "listen <where> (<why>)"; each child prints
// "amp <index> <remote id> <port>" when up, the launcher "ready" when all
// are; line commands on standard input go to the children through pipes. EOF on standard
// input or SIGTERM ends them.
namespace AmpLauncher {

int run(int argc, char **argv);

} // namespace AmpLauncher
