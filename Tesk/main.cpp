#include "CStartup.h"

int main(int argc, char **argv)
{
    P7742::CStartup::useApplicationMainWindow();
    return P7742::CStartup::run(argc, argv);
}
