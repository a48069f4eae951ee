#include "app/program.h"
#include "platform/base/os/memory.h"

int main(int argc, char* argv[])
{
    quendral::returnFreedMemory();
    return quendral::runQuendral(argc, argv);
}
