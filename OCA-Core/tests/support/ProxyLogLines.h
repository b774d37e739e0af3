#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// True when there are as many lines as expected and each contains its expected text.
inline bool ProxyLinesMatch(std::vector<std::string> const &lines, QStringList const &expected)
{
    if (lines.size() != static_cast<std::size_t>(expected.size())) {
        return false;
    }
    for (int i = 0; i < expected.size(); ++i) {
        if (lines[i].find(expected[i].toStdString()) == std::string::npos) {
            return false;
        }
    }
    return true;
}

// The lines in one text, for a failure message.
inline QString ProxyShowLines(std::vector<std::string> const &lines)
{
    QStringList list;
    for (auto const &line : lines) {
        list << QString::fromStdString(line);
    }
    return list.join(" | ");
}
