// Feeds arbitrary bytes to the zip reader as an archive: both listings, the size query,
// extraction of everything into a scratch folder and of one entry by name. The input's
// size chooses the options and whether a password is set.
#include "FuzzScratch.h"
#include "zip/CQZip.h"

#include <QCoreApplication>

using quorvel::CoreLib::Zip::CQZip;

namespace {
void quietMessages(QtMsgType, const QMessageLogContext &, const QString &) {}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool quiet = (qInstallMessageHandler(quietMessages), true);
    Q_UNUSED(quiet)
    const FuzzScratch &scratch = FuzzScratch::instance();
    const QString archive = scratch.write(QStringLiteral("input.zip"), data, size);
    const QString out = scratch.freshFolder(QStringLiteral("out"));

    CQZip zip(nullptr, archive, out, (size & 1) ? QStringLiteral("geheim") : QString());
    zip.get_fileList(CQZip::ListText);
    zip.get_fileList(CQZip::ListHtml);
    zip.get_zipFileUncompressedSize();
    static const int options[] = { 0x6, 0x7, 0x2, 0x3 };
    zip.setUnzipOptions(options[(size >> 1) % 4]);
    zip.unzip(QString());
    zip.unzip(QStringLiteral("a/B.txt"));
    return 0;
}
