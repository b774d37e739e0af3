#include "BenchRunner.h"
#include "WidgetBench.h"

#include <QApplication>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int result = BenchRunner::runAll();
    runWidgetIdleBench();
    return result;
}
