#pragma once

// What a start does before Qt and the program are loaded, and what the program takes over from it. None of it uses Qt:
// `quendral` loads the program only once this has begun, and the loader binds Qt and its libraries meanwhile.

#include <memory>
#include <string>

struct sqlite3;

namespace quendral {

/// How long a connection to the dossier's database waits for another's lock before it gives up.
inline constexpr int sqlitePatienceInMilliseconds = 10'000;

/// Before SQLite's first connection, once: SQLite then takes its memory from useSqliteMemory(), and keeps no count of
/// it, which nothing here asks for, and which costs a lock at each allocation (a tenth of reading the dossier's
/// declarations).
void configureSqlite();

/// A column that is missing must be an error, and not be read as a text in double quotes.
void refuseQuotedNames(sqlite3* handle);

/// Whether the folder lies on a disk of this machine, and not on a network's file system, where SQLite is not safe.
bool isOnLocalDisk(const char* folder);

/// Opens the database at `path`, which is not made where it is missing, and has SQLite read the declarations of all its
/// tables, which it does at the first statement; none where either fails. On the calling thread, with SQLite's small
/// blocks (SqliteSmallBlocks).
sqlite3* openWithDeclarations(const char* path);

/// Has large blocks, such as the pictures of windows, go back to the system when they are freed. Otherwise a program
/// that runs for months keeps the most that it ever needed. A heap grows in steps of a few megabytes, and keeps as much
/// free. Call it once, at the start.
void returnFreedMemory();

/// For `quendral`, before it loads the program: begins, on threads of its own, reading the system's font configuration
/// and opening the dossier's database that the last start of this invocation opened ahead (see
/// rememberDossierOpenedAhead()). Where it lies on a network's file system, or is gone, nothing is opened.
void startEarly(int argc, char* argv[]);

/// The dossier's database that startEarly() opens, claimed once by whoever opens the dossier ahead: take() then waits
/// for it. One that nobody takes is closed, at once or when its opening ends.
class DossierOpenedEarly {
public:
    struct Opening;
    /// The opening begun before the program was loaded, once; nothing after the first claim, or without one.
    static DossierOpenedEarly claim();
    DossierOpenedEarly() = default;
    DossierOpenedEarly(DossierOpenedEarly&&) noexcept = default;
    DossierOpenedEarly& operator=(DossierOpenedEarly&&) noexcept;
    ~DossierOpenedEarly();

    /// The connection once it is open, when it is to the database at `path` (as the file system names it); one to
    /// another is closed without waiting for it. Null where none is open.
    sqlite3* take(const std::string& path);

private:
    std::shared_ptr<Opening> m_opening;
};

/// Waits for the font configuration that startEarly() reads; false where nothing reads it early.
bool waitForFontsReadEarly();

/// Remembers, for the next start of this invocation, the database that this one opens ahead (empty: none). Written
/// only where it changed, in the user's own cache folder; nothing where startEarly() did not begin the start.
void rememberDossierOpenedAhead(const std::string& path);

} // namespace quendral
