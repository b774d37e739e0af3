#pragma once

#include "CCommonInfo.h"
#include "CConfigParamOstra.h"

namespace quorvel::Carnit {

// One service of a box found by a scan: its description and settings.
class COstraDetectedIf
{
public:
    CCommonInfo commonInfo() const { return m_commonInfo; }
    void setCommonInfo(const CCommonInfo &info) { m_commonInfo = info; }
    CConfigParamOstra configParamOstra() const { return m_configParam; }
    void setConfigParamOstra(const CConfigParamOstra &param) { m_configParam = param; }

private:
    CCommonInfo m_commonInfo;
    CConfigParamOstra m_configParam;
};

} // namespace quorvel::Carnit
