#pragma once

// CFwVersion: an amplifier firmware version (major, minor, bug fix) read from its text
// ("V1.07.00") and ordered number by number.

#include <QString>

namespace P7742::Controller {

class CFwVersion
{
public:
    // Reads "V<major>.<minor>.<bugfix>": the text behind the first upper-case "V", or the
    // whole text when it starts with a digit. Anything that is not three dot-separated
    // parts gives 0.0.0; a part that is no number gives 0 in its place.
    explicit CFwVersion(const QString &text);
    CFwVersion(unsigned int major, unsigned int minor, unsigned int bugFix);

    unsigned int majorVersion() const { return m_major; }
    unsigned int minorVersion() const { return m_minor; }
    unsigned int bugFixVersion() const { return m_bugFix; }

    bool operator==(const CFwVersion &other) const;
    bool operator>(const CFwVersion &other) const;
    bool operator<(const CFwVersion &other) const;
    bool operator>=(const CFwVersion &other) const;
    bool operator<=(const CFwVersion &other) const;

private:
    // -1, 0 or 1: the first number that differs decides.
    int compare(const CFwVersion &other) const;

    unsigned int m_major = 0;
    unsigned int m_minor = 0;
    unsigned int m_bugFix = 0;
};

} // namespace P7742::Controller
