#include "BenchRunner.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return BenchRunner::runAll(app.arguments().mid(1));
}
