// Asks the core library's platform helpers from inside a GUI application.
// Usage: tesk-gui-probe scale   prints the backing scale factor.
#include "macHelpers/MacHelpers.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "scale") == 0) {
        std::printf("%g\n", macBackingScaleFactor());
        std::fflush(stdout);
        return 0;
    }
    std::fprintf(stderr, "usage: %s scale\n", argv[0]);
    return 2;
}
