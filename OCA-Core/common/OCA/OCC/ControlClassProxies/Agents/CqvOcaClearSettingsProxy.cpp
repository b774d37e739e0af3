#include "CqvOcaClearSettingsProxy.h"

CQV_OCA_PROXY_NO_OWN_PROPERTY(CqvOcaClearSettingsProxy)
