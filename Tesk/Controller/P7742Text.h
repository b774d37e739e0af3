#pragma once

// P7742Text: the application's shared translated texts (one translation context), as static
// functions. The object itself holds nothing.

#include "DataModel/snapshot.h"
#include "DataModel/view.h"
#include "dataTypes/UnitTypes.h"
#include "types/RemoteControlTypes.h"

#include <QObject>
#include <QString>

namespace P7742 {

class P7742Text : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // 1 "Home", 2 "Devices", 3 "Groups", 4 "Service", 12 "Snapshots & System settings",
    // 13 "Tarvex", 14 "System check & Array verification", 999 "Developer"; else empty.
    static QString viewName(int viewType);
    static QString snapshotTypeName(int snapshotType);
    static QString lengthMeasuringUnit(quorvel::CoreLib::DataTypes::UnitLength unit);
    static QString delayMeasuringUnit(quorvel::CoreLib::DataTypes::UnitDelay unit);
    // One placeholder %1 for the list of changed amplifiers.
    static QString inputModeChangedNotification();
    // A selected amplifier, or at least one of several, found on the network but not connected.
    static QString deviceConnectionProblem();
    static QString devicesConnectionProblem();
    // Empty for types without a name.
    static QString remoteItemName(quorvel::Gui::RemoteControlType type);
    // Per channel pair; four channels join both pairs' texts with " / ". Empty for one
    // channel or an unknown mode.
    static QString outputMode(int mode, int channelCount);

    static QString tarvex();
    static QString arrayVerification();
    static QString systemCheck();
    static QString configuration();
    static QString tuning();
    static QString show();
    // The name of an operation mode (AOM_...): Show + locked is named Show; empty for a value
    // that is no mode.
    static QString operationModeName(int mode);
    static QString online();

    static QString tvTargetProfileMismatchTooltip();
    static QString tvClearRequest();
    static QString tvTargetProfileMismatchWarning();

    static QString fileFilterTeskP();
    static QString fileNameService();
    static QString fileFilterVaro();
    // Spelled as the callers know it.
    static QString filleFilterProjectOpen();
    static QString fileFilterEQ();
    static QString fileFilterTemplates();
    static QString fileFilterPLX2();
};

} // namespace P7742
