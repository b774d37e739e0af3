// Writes an empty template database (the layout of a new file) to the path given.
#include "DataModel/templatesFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        QTextStream(stderr) << "usage: " << args.value(0) << " <file.tkt>\n";
        return 2;
    }
    QFile::remove(args.at(1));
    P7742::DataModel::Templates::CImportExportTemplatesFile file(args.at(1));
    return file.open(true) == P7742::DataModel::Templates::CTemplatesFile::OR_Created ? 0 : 1;
}
