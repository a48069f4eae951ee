#include "app/program.h"

int main(int argc, char* argv[])
{
    return quendral::runQuendral(argc, argv);
}
