#pragma once

// Types of the OCP.1 host interface that the connect parameters need before the sockets exist.

// Address family of a socket.
enum SocketNetworkProtocolType { SocketNetworkProtocolIPv4 = 0, SocketNetworkProtocolIPv6 = 1 };

class IOcp1ServiceBrowser;
