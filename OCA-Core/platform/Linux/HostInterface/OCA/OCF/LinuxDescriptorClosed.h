#pragma once

// Tells the selectable sets that a socket descriptor was closed: whatever the select of any
// thread registered for that number belonged to the closed socket.
void LinuxDescriptorClosed(int descriptor);
