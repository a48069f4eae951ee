#include "platform/base/early/early_start.h"

#include "platform/base/early/sqlite_memory.h"

#include <fontconfig/fontconfig.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <malloc.h>
#include <mutex>
#include <optional>
#include <span>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace quendral {

struct DossierOpenedEarly::Opening {
    explicit Opening(std::string database) : path(std::move(database)) {}

    const std::string path;
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    bool abandoned = false;
    sqlite3* handle = nullptr;

    void end(sqlite3* opened)
    {
        {
            const std::scoped_lock lock(mutex);
            done = true;
            if (!abandoned)
                handle = std::exchange(opened, nullptr);
        }
        ended.notify_all();
        sqlite3_close_v2(opened); // nobody takes it
    }
};

namespace {

/// What startEarly() found, for the program that it loads. Never freed: its threads may outlive the program's end.
struct Launch {
    bool started = false;
    /// Whatever the program reads to find its dossier, in one text; see invocationKey().
    std::string key;
    /// The database that the last start of this invocation opened ahead, as it remembered it.
    std::string remembered;
    std::mutex mutex;
    std::shared_ptr<DossierOpenedEarly::Opening> opening;
    std::condition_variable fontsRead;
    bool fontsStarted = false;
    bool fontsDone = false;
};

Launch& launch()
{
    static Launch* const state = new Launch;
    return *state;
}

void append(std::string& key, std::string_view field)
{
    key += field;
    key += '\0';
}

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string("=") + value : std::string();
}

/// Where the program is installed, the folder it is started in, the environment that names its folders and the user's
/// own settings, and its arguments: what the program reads, with the settings' files, to find the dossier.
std::string invocationKey(int argc, char* argv[])
{
    std::string key;
    std::array<char, 4096> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    append(key, length > 0 ? std::string_view(path.data(), std::size_t(length)) : std::string_view());
    append(key, getcwd(path.data(), path.size()) ? path.data() : "");
    for (const char* name : {"QUENDRAL_HOME", "USERPROFILE", "HOME", "TMP"})
        append(key, environment(name));
    for (const char* argument : std::span(argv, std::size_t(std::max(argc, 0))))
        append(key, argument ? argument : "");
    return key;
}

/// The user's own cache folder, as Qt names it.
std::string cacheFolder()
{
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/')
        return cache;
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) + "/.cache" : std::string();
}

/// One small file for each invocation, named by a digest of its key, which it holds to tell two apart.
std::string rememberingFile(const std::string& key)
{
    const std::string folder = cacheFolder();
    if (folder.empty())
        return {};
    std::uint64_t digest = 14695981039346656037u; // FNV-1a
    for (const char byte : key)
        digest = (digest ^ std::uint8_t(byte)) * 1099511628211u;
    std::array<char, 17> hex{};
    std::snprintf(hex.data(), hex.size(), "%016llx", static_cast<unsigned long long>(digest));
    return folder + "/quendral/dossier-" + hex.data();
}

std::optional<std::string> readFile(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rbe");
    if (!file)
        return std::nullopt;
    std::string text;
    std::array<char, 4096> part{};
    while (const std::size_t read = std::fread(part.data(), 1, part.size(), file))
        text.append(part.data(), read);
    const bool failed = std::ferror(file);
    std::fclose(file);
    return failed ? std::nullopt : std::optional(text);
}

/// The file holds the key's length on a line, the key, and the database's path.
std::string rememberedBy(const std::string& key)
{
    const std::string file = rememberingFile(key);
    const std::optional<std::string> text = file.empty() ? std::nullopt : readFile(file);
    if (!text)
        return {};
    const std::size_t line = text->find('\n');
    const std::string head = std::to_string(key.size());
    if (line != head.size() || text->compare(0, line, head) != 0 || text->compare(line + 1, key.size(), key) != 0)
        return {};
    return text->substr(line + 1 + key.size());
}

bool writeWhole(int descriptor, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text.remove_prefix(std::size_t(written));
    }
    return true;
}

/// Written aside and then put in place, so that a start never reads half of it.
void writeRemembered(const std::string& file, const std::string& text)
{
    const std::size_t slash = file.rfind('/');
    const std::string folder = file.substr(0, slash);
    ::mkdir(folder.substr(0, folder.rfind('/')).c_str(), 0700);
    ::mkdir(folder.c_str(), 0700);
    const std::string aside = file + ".new" + std::to_string(::getpid());
    const int descriptor = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return;
    const bool written = writeWhole(descriptor, text);
    if (::close(descriptor) != 0 || !written || ::rename(aside.c_str(), file.c_str()) != 0)
        ::unlink(aside.c_str());
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool isFile(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

void startReadingFonts(Launch& state)
{
    state.fontsStarted = true;
    std::thread([&state] {
        FcInit();
        {
            const std::scoped_lock lock(state.mutex);
            state.fontsDone = true;
        }
        state.fontsRead.notify_all();
    }).detach();
}

} // namespace

void configureSqlite()
{
    [[maybe_unused]] static const bool configured =
        (useSqliteMemory(), sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK);
}

void refuseQuotedNames(sqlite3* handle)
{
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
}

bool isOnLocalDisk(const char* folder)
{
    // The kernel's numbers for them: NFS, SMB, CIFS and SMB2, NCP, AFS and kAFS, Ceph, Lustre, FUSE.
    static constexpr decltype(statfs::f_type) remote[] = {0x6969,     0x517b,     0xff534d42, 0xfe534d42, 0x564c,
                                                          0x5346414f, 0x6b414653, 0x00c36400, 0x0bd00bd0, 0x65735546};
    struct statfs system = {};
    return statfs(folder, &system) == 0 && !std::ranges::count(remote, system.f_type);
}

sqlite3* openWithDeclarations(const char* path)
{
    configureSqlite();
    // The declarations are some 90,000 small blocks, many of them freed again as they are read.
    const SqliteSmallBlocks smallBlocks;
    sqlite3* handle = nullptr;
    // Without SQLITE_OPEN_CREATE: a missing database stays missing.
    if (sqlite3_open_v2(path, &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK) {
        refuseQuotedNames(handle);
        sqlite3_busy_timeout(handle, sqlitePatienceInMilliseconds);
        // Preparing any statement reads the whole schema, which is all that is wanted here.
        if (sqlite3_exec(handle, "SELECT 1 FROM sqlite_schema LIMIT 0", nullptr, nullptr, nullptr) == SQLITE_OK)
            return handle;
    }
    sqlite3_close_v2(handle);
    return nullptr;
}

void returnFreedMemory()
{
    constexpr int largeBlock = 512 * 1024;
    mallopt(M_MMAP_THRESHOLD, largeBlock);
    mallopt(M_TRIM_THRESHOLD, 2 * largeBlock);
    // A worker's heap otherwise grows by one page per system call: opening the dossier took some 500 of them, to parse
    // the declarations of its tables. What the heaps keep beyond their use stays at this.
    mallopt(M_TOP_PAD, 8 * largeBlock);
}

void startEarly(int argc, char* argv[])
{
    returnFreedMemory();
    Launch& state = launch();
    if (state.started)
        return;
    state.started = true;
    state.key = invocationKey(argc, argv);
    state.remembered = rememberedBy(state.key);
    // The dossier first: its declarations take longest. Its folder is looked at on its thread too, as a network's
    // file system can keep a look waiting.
    if (!state.remembered.empty()) {
        configureSqlite();
        state.opening = std::make_shared<DossierOpenedEarly::Opening>(state.remembered);
        std::thread([opening = state.opening] {
            const std::string& path = opening->path;
            opening->end(isOnLocalDisk(folderOf(path).c_str()) && isFile(path) ? openWithDeclarations(path.c_str())
                                                                               : nullptr);
        }).detach();
    }
    startReadingFonts(state);
}

DossierOpenedEarly DossierOpenedEarly::claim()
{
    Launch& state = launch();
    DossierOpenedEarly claimed;
    const std::scoped_lock lock(state.mutex);
    claimed.m_opening = std::exchange(state.opening, nullptr);
    return claimed;
}

DossierOpenedEarly& DossierOpenedEarly::operator=(DossierOpenedEarly&& other) noexcept
{
    DossierOpenedEarly dropped(std::move(*this));
    m_opening = std::exchange(other.m_opening, nullptr);
    return *this;
}

DossierOpenedEarly::~DossierOpenedEarly()
{
    if (!m_opening)
        return;
    sqlite3* unused = nullptr;
    {
        const std::scoped_lock lock(m_opening->mutex);
        m_opening->abandoned = true;
        unused = std::exchange(m_opening->handle, nullptr);
    }
    sqlite3_close_v2(unused);
}

sqlite3* DossierOpenedEarly::take(const std::string& path)
{
    if (!m_opening)
        return nullptr;
    if (path != m_opening->path) {
        DossierOpenedEarly dropped(std::move(*this)); // closed without waiting for it
        return nullptr;
    }
    const std::shared_ptr<Opening> opening = std::exchange(m_opening, nullptr);
    std::unique_lock lock(opening->mutex);
    opening->ended.wait(lock, [&] { return opening->done; });
    opening->abandoned = true;
    return std::exchange(opening->handle, nullptr);
}

bool waitForFontsReadEarly()
{
    Launch& state = launch();
    std::unique_lock lock(state.mutex);
    if (!state.fontsStarted)
        return false;
    state.fontsRead.wait(lock, [&] { return state.fontsDone; });
    return true;
}

void rememberDossierOpenedAhead(const std::string& path)
{
    Launch& state = launch();
    if (!state.started || path == std::exchange(state.remembered, path))
        return;
    const std::string file = rememberingFile(state.key);
    if (file.empty())
        return;
    if (path.empty())
        ::unlink(file.c_str());
    else
        writeRemembered(file, std::to_string(state.key.size()) + '\n' + state.key + path);
}

} // namespace quendral
