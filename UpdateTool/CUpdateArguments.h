#pragma once

#include "CQuorvelStyle.h"
#include "dataTypes/CRemId.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quorvel::TovanUpdate {

// What the tool's command line asks for: the remote ids to update, the firmware folders and
// the colour mode. An empty folder means "keep the engine's own".
struct CUpdateArguments
{
    QList<CoreLib::DataTypes::CRemId> remIds;
    QString fwPackageDir;
    QString tftpServerWorkingDir;
    Gui::CQuorvelStyle::ColorMode colorMode = Gui::CQuorvelStyle::CM_Night;

    // Reads the positional arguments (entry 0 is the program): the remote ids joined by "_",
    // the firmware folder and "-colorMode:day|night". A firmware folder that does not exist
    // is reported as a Qt warning.
    static CUpdateArguments parse(const QStringList &arguments);
};

} // namespace quorvel::TovanUpdate
