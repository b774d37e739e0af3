// Writes one set of images (each row at ratios 1 and 2, night and "_day") and the resource
// file that lists them; the generators of the GUI library and of the application share it.
#include "ImageWriter.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <cstdio>

namespace quorvel::Gui::ImageGen {

namespace {

QString dayPath(const QString &path)
{
    QString day = path;
    day.insert(day.indexOf(QLatin1String(".png")), QLatin1String("_day"));
    return day;
}

// "<name>@2x.png" beside "<name>.png": the variant Qt picks on screens of device pixel ratio 2.
QString doublePath(const QString &path)
{
    QString doubled = path;
    doubled.insert(doubled.lastIndexOf(QLatin1String(".png")), QLatin1String("@2x"));
    return doubled;
}

// The image drawn at the row's logical size on a canvas of ratio times as many pixels, so lines
// and curves are placed (and, where the drawing asks for it, antialiased) at the device's
// resolution.
bool writeImage(const QDir &out, const QString &path, const ImageRow &row, QRgb color,
                int ratio)
{
    QImage image(row.size * ratio, QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        row.draw(painter, row.size, QColor::fromRgba(color));
    }
    const QString file = out.filePath(path);
    if (!QDir().mkpath(QFileInfo(file).path()) || !image.save(file, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

} // namespace

int writeImageSet(int argc, char **argv, const ImageTableFunction *tables, int tableCount, const char *prefix,
                  const char *qrcName)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QString qrc;
    QTextStream stream(&qrc);
    stream << "<RCC>\n  <qresource prefix=\"" << prefix << "\">\n";
    for (int t = 0; t < tableCount; ++t) {
        const ImageTable images = tables[t]();
        for (int i = 0; i < images.count; ++i) {
            const ImageRow &row = images.rows[i];
            const QString path = QString::fromLatin1(row.path);
            for (const auto &[file, color] :
                 { std::pair { path, row.night }, std::pair { dayPath(path), row.day } }) {
                for (int ratio : { 1, 2 }) {
                    const QString name = ratio == 1 ? file : doublePath(file);
                    if (!writeImage(out, name, row, color, ratio))
                        return 1;
                    stream << "    <file>" << name << "</file>\n";
                }
            }
        }
    }
    stream << "  </qresource>\n</RCC>\n";
    stream.flush();
    QFile file(out.filePath(QString::fromLatin1(qrcName)));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(qrc.toUtf8()) != qrc.toUtf8().size()) {
        std::fprintf(stderr, "cannot write the resource file\n");
        return 1;
    }
    return 0;
}

} // namespace quorvel::Gui::ImageGen
