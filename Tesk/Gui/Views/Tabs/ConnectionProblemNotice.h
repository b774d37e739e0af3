#pragma once
// The notice of selected amplifiers that were found on the network but are not connected:
// the explanation, the "ID / IP Address" heading and one line per such amplifier.

#include <QList>
#include <QString>

namespace P7742::Controller {
class AController;
}

namespace P7742::GUI::Views::Tabs {

struct ConnectionProblemNotice
{
    QString text;          // explanation and heading, then the lines; empty without a device manager
    bool problems = false; // whether the device manager found such an amplifier
};

// The explanation is singular for fewer than two selected amplifiers (selectedCount), plural
// otherwise; heading is the caller's translated "\nID\tIP Address". A line gives the
// amplifier's remote id and a tab when its record can be read, then its address (cut at ":").
ConnectionProblemNotice connectionProblemNotice(Controller::AController *controller, QList<quint16> deviceIds,
                                                int selectedCount, const QString &heading);

} // namespace P7742::GUI::Views::Tabs
