/*
 * Checks that pictures, and choices of a file among folders, outlive the object that stored them.
 * A DrawingStore object here plays one start of the program: it reads what lies on disk, answers
 * lookups, takes additions and writes them with save. A second object on the same cache and
 * install then shows what was really kept. Between the two, the tests change drawings, folders,
 * installs or the stored bytes, to see which entries must no longer be given. Everything lives
 * below one temporary folder per test.
 */
#include "ui/style/drawing_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <gmock/gmock.h>

namespace quendral {
namespace {

// The order of the members matters: the paths are built from folder, and storeFile asks a passing
// store for its file, which needs cache and install.
struct DrawingStoreTest : testing::Test {
    QTemporaryDir folder;
    const QString cache = folder.filePath("cache/quendral");
    const QString install = folder.filePath("install/share/quendral");
    const QString storeFile = DrawingStore(cache, install).file();
    const QString drawing = folder.filePath("go-first.svg");
    const QSize size{22, 22};

    // The install folder must exist, as the store of an install that is gone gets removed when
    // another is saved. The cache folder is left for save to make.
    DrawingStoreTest()
    {
        QDir().mkpath(install);
        write(drawing, "<svg/>");
    }

    DrawingStore opened() const { return {cache, install}; }

    // A failed assertion here leaves this function but not the test that called it. Truncating
    // matters when the new content is shorter than the old.
    static void write(const QString& path, const QByteArray& content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    /// A picture with something on it, as a drawing gives.
    static QImage picture(const QColor& colour)
    {
        QImage image(22, 22, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // Smoothed edges give half transparent pixels, so a comparison also notices alpha that is
        // lost or rounded on the way to disk and back.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(colour);
        painter.drawEllipse(QRectF(2.5, 3, 16, 15));
        return image;
    }

    // This also expects that the drawing is not found beforehand. A repeated call therefore holds
    // only after something has made the stored picture invalid, such as a changed drawing file.
    void storeOne(const QImage& image)
    {
        DrawingStore one = opened();
        EXPECT_EQ(one.find(drawing, size), std::nullopt);
        one.add(drawing, size, image);
        one.save();
    }
};

TEST_F(DrawingStoreTest, AStartTakesThePictureThatTheStartBeforeHadForTheSameDrawingAndSize)
{
    // The colour is itself partly transparent, with alpha 200, so the inside of the ellipse tests
    // alpha as well as its edge.
    const QImage image = picture(QColor(35, 38, 41, 200));
    storeOne(image);

    DrawingStore next(cache, install);
    const std::optional found = next.find(drawing, size);
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, image);
    EXPECT_EQ(found->format(), image.format());
    EXPECT_EQ(next.find(drawing, QSize(16, 16)), std::nullopt);
    EXPECT_EQ(next.find(folder.filePath("go-last.svg"), size), std::nullopt);
}

TEST_F(DrawingStoreTest, ADrawingWhoseFileChangedOrWentIsReadAgain)
{
    storeOne(picture(Qt::red));
    // Another size, then another time of change with the same size.
    write(drawing, "<svg></svg>");
    // The file grew from 6 to 11 bytes, which is enough to refuse the picture even if the time of
    // change were the same.
    EXPECT_EQ(opened().find(drawing, size), std::nullopt);

    storeOne(picture(Qt::red));
    QFile file(drawing);
    // Qt sets a file's time only through an open file. ReadWrite opens it without emptying it, so
    // the size stays 11 bytes and just the time differs.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(opened().find(drawing, size), std::nullopt);

    storeOne(picture(Qt::red));
    QFile::remove(drawing);
    EXPECT_EQ(opened().find(drawing, size), std::nullopt);
}

TEST_F(DrawingStoreTest, AStoreThatIsDamagedCutShortOrUnwritableHoldsNothingAndIsWrittenAnew)
{
    storeOne(picture(Qt::blue));
    QFile stored(storeFile);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray whole = stored.readAll();
    stored.close();

    // In turn: the end missing, little more than a beginning, foreign text, a changed start and an
    // empty file. Since replace changes an array in place, it works on a copy and whole stays
    // intact for the other cases.
    for (const QByteArray& damaged : {whole.left(whole.size() - 100), whole.left(20), QByteArray("not a store"),
                                      QByteArray(whole).replace(0, 4, "XXXX"), QByteArray()}) {
        write(storeFile, damaged);
        DrawingStore store(cache, install);
        EXPECT_EQ(store.find(drawing, size), std::nullopt) << damaged.size();
        // The next start has it again.
        store.add(drawing, size, picture(Qt::blue));
        // Saving over the damaged file must succeed, or the store would stay useless for later
        // starts as well.
        store.save();
        EXPECT_EQ(opened().find(drawing, size), picture(Qt::blue)) << damaged.size();
    }

    // A cache folder that cannot be made: the start goes on without.
    write(folder.filePath("file"), "");
    // The parent of this cache folder is a plain file, so no folder can be made there. Saving must
    // fail quietly: the same object still answers from memory, while a new one finds nothing.
    DrawingStore unwritable(folder.filePath("file/quendral"), install);
    unwritable.add(drawing, size, picture(Qt::blue));
    unwritable.save();
    EXPECT_EQ(unwritable.find(drawing, size), picture(Qt::blue));
    EXPECT_EQ(DrawingStore(folder.filePath("file/quendral"), install).find(drawing, size), std::nullopt);
}

TEST_F(DrawingStoreTest, QtsOwnPicturesServeTheNextStartUnderTheirNameInTheirOrderBesideTheDrawings)
{
    // The second picture has another size and the colours differ, so pictures that are swapped or
    // forced to one size would show.
    const QList<QImage> pictures{picture(Qt::red), picture(Qt::blue).scaled(11, 13), picture(Qt::green)};
    {
        DrawingStore one = opened();
        EXPECT_EQ(one.findOfQt("close"), std::nullopt);
        one.addOfQt("close", pictures);
        // Nothing, or a picture larger than the store keeps, leaves the name without pictures.
        one.addOfQt("none", {});
        // One picture that is too wide drops the entire list, including the red one that would
        // fit. A partial list would pass for a complete answer.
        one.addOfQt("large", {picture(Qt::red), QImage(2048, 8, QImage::Format_ARGB32_Premultiplied)});
        one.add(drawing, size, picture(Qt::black));
        one.save();
    }
    DrawingStore next = opened();
    EXPECT_EQ(next.findOfQt("close"), pictures);
    EXPECT_EQ(next.findOfQt("none"), std::nullopt);
    EXPECT_EQ(next.findOfQt("large"), std::nullopt);
    // The drawing go-first.svg is in the store, but a lookup among Qt's pictures must not reach it
    // by its name.
    EXPECT_EQ(next.findOfQt("go-first"), std::nullopt);
    EXPECT_EQ(next.find(drawing, size), picture(Qt::black));

    // A store cut short within them holds none of its pictures.
    QFile stored(storeFile);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray whole = stored.readAll();
    stored.close();
    // Ten bytes less at the end cost the pictures at the front too: the file is taken whole or not
    // at all.
    write(storeFile, whole.left(whole.size() - 10));
    DrawingStore cut = opened();
    EXPECT_EQ(cut.findOfQt("close"), std::nullopt);
    EXPECT_EQ(cut.find(drawing, size), std::nullopt);
}

TEST_F(DrawingStoreTest, AChoiceAmongFoldersServesTheNextStartUntilAFileComesOrGoesInOneOfThem)
{
    const QString actions = folder.filePath("actions/22"), places = folder.filePath("places/22");
    for (const QString& each : {actions, places})
        ASSERT_TRUE(QDir().mkpath(each));
    // The folders searched are passed as one text, parted by line breaks. The chosen file is not
    // created in this test, so the choice comes back as it was stored, without a look at the file
    // itself.
    const QString both = actions + '\n' + places, key = "breeze/go-first 22 1", chosen = places + "/go-first.svg";
    const auto storeChoice = [&](const QString& choice) {
        DrawingStore store(cache, install);
        store.addChoice(key, both, choice);
        // An empty choice records that the search found nothing, which spares the next start that
        // search. A missing record is nullopt instead.
        store.addChoice("breeze/go-last 22 1", both, QString());
        store.save();
    };
    storeChoice(chosen);
    {
        DrawingStore next(cache, install);
        EXPECT_EQ(next.findChoice(key, both), chosen);
        EXPECT_EQ(next.findChoice("breeze/go-last 22 1", both), QString()); // none was found: that is a choice too
        EXPECT_EQ(next.findChoice(key, actions), std::nullopt);             // among other folders
        EXPECT_EQ(next.findChoice("breeze/go-up 22 1", both), std::nullopt);
        // The pictures of the store are kept as they were.
        EXPECT_EQ(next.find(drawing, size), std::nullopt);
    }

    // A folder's time of change is kept to the millisecond, and some systems keep it coarser still.
    const auto afterAWhile = [] { QThread::msleep(30); };
    afterAWhile();
    // The new file lands in actions while the chosen one is in places. A change in either folder
    // must void the choice, since a file in another folder could now be the better match.
    write(actions + "/go-first.png", "");
    EXPECT_EQ(opened().findChoice(key, both), std::nullopt);
    {
        // Chosen again, the choices made among the folders before they changed are gone.
        DrawingStore again(cache, install);
        // Only one key is chosen again here. The other one was recorded for the same folders
        // before they changed, so this must not make it valid again.
        again.addChoice(key, both, QString());
        again.save();
        DrawingStore next(cache, install);
        EXPECT_EQ(next.findChoice(key, both), QString());
        EXPECT_EQ(next.findChoice("breeze/go-last 22 1", both), std::nullopt);
    }

    storeChoice(chosen);
    afterAWhile();
    QFile::remove(actions + "/go-first.png");
    EXPECT_EQ(opened().findChoice(key, both), std::nullopt);

    storeChoice(chosen);
    // A folder that is gone has no time of change to compare, and that counts as a change too.
    ASSERT_TRUE(QDir(places).removeRecursively());
    EXPECT_EQ(opened().findChoice(key, both), std::nullopt);
}

TEST_F(DrawingStoreTest, DamagedChoicesAreMadeAgainAndLeaveThePicturesAsTheyAre)
{
    const QString among = folder.path(), key = "breeze/go-first 22 1";
    // Making the cache folder changes the time of the folder above it, which is the one in among.
    // This call has it made before the choice is added, so the recorded time still holds later.
    storeOne(picture(Qt::blue));
    {
        DrawingStore store(cache, install);
        store.addChoice(key, among, drawing);
        store.save();
    }
    // Choices have a file of their own next to the pictures, so damage to one need not cost the
    // other.
    QFile stored(storeFile + "-choices");
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray whole = stored.readAll();
    stored.close();

    for (const QByteArray& damaged : {whole.left(whole.size() - 10), whole.left(6), QByteArray("no choices"),
                                      QByteArray(whole).replace(0, 4, "XXXX"), QByteArray()}) {
        write(storeFile + "-choices", damaged);
        DrawingStore store(cache, install);
        EXPECT_EQ(store.findChoice(key, among), std::nullopt) << damaged.size();
        EXPECT_EQ(store.find(drawing, size), picture(Qt::blue)) << damaged.size();
        store.addChoice(key, among, drawing);
        store.save();
        EXPECT_EQ(opened().findChoice(key, among), drawing) << damaged.size();
    }
}

TEST_F(DrawingStoreTest, EachInstallReadsOnlyItsOwnPicturesAndTheStoreOfAnInstallThatIsGoneGoes)
{
    // Both installs draw the same drawing of the theme, each into a store of its own.
    const QString copy = folder.filePath("copy/share/quendral"), third = folder.filePath("third/share/quendral");
    for (const QString& each : {copy, third})
        ASSERT_TRUE(QDir().mkpath(each));
    storeOne(picture(Qt::red));
    {
        DrawingStore other(cache, copy);
        // The name of the file depends on the install, which is what keeps two installs with one
        // cache folder apart.
        EXPECT_NE(other.file(), storeFile);
        EXPECT_EQ(other.find(drawing, size), std::nullopt);
        other.add(drawing, size, picture(Qt::blue));
        other.save();
    }
    EXPECT_EQ(opened().find(drawing, size), picture(Qt::red));
    EXPECT_EQ(DrawingStore(cache, copy).find(drawing, size), picture(Qt::blue));

    // A store in another install's place, as a copied cache folder has it, is not taken for that install's.
    const QString thirdsFile = DrawingStore(cache, third).file();
    // The file name alone would fit the third install now. The lookup must fail all the same, so
    // the content has to tell whose store it is.
    ASSERT_TRUE(QFile::copy(storeFile, thirdsFile));
    EXPECT_EQ(DrawingStore(cache, third).find(drawing, size), std::nullopt);

    // Once an install is gone, its store goes as another's is written.
    const QString copysFile = DrawingStore(cache, copy).file();
    ASSERT_TRUE(QDir(folder.filePath("copy")).removeRecursively());
    {
        DrawingStore own = opened();
        // A picture at a new size gives save something to write, and the clearing away happens
        // during that write.
        own.add(drawing, QSize(16, 16), picture(Qt::red).scaled(16, 16));
        own.save();
    }
    EXPECT_FALSE(QFile::exists(copysFile));
    // The third install's folder still exists, so its file stays, even though the content was
    // copied from another install.
    EXPECT_TRUE(QFile::exists(thirdsFile));
    EXPECT_EQ(opened().find(drawing, size), picture(Qt::red));
}

TEST_F(DrawingStoreTest, AStoreFullOfPicturesThatTheStartDoesNotUseKeepsThoseThatItDraws)
{
    // The drawing at every other size, as earlier starts or another theme may have left them.
    {
        DrawingStore full = opened();
        QImage dot(1, 1, QImage::Format_ARGB32_Premultiplied);
        dot.fill(Qt::black);
        // This adds 64 times 64, or 4096, pictures. Dots of one pixel keep the file small, so it
        // is their number that fills the store.
        for (int width = 1; width <= 64; ++width) {
            for (int height = 1; height <= 64; ++height)
                full.add(drawing, QSize(width, height), dot);
        }
        full.save();
    }
    const QString next = folder.filePath("go-next.svg");
    write(next, "<svg/>");
    for (const QColor& colour : {QColor(Qt::green), QColor(Qt::blue)}) {
        DrawingStore start = opened();
        // The lookup does more than check: it marks this size as used in this start, and so it
        // must come before save to keep the picture among the thousands.
        EXPECT_TRUE(start.find(drawing, QSize(8, 8)));
        // In the first round nothing is stored for next, so green is added. In the second the
        // green one is found, differs from blue and is replaced, which shows that a full store
        // still takes changes.
        if (start.find(next, size) != picture(colour)) {
            start.add(next, size, picture(colour));
            start.save();
        }
        DrawingStore after = opened();
        EXPECT_EQ(after.find(next, size), picture(colour));
        EXPECT_TRUE(after.find(drawing, QSize(8, 8))); // what the start before used
    }
}

TEST_F(DrawingStoreTest, ThePicturesOfADrawingThatWentGoWithTheStoreThatIsWrittenNext)
{
    storeOne(picture(Qt::red));
    // The time is noted before the file goes, so that it can be put back exactly. With size and
    // time equal, a stored picture would match again, and a failed lookup proves that it was
    // dropped.
    const QDateTime changed = QFileInfo(drawing).lastModified();
    ASSERT_TRUE(QFile::remove(drawing));
    {
        DrawingStore next = opened();
        const QString another = folder.filePath("go-last.svg");
        write(another, "<svg/>");
        // Without an addition there might be nothing to write, and it is the write that drops the
        // pictures of drawings that are gone.
        next.add(another, size, picture(Qt::blue));
        next.save();
    }
    // The same file back, of the same size and time of change: its picture of before is no longer there to take.
    write(drawing, "<svg/>");
    QFile file(drawing);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(changed, QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(opened().find(drawing, size), std::nullopt);
}

} // namespace
} // namespace quendral
