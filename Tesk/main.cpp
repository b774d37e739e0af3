#include "CStartup.h"

int main(int argc, char **argv)
{
    return P7742::CStartup::run(argc, argv);
}
