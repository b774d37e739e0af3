// Signature check of downloaded update files with libcrypto.
#include "Controller/WebUpdate/CUpdateSignature.h"

#include "CAppSettings.h"
#include "UpdatePublicKey.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace P7742::Controller::WebUpdate {

const QString CUpdateSignature::settingsGroup = QStringLiteral("UpdateSignature");
const QString CUpdateSignature::publicKeyKey = QStringLiteral("PublicKey");

namespace {

struct BioFree { void operator()(BIO *b) const { BIO_free(b); } };
struct KeyFree { void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); } };
struct MdFree { void operator()(EVP_MD_CTX *c) const { EVP_MD_CTX_free(c); } };

// Larger signatures than this are no signature of ours.
constexpr qint64 kMaxSignatureBytes = 16 * 1024;

} // namespace

QByteArray CUpdateSignature::publicKey()
{
    CAppSettings settings;
    settings.beginGroup(settingsGroup);
    return settings.value(publicKeyKey, QByteArray(kTeskUpdatePublicKey)).toByteArray();
}

bool CUpdateSignature::verify(const QString &file, const QString &signatureFile, const QByteArray &pemPublicKey)
{
    if (pemPublicKey.trimmed().isEmpty())
        return false;
    QFile signature(signatureFile);
    if (!signature.open(QIODevice::ReadOnly) || signature.size() <= 0 || signature.size() > kMaxSignatureBytes)
        return false;
    const QByteArray sig = signature.readAll();
    QFile data(file);
    if (!data.open(QIODevice::ReadOnly))
        return false;

    std::unique_ptr<BIO, BioFree> bio(BIO_new_mem_buf(pemPublicKey.constData(), int(pemPublicKey.size())));
    if (!bio)
        return false;
    std::unique_ptr<EVP_PKEY, KeyFree> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
    std::unique_ptr<EVP_MD_CTX, MdFree> ctx(EVP_MD_CTX_new());
    if (!key || !ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1)
        return false;
    QByteArray block(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = data.read(block.data(), block.size());
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (EVP_DigestVerifyUpdate(ctx.get(), block.constData(), size_t(n)) != 1)
            return false;
    }
    return EVP_DigestVerifyFinal(ctx.get(), reinterpret_cast<const unsigned char *>(sig.constData()),
                                 size_t(sig.size()))
           == 1;
}

} // namespace P7742::Controller::WebUpdate
