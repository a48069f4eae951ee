#include "app/program.h"

/// What `quendral` calls once it has loaded the program (see launch/main.cpp); the program's exit code. The only name
/// that the program's shared object exports.
extern "C" [[gnu::visibility("default")]] int quendral_main(int argc, char* argv[])
{
    return quendral::runQuendral(argc, argv);
}
