#pragma once

// CUpdateSignature: checks a downloaded update file against its detached signature (SHA-256,
// DER-encoded, as "openssl dgst -sha256 -sign" writes it) with the public key the build ships
// or the settings name. The key is read on use and never written or logged.

#include <QByteArray>
#include <QString>

namespace P7742::Controller::WebUpdate {

class CUpdateSignature
{
public:
    // The settings group and key of the PEM public key.
    static const QString settingsGroup;
    static const QString publicKeyKey;

    // The key in the settings, else the one built in; empty when there is none.
    static QByteArray publicKey();
    // True only when signatureFile holds a valid signature of file by the PEM public key;
    // an empty or unreadable key verifies nothing. The file is read in blocks.
    static bool verify(const QString &file, const QString &signatureFile, const QByteArray &pemPublicKey);
};

} // namespace P7742::Controller::WebUpdate
