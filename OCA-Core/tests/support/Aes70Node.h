#pragma once

#include <QStandardPaths>
#include <QString>

// Node.js and the folder that holds the "aes70" npm package (TESK_AES70_NODE_MODULES), or the
// reason a test skips without them.
struct Aes70Node
{
    QString node;
    QString modules;
    QString skipReason;

    static Aes70Node Find()
    {
        Aes70Node found;
        found.node = QStandardPaths::findExecutable("node");
        found.modules = QString::fromLocal8Bit(qgetenv("TESK_AES70_NODE_MODULES"));
        if (found.node.isEmpty()) {
            found.skipReason = "Node.js is not installed";
        } else if (found.modules.isEmpty()) {
            found.skipReason =
                "the aes70 npm package is not installed (TESK_AES70_NODE_MODULES unset)";
        }
        return found;
    }
    // A script of tests/node.
    static QString Script(char const *name)
    {
        return QString::fromLocal8Bit(qgetenv("TESK_SOURCE_DIR")) + "/OCA-Core/tests/node/" +
            name;
    }
};
