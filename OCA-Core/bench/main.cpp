#include "AstrelBenchRunner.h"

// astrel-bench [name]: everything, or only the reports whose name holds the given text.
int main(int argc, char **argv)
{
    return AstrelBenchRunner::runAll(argc > 1 ? argv[1] : nullptr);
}
