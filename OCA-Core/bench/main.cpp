#include "AstrelBenchRunner.h"

int main()
{
    return AstrelBenchRunner::runAll();
}
