#include "CSpeakerClass.h"

namespace quorvel::CoreLib::DataTypes {

CSpeakerClass::CSpeakerClass() = default;
CSpeakerClass::CSpeakerClass(const CSpeakerClass &other) = default;
CSpeakerClass &CSpeakerClass::operator=(const CSpeakerClass &other) = default;
CSpeakerClass::~CSpeakerClass() = default;

bool CSpeakerClass::operator==(const CSpeakerClass &other) const
{
    return m_classNumber == other.m_classNumber && m_wayNames == other.m_wayNames &&
        m_ways == other.m_ways;
}

} // namespace quorvel::CoreLib::DataTypes
