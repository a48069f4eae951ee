#pragma once

namespace quendral {

/// The whole program, `quendral [DOSSIER [USER]]`, from start-up to shutdown. Returns its exit code.
int runQuendral(int& argc, char* argv[]);

} // namespace quendral
