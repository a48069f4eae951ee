#include "platform/base/early/early_start.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

namespace quendral {
namespace {

// What a start begins before the program is loaded is begun once a process: each start here is a process of its own.

/// Whether this process has the file open.
bool holdsOpen(const QString& path)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    for (const QFileInfo& link : QDir("/proc/self/fd").entryInfoList(QDir::Files | QDir::System))
        if (link.symLinkTarget() == target)
            return true;
    return false;
}

/// Whether the process comes to hold the file open, or not, within some seconds.
bool comesTo(bool open, const QString& path)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (holdsOpen(path) != open) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class EarlyStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        m_first = makeDatabase("first.db");
        m_second = makeDatabase("second.db");
    }

    /// A database with a table, as a dossier's.
    std::string makeDatabase(const QString& name) const
    {
        const std::string path = QFile::encodeName(m_folder.filePath(name)).toStdString();
        sqlite3* handle = nullptr;
        sqlite3_open(path.c_str(), &handle);
        sqlite3_exec(handle, "CREATE TABLE weeg (wg_nr TEXT, wg_netto INTEGER)", nullptr, nullptr, nullptr);
        sqlite3_close(handle);
        return path;
    }

    /// Runs `start` as a start of the program would, with these arguments, in a process of its own, whose cache
    /// folder is the test's; the process's exit code.
    int startWith(const std::vector<std::string>& arguments, const std::function<int()>& start) const
    {
        const pid_t child = fork();
        if (child == 0) {
            setenv("XDG_CACHE_HOME", QFile::encodeName(m_folder.filePath("cache")).constData(), 1);
            std::vector<char*> argv;
            for (const std::string& argument : arguments)
                argv.push_back(const_cast<char*>(argument.c_str()));
            argv.push_back(nullptr);
            startEarly(int(arguments.size()), argv.data());
            std::_Exit(start());
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    /// A start that opens `database` ahead, as the program does: the code tells what it found opened early.
    int startOpening(const std::string& database, const std::vector<std::string>& arguments = {"quendral"}) const
    {
        return startWith(arguments, [database] {
            const bool fonts = waitForFontsReadEarly();
            sqlite3* handle = DossierOpenedEarly::claim().take(database);
            rememberDossierOpenedAhead(database);
            if (!fonts)
                return 9;
            if (!handle)
                return 0;
            // Its declarations are read, and it is the file asked for.
            const bool read = sqlite3_exec(handle, "SELECT wg_netto FROM weeg", nullptr, nullptr, nullptr) == SQLITE_OK;
            const bool same = database == sqlite3_db_filename(handle, "main");
            sqlite3_close_v2(handle);
            return read && same ? 1 : 2;
        });
    }

    QTemporaryDir m_folder;
    std::string m_first;
    std::string m_second;
};

TEST_F(EarlyStart, TheNextStartOfAnInvocationHasTheDatabaseThatItsLastStartOpenedOpenedBeforeTheProgram)
{
    EXPECT_EQ(startOpening(m_first), 0) << "nothing is remembered yet";
    EXPECT_EQ(startOpening(m_first), 1);
    EXPECT_EQ(startOpening(m_first), 1);
    // Another invocation, here with another argument, remembers its own.
    EXPECT_EQ(startOpening(m_first, {"quendral", "OTHER"}), 0);
    EXPECT_EQ(startOpening(m_second, {"quendral", "OTHER"}), 0);
    EXPECT_EQ(startOpening(m_second, {"quendral", "OTHER"}), 1);
    EXPECT_EQ(startOpening(m_first), 1);
}

TEST_F(EarlyStart, AConnectionToAnotherDatabaseThanTheStartOpensIsClosedAndTheStartRemembersItsOwn)
{
    startOpening(m_first);
    const QString first = QFile::decodeName(m_first.c_str());
    EXPECT_EQ(startWith({"quendral"},
                        [&] {
                            if (!comesTo(true, first))
                                return 3;
                            sqlite3* handle = DossierOpenedEarly::claim().take(m_second);
                            rememberDossierOpenedAhead(m_second);
                            return handle ? 2 : comesTo(false, first) ? 0 : 1;
                        }),
              0);
    EXPECT_EQ(startOpening(m_second), 1);
    // One that nobody claims is closed too, as a start does that opens no database ahead.
    EXPECT_EQ(startWith({"quendral"},
                        [&] {
                            const QString second = QFile::decodeName(m_second.c_str());
                            if (!comesTo(true, second))
                                return 3;
                            DossierOpenedEarly::claim();
                            return comesTo(false, second) ? 0 : 1;
                        }),
              0);
}

TEST_F(EarlyStart, NothingIsOpenedForADatabaseThatIsGoneNorAfterAStartThatOpenedNone)
{
    startOpening(m_first);
    QFile::remove(QFile::decodeName(m_first.c_str()));
    // SQLite would make it anew.
    EXPECT_EQ(startOpening(m_first), 0);
    EXPECT_FALSE(QFile::exists(QFile::decodeName(m_first.c_str())));

    startOpening(m_second);
    EXPECT_EQ(startOpening(""), 0) << "a dossier on a server, say";
    EXPECT_EQ(startOpening(m_second), 0);
}

TEST_F(EarlyStart, WhatIsRememberedIsWrittenOnlyWhereItChangedAndOnlyForTheUser)
{
    startOpening(m_first);
    const QFileInfoList written = QDir(m_folder.filePath("cache/quendral")).entryInfoList(QDir::Files);
    ASSERT_EQ(written.size(), 1);
    const ino_t before = [&] {
        struct stat status {};
        stat(QFile::encodeName(written[0].filePath()).constData(), &status);
        EXPECT_EQ(status.st_mode & 0777, 0600u);
        return status.st_ino;
    }();
    startOpening(m_first);
    struct stat after {};
    stat(QFile::encodeName(written[0].filePath()).constData(), &after);
    EXPECT_EQ(after.st_ino, before);
    struct stat folder {};
    stat(QFile::encodeName(m_folder.filePath("cache/quendral")).constData(), &folder);
    EXPECT_EQ(folder.st_mode & 0077, 0u) << "closed to others";
}

} // namespace
} // namespace quendral
