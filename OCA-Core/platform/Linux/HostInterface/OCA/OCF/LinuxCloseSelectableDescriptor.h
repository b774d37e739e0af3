#pragma once

// Closes a socket descriptor for the selectable sets: never while a select of any thread
// changes its registrations, after which whatever a select registered for that number is
// known to belong to the closed socket. The result and errno of close().
int LinuxCloseSelectableDescriptor(int descriptor);
