/*
 * Fetches pictures from up to two cameras over HTTP and stores them as files whose names alone tie
 * them to a weighing or a snapshot. A weighing first tries to claim a waiting snapshot and
 * downloads a new picture otherwise. Downloads are fetched and written in the background, while
 * the snapshot records are read and written on the calling thread, and the tasks of a job carry
 * the outcome back. Storing and looking up share camera_foto_file(), so a change to its naming
 * hides the photos stored before it.
 */
#include "weighing/rules/outside/camera.h"

#include "lib/appl/appl.h"
#include "lib/files/files.h"
#include "lib/interaction/messages.h"
#include "lib/numbering/counters.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/background.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/db/data.h"
#include "platform/expr/expression.h"
#include "platform/io/transfers/http.h"
#include "schema/camera_foto.h"
#include "schema/weeg.h"
#include "weighing/rules/expressions/weighing_scope.h"

#include <QUrl>

namespace quendral {
namespace {

constexpr Milliseconds cameraPatience = 10s;

/// Empty for a camera that is not there.
QString addressOf(int camera, const QString& printText = {})
{
    const QString address = (camera == 1 ? sysvar.camera_ip : camera == 2 ? sysvar.camera_ip2 : QString()).trimmed();
    QStringList query{sysvar.camera_parameters.trimmed()};
    if (!printText.isEmpty())
        query << "print=" + QUrl::toPercentEncoding(printText).replace("%20", "+");
    // Empty parts go first, so that no stray "?" or "&" remains: parameters `a=1` and the text "x
    // y" give `?a=1&print=x+y`. A plus sign in the text itself is already encoded as %2B by then,
    // so it can't be taken for a space.
    query.removeAll(QString());
    if (address.isEmpty() || query.isEmpty())
        return address;
    return address + (address.contains(u'?') ? '&' : '?') + query.join(u'&');
}

void download(
    const QString& address, const QString& file, Job::Task task, std::function<void()> stored = [] {})
{
    const auto fetch = [address, file] {
        const QByteArray picture = httpGet(address, cameraPatience);
        makeFolder(QFileInfo(file).path());
        replaceFile(file, picture);
    };
    // The worker may be the last to let go of `done`, and the task must end on this thread.
    auto held = std::make_shared<std::optional<Job::Task>>(std::move(task));
    // `stored` runs only after the file has been written; a failed fetch is raised again inside
    // the task instead, so that the job notes it.
    runInBackground(fetch, [held, stored](std::exception_ptr failure) {
        std::exchange(*held, std::nullopt)->attempt([&] { failure ? std::rethrow_exception(failure) : stored(); });
    });
}

/// Makes the newest recent snapshot of a camera the photo; false when there is none, or when its file is gone.
bool claimSnapshot(int camera, const QString& photo)
{
    // A timeout of zero or less turns claiming off, and each weighing then gets a new picture.
    if (sysvar.camera_iosturing_timeout <= 0)
        return false;
    const DateTime tooOld = now() - std::chrono::seconds(sysvar.camera_iosturing_timeout);
    // The cursor runs along the code key, so the last record is the one with the highest code, not
    // the one with the latest `cf_datum`.
    auto snapshot = Cursor(Camera_foto::code)
                        .where(col(&Camera_foto::cf_camera) == camera && col(&Camera_foto::cf_datum) > tooOld)
                        .lastRecord();
    if (!snapshot)
        return false;
    const QString file = camera_foto_file(snapshot->cf_code, 0, 0, camera);
    const bool isThere = QFile::exists(file);
    if (isThere)
        replaceFile(photo, readFile(file));
    // Record and file go even when the file was missing, so a snapshot serves one photo at most
    // and a dead record isn't found again.
    remove(*snapshot);
    QFile::remove(file);
    return isThere;
}

} // namespace

Job camera_foto_record(const Weeg& wg, int part)
{
    const Job job;
    if (!sysvar.camera_gebruik || (sysvar.camera_firma != 0 && sysvar.camera_firma != wg.wg_firma))
        return job;

    // Worked out once for both cameras. When the expression fails, the text stays empty and the
    // photos are still taken.
    QString printText;
    job.addTask().attempt(
        [&] { printText = Expression::parse(sysvar.camera_text).evaluate(WeighingScope(wg)).toString().trimmed(); });
    const QString& name = wg.wg_nr.isEmpty() ? wg.wg_code : wg.wg_nr;
    for (const int camera : {1, 2}) {
        const QString address = addressOf(camera, printText), photo = camera_foto_file(name, wg.wg_type, part, camera);
        if (address.isEmpty())
            continue;
        const Job::Task task = job.addTask();
        // Stays false when the claim raises, so a failed copy also leads to a new picture.
        bool claimed = false;
        task.attempt([&] { claimed = claimSnapshot(camera, photo); });
        if (!claimed)
            download(address, photo, task);
    }
    return job;
}

Job camear_foto_record2(int camera)
{
    const Job job;
    const QString address = addressOf(camera);
    if (!sysvar.camera_gebruik || address.isEmpty())
        return job;

    // The code is drawn before the download because it names the file. The record is inserted only
    // once the picture is stored, so a failed download leaves nothing to claim. Its time is that
    // of the request, and the claim timeout counts from there.
    const Job::Task task = job.addTask();
    task.attempt([&] {
        Camera_foto snapshot;
        snapshot.cf_code = drawCode("CAM", 6, [](const QString& code) { return exists(Camera_foto::code, code); });
        snapshot.cf_datum = now();
        snapshot.cf_camera = camera;
        download(address, camera_foto_file(snapshot.cf_code, 0, 0, camera), task,
                 [snapshot]() mutable { insert(snapshot); });
    });
    return job;
}

// Number "123", type 2, part 1 and camera 2 give "123_21_2.jpg"; code "S5" with part 0 and camera
// 1 gives "@Onbekend/S5_1.jpg", in which the type plays no role.
QString camera_foto_file(const QString& number, int type, int part, int camera)
{
    QString name = number.trimmed();
    if (part != 0)
        name += QString("_%1%2").arg(type).arg(part);
    if (camera != 0)
        name += '_' + QString::number(camera);
    const QString subFolder = part == 0 ? "@Onbekend/" : "";
    return resolvePath(subFolder + safeFileName(name + ".jpg"), appl.path(sysvar.camera_foto_path.trimmed()));
}

QString photoOf(const Weeg& wg, int type, int part, int camera)
{
    // The order is the preference: the number, then the code used before there was a number, then
    // for camera 1 the name without a camera.
    QStringList files{camera_foto_file(wg.wg_nr, type, part, camera), camera_foto_file(wg.wg_code, type, part, camera)};
    if (camera == 1)
        files << camera_foto_file(wg.wg_nr, type, part);
    const auto found = std::ranges::find_if(files, [](const QString& file) { return QFile::exists(file); });
    return found == files.end() ? QString() : *found;
}

void camera_foto_show(const Weeg& wg, int type, int part)
{
    for (const int camera : {1, 2}) {
        // A camera without an address is passed over, so it gives no notice. An empty path from
        // photoOf() does give one, since no such file exists.
        if (!addressOf(camera).isEmpty())
            camera_getFoto(photoOf(wg, type, part, camera));
    }
}

void camera_foto_show2(const QString& code, int camera)
{
    camera_getFoto(camera_foto_file(code, 0, 0, camera));
}

void camera_getFoto(const QString& file)
{
    if (!QFile::exists(file))
        showNotice(translated("No picture found."));
    else if (!FileOpen(file))
        throw FileError(file, translated("kan niet worden geopend"));
}

} // namespace quendral
