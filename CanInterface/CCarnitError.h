#pragma once

#include "carnit_global.h"

#include <QObject>
#include <QString>

namespace quorvel::Carnit {

// Result codes of the plug-in module and their texts (translation context of this class).
class CARNIT_EXPORT CCarnitError : public QObject
{
    Q_OBJECT
public:
    enum EErrorCode : int {
        OK = 0,
        InterfaceNameExists = -1,
        PluginNotLoaded = -2,
        PluginAlreadyLoaded = -3,
        FileNotFound = -4,
        IdentificationFailed = -5,
        LoadError = -6,
        NoCanInterfacePlugin = -7,
        PluginIdConflict = -8,
        UnknownEnumFilter = -9,
        PluginNameNotFound = -10,
        CreateInterfaceFailed = -11
    };

    // Translates the texts; until then every text is empty.
    static void retranslateErrorStrings();
    // Codes 0..-11 their text, any other code "unknown error".
    static QString errorString(EErrorCode code);

    static const char *const m_errorStrings[12];
    static QString m_errorStringsTr[12];
    static const char *const m_unknownErrString;
    static QString m_unknownErrStringTr;
};

} // namespace quorvel::Carnit
