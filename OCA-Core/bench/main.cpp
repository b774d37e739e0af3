// astrel-bench [name ...]: everything, or only the cases whose name holds one of the texts.
#include "AstrelBenchRunner.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return AstrelBenchRunner::runAll(app.arguments().mid(1));
}
