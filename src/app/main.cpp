#include "app/program.h"
#include "platform/base/os/event_loop.h"
#include "platform/base/os/memory.h"

int main(int argc, char* argv[])
{
    quendral::chooseEventLoop();
    quendral::returnFreedMemory();
    return quendral::runQuendral(argc, argv);
}
