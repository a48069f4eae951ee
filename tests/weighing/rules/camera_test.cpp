/*
 * Tests how photos are fetched from a camera and tied to a weighing, with a local web server as
 * the camera. The fetches run in the background, so the helpers set the picture first, start the
 * fetch and then wait for it. A snapshot is taken before its weighing is known and can be claimed
 * by a later one; the other tests cover file names, plates and failures.
 */
#include "platform/base/background.h"
#include "platform/base/files.h"
#include "platform/io/transfers/http.h"
#include "schema/camera_foto.h"
#include "schema/weeg.h"
#include "support/db/rows.h"
#include "support/io/http_server.h"
#include "support/lib/dossier_test.h"
#include "weighing/rules/outside/camera.h"

namespace quendral {
namespace {

struct CameraTest : DossierTest {
    CameraTest()
    {
        sysvar.camera_gebruik = true;
        sysvar.camera_ip = camera.address("/one");
        sysvar.camera_foto_path = "Fotos\\";
    }

    /// Takes the photo of camera 1 while that sees `view`, and returns what was stored.
    QByteArray photo(const QByteArray& view)
    {
        camera.body = view;
        const Job job = camera_foto_record(wg);
        finishBackgroundWork();
        EXPECT_TRUE(job.succeeded());
        return readFile(appl.path("Fotos/000123_21_1.jpg"));
    }

    void snapshot(const QByteArray& view)
    {
        camera.body = view;
        camear_foto_record2(1);
        finishBackgroundWork();
    }

    // Keeps requests to the local server from going through a proxy set in the environment.
    EnvironmentVariable direct{"no_proxy", "127.0.0.1"};
    HttpServer camera;
    Weeg wg = recordOf<Weeg>({{"wg_nr", "000123"}, {"wg_type", 2}, {"wg_nrplaat", "1 AB&C"}, {"wg_firma", 2}});
};

TEST_F(CameraTest, EachCameraIsAskedWithThePlate)
{
    sysvar.camera_ip2 = camera.address("/two");
    sysvar.camera_parameters = "size=2";
    EXPECT_EQ(photo("truck"), "truck");
    // The plate is encoded: the blank becomes a plus, and the ampersand becomes %26, as it would
    // otherwise end the parameter. The two requests may arrive in either order.
    EXPECT_THAT(camera.requests,
                testing::UnorderedElementsAre("/one?size=2&print=1+AB%26C", "/two?size=2&print=1+AB%26C"));
    EXPECT_EQ(readFile(camera_foto_file("000123", 2, 1, 2)), "truck");

    // The weighing belongs to firm 2, so with the cameras set to firm 1 there is nothing to fetch
    // and the job is done at once.
    sysvar.camera_firma = 1;
    EXPECT_TRUE(camera_foto_record(wg).isDone());
}

TEST_F(CameraTest, WeighingsThatWaitForTheirNumberKeepTheirOwnPhotos)
{
    wg.wg_nr.clear();
    wg.wg_type = 1;
    for (const char* code : {"00000001", "00000002"}) {
        // Each picture holds its own code, so the content shows whose photo was found. It is still
        // found after the weighing gets its number.
        camera.body = code;
        wg.wg_code = code;
        camera_foto_record(wg);
        finishBackgroundWork();
    }
    wg.wg_code = "00000001";
    wg.wg_nr = "000123";
    EXPECT_EQ(readFile(photoOf(wg, 1, 1, 1)), "00000001");
    EXPECT_EQ(photoOf(wg, 2, 1, 1), "");
}

TEST_F(CameraTest, ARecentSnapshotIsClaimedOnce)
{
    sysvar.camera_iosturing_timeout = 10;
    snapshot("too old");
    clock.advance(10s);
    snapshot("older");
    snapshot("newest");
    // The first snapshot is now 15 seconds old and past the limit of 10; the other two are 5
    // seconds old, and the newest is used.
    clock.advance(5s);
    EXPECT_EQ(photo("now"), "newest");
    EXPECT_FALSE(QFile::exists(appl.path("Fotos/@Onbekend/000003_1.jpg")));
    // One recent snapshot is left. With its file gone, the camera is asked for a new picture
    // instead.
    ASSERT_TRUE(QFile::remove(appl.path("Fotos/@Onbekend/000002_1.jpg")));
    EXPECT_EQ(photo("now"), "now") << "a missing snapshot is no photo";
    EXPECT_EQ(photo("later"), "later");
}

TEST_F(CameraTest, AFailureIsReportedWithoutThePassword)
{
    camera.status = 404;
    sysvar.camera_ip.replace("//", "//admin:geheim@");
    const Job job = camera_foto_record(wg);
    EXPECT_FALSE(job.isDone());
    // Waiting for this snapshot also finishes the job started above, which gives the two failures
    // counted below.
    snapshot("error page");
    EXPECT_TRUE(job.isDone());
    EXPECT_FALSE(job.succeeded());
    ASSERT_EQ(failures.size(), 2);
    EXPECT_FALSE(failures.join("").contains("geheim"));
    EXPECT_TRUE(Cursor<Camera_foto>().isEmpty());
    camera_foto_show(wg, 2, 1);
    EXPECT_EQ(user.notices, QStringList{"No picture found."});
}

TEST_F(CameraTest, AFetchGivesUpOnSilenceAndReadsNoFiles)
{
    camera.status = 0;
    // The first address gets no answer within 100 ms, and the second is a file that exists but
    // must be refused. The lambda copies the address because it runs in the background.
    for (const QString& address : {camera.address("/"), "file://" + dossier.writeFile("secret", "x")})
        EXPECT_THROW(awaitInBackground([address] { httpGet(address, 100ms); }), TransferError);
}

} // namespace

} // namespace quendral
