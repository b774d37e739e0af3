#include "RemoteControlTypes.h"
