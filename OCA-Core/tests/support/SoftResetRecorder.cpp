#include "SoftResetRecorder.h"

#include "HostInterfaceDeviceReset.h"

SoftResetRecorder::SoftResetRecorder()
{
    SetSoftResetHook(&SoftResetRecorder::Record, this);
}

SoftResetRecorder::~SoftResetRecorder()
{
    SetSoftResetHook(nullptr, nullptr);
}

void SoftResetRecorder::Record(void *context)
{
    ++static_cast<SoftResetRecorder *>(context)->m_count;
}
