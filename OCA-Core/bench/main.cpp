#include "AstrelBenchRunner.h"

int main(int argc, char **argv)
{
    QStringList only;
    for (int i = 1; i < argc; ++i) {
        only << QString::fromLocal8Bit(argv[i]);
    }
    return AstrelBenchRunner::runAll(only);
}
