/*
 * Packs a version's folder into a signed zip, and installs such a zip from the download folder.
 * Installing has a fixed order: check the archive, unpack it beside the installed version, swap
 * the folders, put the archive aside. All checks of the package come before the swap, so a refusal
 * leaves the installed version in place. Building and installing share the file names and the test
 * for the program.
 */
#include "lib/maintenance/update_package.h"

#include "lib/appl/appl.h"
#include "lib/files/files.h"
#include "lib/translation/translation.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/paths.h"
#include "platform/base/secrets.h"
#include "platform/io/formats/zip_archive.h"

#include <QDirIterator>

namespace quendral {
namespace {

const QString archiveName = "ruza.zip", signatureSuffix = ".sig", programPath = "bin/quendral";

QString inProgramFolder(const QString& path)
{
    return resolvePath(path, appl.exedir);
}

QString waitingArchive()
{
    return inProgramFolder("Download/" + archiveName);
}

// Must not return: the checks that call it go straight on to the next step, without an else.
[[noreturn]] void refuse(const QString& reason)
{
    throw Error(translated("Het updatepakket is niet geïnstalleerd.") + u'\n' + reason);
}

// The path must match exactly and the file must be marked executable, since a version that cannot
// be started must not replace one that can.
bool holdsProgram(const std::vector<ArchiveFile>& files)
{
    return std::ranges::any_of(files,
                               [](const ArchiveFile& file) { return file.path == programPath && file.executable; });
}

// Splits at "/" and wants each part filled and unchanged by safeFileName. "/bin/x" fails on the
// empty part before its first slash, "bin//x" on the one in the middle.
bool staysInside(const QString& path)
{
    const auto isPlainName = [](const QString& name) { return !name.isEmpty() && name == safeFileName(name); };
    return std::ranges::all_of(path.split(u'/'), isPlainName);
}

/// The archive is read once, so that what is unpacked is what was checked.
std::vector<ArchiveFile> verifiedFiles(const QString& archive)
{
    const QString signature = archive + signatureSuffix, publicKey = inProgramFolder("update.pub");
    if (!QFile::exists(signature))
        refuse(translated("De handtekening %1 ontbreekt.").arg(signature));
    if (!QFile::exists(publicKey))
        refuse(translated("De sleutel %1 van de uitgever ontbreekt.").arg(publicKey));
    // The signature covers the raw bytes of the archive and is compared before readZip parses
    // them.
    const QByteArray content = readFile(archive);
    if (!signatureMatches(content, readFile(signature), readFile(publicKey)))
        refuse(translated("Het is gewijzigd, of niet door de uitgever ondertekend."));

    std::vector<ArchiveFile> files = readZip(content);
    for (const ArchiveFile& file : files) {
        if (!staysInside(file.path))
            refuse(translated("Het pad %1 leidt buiten de programmamap.").arg(file.path));
    }
    if (!holdsProgram(files))
        refuse(translated("Het bevat het programma niet."));
    return files;
}

void unpack(const std::vector<ArchiveFile>& files, const QString& folder)
{
    XDel(folder); // What an installation that was cut short has left.
    for (const ArchiveFile& file : files) {
        const QString path = folder + u'/' + file.path;
        makeFolder(QFileInfo(path).path());
        replaceFile(path, file.content);
        // Adds the execute bits to the permissions the file got when it was written.
        const auto executable = QFile::permissions(path) | QFile::ExeOwner | QFile::ExeGroup;
        if (file.executable && !QFile::setPermissions(path, executable))
            throw FileError(path, translated("het bestand kan niet uitvoerbaar gemaakt worden"));
    }
}

/// A package that stayed would be installed again at every start.
void putAside(const QString& archive)
{
    const QString old = inProgramFolder("Download/ruza.old");
    // QFile::rename does not overwrite, so the previous ruza.old has to go first.
    QFile::remove(old);
    if (QFile file(archive); !file.rename(old))
        throw FileError(archive, file.errorString());
    // Removed only after the archive has moved: if the rename fails, archive and signature stay
    // together.
    QFile::remove(archive + signatureSuffix);
}

} // namespace

QString buildUpdatePackage(const QString& versionFolder, const QByteArray& secretKey, const QString& outputFolder)
{
    std::vector<ArchiveFile> files;
    for (QDirIterator found(versionFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         found.hasNext();) {
        const QFileInfo file = found.nextFileInfo();
        // The path is stored relative to the version's folder, with "/" between its parts, which
        // is the form that holdsProgram compares with "bin/quendral".
        files.push_back({QDir(versionFolder).relativeFilePath(file.absoluteFilePath()), readFile(file.filePath()),
                         file.isExecutable()});
    }
    // Checked before anything is written, so a wrong folder leaves no archive behind.
    if (!holdsProgram(files))
        throw FileError(versionFolder + u'/' + programPath, translated("het programma ontbreekt"));
    // QDirIterator promises no order; sorting gives the same files the same order in each archive.
    std::ranges::sort(files, {}, &ArchiveFile::path);

    makeFolder(outputFolder);
    const QString archive = QDir(outputFolder).filePath(archiveName);
    writeZip(archive, files);
    // Signs the archive as read back from disk, because the installing side checks the bytes of
    // that file.
    replaceFile(archive + signatureSuffix, signatureOf(readFile(archive), secretKey) + '\n');
    return archive;
}

bool updatePackageWaits()
{
    return QFile::exists(waitingArchive());
}

void installUpdatePackage()
{
    const QString archive = waitingArchive(), installed = inProgramFolder("Ruza"), fresh = installed + ".new";
    // verifiedFiles finishes before unpack begins, so a refused package does not touch the ".new"
    // folder either.
    unpack(verifiedFiles(archive), fresh);
    replaceFolder(installed, fresh, installed + ".old");
    // Comes after the swap, so that a package whose swap failed still waits for another try.
    putAside(archive);
    logInfo("Installed the update package in " + installed);
}

QString installedProgram()
{
    return inProgramFolder("Ruza/" + programPath);
}

} // namespace quendral
