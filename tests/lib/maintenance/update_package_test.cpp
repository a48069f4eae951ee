/*
 * Checks the installation of a signed update package, from a zip archive in the download folder to
 * a replaced program folder. The fixture lays down version v1 and the public key, deliver writes
 * an archive with its signature, and installUpdatePackage then either swaps the whole folder or
 * refuses. A refusal must leave everything as it was.
 */
#include "lib/maintenance/update_package.h"

#include "platform/base/files.h"
#include "platform/io/formats/zip_archive.h"
#include "support/lib/dossier_test.h"

namespace quendral {
namespace {

class UpdatePackageTest : public DossierTest {
protected:
    UpdatePackageTest()
    {
        write("update.pub", keys.publicKey);
        write("Ruza/bin/quendral", "v1");
        write("Ruza/lib/dropped.so", "v1");
        makeFolder(dossier.homePath("Download"));
    }

    void write(const QString& path, const QByteArray& content) { dossier.writeFile(dossier.homePath(path), content); }
    QByteArray read(const QString& path) { return readFile(dossier.homePath(path)); }

    void deliver(const std::vector<ArchiveFile>& files)
    {
        writeZip(archive, files);
        // The signature covers the bytes of the finished archive, so it can only be made after the
        // zip is written.
        replaceFile(archive + ".sig", signatureOf(readFile(archive), keys.secretKey));
    }

    // A refused package keeps waiting, the running version stays v1, and no half-unpacked folder
    // is left behind.
    void expectRefusal(const char* reason)
    {
        EXPECT_THAT(installUpdatePackage, testing::ThrowsMessage<Error>(testing::HasSubstr(reason)));
        EXPECT_TRUE(updatePackageWaits());
        EXPECT_EQ(read("Ruza/bin/quendral"), "v1");
        EXPECT_FALSE(QFile::exists(dossier.homePath("Ruza.new")));
    }

    // Members are initialised before the constructor body runs, which needs the public key.
    const SigningKeys keys = newSigningKeys();
    const QString archive = dossier.homePath("Download/ruza.zip");
    const ArchiveFile program{"bin/quendral", "v2", true};
};

TEST_F(UpdatePackageTest, ReplacesTheWholeVersionAndKeepsTheOneBefore)
{
    // Leftovers of an earlier attempt must not slip into the new version, and the older backup has
    // to make way for v1.
    write("Ruza.new/left.over", "of an installation that was cut short");
    write("Ruza.old/bin/quendral", "v0");
    deliver({program, {"share/quendral/é.tsv", "text"}});
    installUpdatePackage();

    // The lib folder is gone, so the new version replaces the old one rather than being unpacked
    // over it.
    EXPECT_EQ(QDir(dossier.homePath("Ruza")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{"bin", "share"}));
    EXPECT_EQ(read("Ruza/share/quendral/é.tsv"), "text");
    const auto modes = QFile::permissions(dossier.homePath("Ruza/bin/quendral"));
    EXPECT_TRUE(modes.testFlags(QFileDevice::ExeOwner | QFileDevice::ExeGroup));
    EXPECT_FALSE(modes.testFlag(QFileDevice::ExeOther)) << "the program is for the site's own accounts";
    EXPECT_EQ(read("Ruza.old/bin/quendral"), "v1");
    EXPECT_FALSE(updatePackageWaits());
}

TEST_F(UpdatePackageTest, RefusesWhatIsNotSignedAsItStands)
{
    deliver({program});
    appendToFile(archive, "x");
    expectRefusal("gewijzigd");
    // This signature fits the archive but comes from another key pair, so it is refused like
    // altered contents.
    replaceFile(archive + ".sig", signatureOf(readFile(archive), newSigningKeys().secretKey));
    expectRefusal("gewijzigd");
    replaceFile(archive + ".sig", "");
    expectRefusal("gewijzigd");
    QFile::remove(archive + ".sig");
    expectRefusal("handtekening");
    // Archive and signature are good again, so the missing public key is the only reason left to
    // refuse.
    deliver({program});
    QFile::remove(dossier.homePath("update.pub"));
    expectRefusal("sleutel");
}

TEST_F(UpdatePackageTest, RefusesASignedPackageThatLeadsElsewhereOrHasNoProgram)
{
    // Each path comes with a valid program and signature, so only the path can cause the refusal.
    // Climbing out halfway, backslashes and drive letters count as well.
    for (const char* path : {"../tmq.ini", "/etc/passwd", "lib/../../update.pub", "..\\tmq.ini", "C:/x"}) {
        deliver({program, {path, "x"}});
        expectRefusal("buiten");
    }
    deliver({{"lib/only.so", "x"}});
    expectRefusal("programma niet");
}

} // namespace
} // namespace quendral
