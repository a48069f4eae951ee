/*
 * Packs files into a ZIP archive on disk and unpacks one from memory, through libzip. Archives and
 * opened entries sit in owners that let go of them when an exception leaves the function. Adding a
 * file only registers it: libzip reads the content when the archive is closed, so the list must
 * stay unchanged until then. The executable flag travels both ways as Unix mode bits.
 */
#include "platform/io/formats/zip_archive.h"

#include "platform/base/error.h"
#include "platform/base/os/deferred.h"

#include <QFile>

#include <memory>
#include <zip.h>

namespace quendral {
namespace {

QUENDRAL_DEFERRED(zip_close);
QUENDRAL_DEFERRED(zip_discard);
QUENDRAL_DEFERRED(zip_fclose);
QUENDRAL_DEFERRED(zip_file_add);
QUENDRAL_DEFERRED(zip_file_get_external_attributes);
QUENDRAL_DEFERRED(zip_file_set_external_attributes);
QUENDRAL_DEFERRED(zip_fopen_index);
QUENDRAL_DEFERRED(zip_fread);
QUENDRAL_DEFERRED(zip_get_name);
QUENDRAL_DEFERRED(zip_get_num_entries);
QUENDRAL_DEFERRED(zip_open);
QUENDRAL_DEFERRED(zip_open_from_source);
QUENDRAL_DEFERRED(zip_set_file_compression);
QUENDRAL_DEFERRED(zip_source_buffer);
QUENDRAL_DEFERRED(zip_source_buffer_create);
QUENDRAL_DEFERRED(zip_source_free);
QUENDRAL_DEFERRED(zip_strerror);

/// An entry keeps its Unix mode in the upper half of its attributes.
constexpr int modeShift = 16;
constexpr zip_uint32_t plainMode = 0100644, executableBits = 0111;

// Discarding drops the changes, so an archive given up halfway through is not written to its path.
struct Release {
    void operator()(zip_t* archive) const { zip_discard(archive); }
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using Archive = std::unique_ptr<zip_t, Release>;

[[noreturn]] void raiseDamaged()
{
    throw Error("Het archief is beschadigd");
}

bool add(zip_t* archive, const ArchiveFile& file)
{
    // The last 0 leaves the bytes with their owner: libzip neither copies nor frees them.
    zip_source_t* source = zip_source_buffer(archive, file.content.constData(), file.content.size(), 0);
    const zip_int64_t index = source ? zip_file_add(archive, file.path.toUtf8(), source, ZIP_FL_ENC_UTF_8) : -1;
    // The archive takes over the source only when adding succeeds; after a failure it must be
    // freed here.
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    if (file.stored && zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0) != 0)
        return false;
    // An executable file gets 0100644 | 0111 = 0100755, another keeps 0100644.
    const zip_uint32_t mode = plainMode | (file.executable ? executableBits : 0);
    return zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, mode << modeShift) == 0;
}

QByteArray contentOf(zip_t* archive, zip_uint64_t index)
{
    const std::unique_ptr<zip_file_t, Release> file(zip_fopen_index(archive, index, 0));
    QByteArray content;
    char piece[65536];
    // Starting at -1 sends an entry that cannot be opened down the same path as a failed read. An
    // empty entry reads 0 at once and gives empty content.
    zip_int64_t length = -1;
    while (file && (length = zip_fread(file.get(), piece, sizeof piece)) > 0)
        content.append(piece, length);
    if (length < 0)
        raiseDamaged();
    return content;
}

} // namespace

void writeZip(const QString& path, const std::vector<ArchiveFile>& files)
{
    Archive archive(zip_open(QFile::encodeName(path), ZIP_CREATE | ZIP_TRUNCATE, nullptr));
    if (!archive)
        throw FileError(path, "het archief kan niet gemaakt worden");
    const auto added = [&](const ArchiveFile& file) { return add(archive.get(), file); };
    // The first file that fails stops the adding, and the archive is then not closed. A failed
    // close leaves the archive allocated, so its error text can still be read before the owner
    // discards it.
    if (!std::ranges::all_of(files, added) || zip_close(archive.get()) != 0)
        throw FileError(path, zip_strerror(archive.get()));
    std::ignore = archive.release(); // Closing has freed it.
}

std::vector<ArchiveFile> readZip(const QByteArray& bytes)
{
    // The archive reads straight from these bytes, so they must outlive it.
    zip_source_t* source = zip_source_buffer_create(bytes.constData(), bytes.size(), 0, nullptr);
    const Archive archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, nullptr));
    if (!archive) {
        zip_source_free(source);
        raiseDamaged();
    }
    std::vector<ArchiveFile> files;
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive.get(), 0); ++index) {
        const QString path = QString::fromUtf8(zip_get_name(archive.get(), index, 0));
        // Stays 0 when the attributes cannot be read, which makes the file not executable. Any one
        // of the three execute bits is enough: 0100744 counts as well as 0100755.
        zip_uint32_t attributes = 0;
        zip_file_get_external_attributes(archive.get(), index, 0, nullptr, &attributes);
        if (!path.endsWith(u'/'))
            files.push_back({path, contentOf(archive.get(), index), ((attributes >> modeShift) & executableBits) != 0});
    }
    return files;
}

} // namespace quendral
