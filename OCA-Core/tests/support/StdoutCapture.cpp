#include "StdoutCapture.h"

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

StdoutCapture::StdoutCapture()
{
    std::fflush(stdout);
    char name[] = "/tmp/stdout-capture-XXXXXX";
    m_file = mkstemp(name);
    if (m_file >= 0) {
        unlink(name);
        m_savedStdout = dup(STDOUT_FILENO);
        dup2(m_file, STDOUT_FILENO);
    }
}

StdoutCapture::~StdoutCapture()
{
    finish();
}

std::string StdoutCapture::finish()
{
    std::string text;
    if (m_file < 0) {
        return text;
    }
    std::fflush(stdout);
    dup2(m_savedStdout, STDOUT_FILENO);
    close(m_savedStdout);
    lseek(m_file, 0, SEEK_SET);
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(m_file, buffer, sizeof(buffer))) > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(m_file);
    m_file = -1;
    return text;
}
