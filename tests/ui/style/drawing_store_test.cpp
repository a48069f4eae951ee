#include "ui/style/drawing_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <gmock/gmock.h>

namespace quendral {
namespace {

struct DrawingStoreTest : testing::Test {
    QTemporaryDir folder;
    const QString storeFile = folder.filePath("cache/quendral/theme-drawings");
    const QString drawing = folder.filePath("go-first.svg");
    const QSize size{22, 22};

    DrawingStoreTest() { write(drawing, "<svg/>"); }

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
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(colour);
        painter.drawEllipse(QRectF(2.5, 3, 16, 15));
        return image;
    }

    void storeOne(const QImage& image)
    {
        DrawingStore store(storeFile);
        EXPECT_EQ(store.find(drawing, size), std::nullopt);
        store.add(drawing, size, image);
        store.save();
    }
};

TEST_F(DrawingStoreTest, AStartTakesThePictureThatTheStartBeforeHadForTheSameDrawingAndSize)
{
    const QImage image = picture(QColor(35, 38, 41, 200));
    storeOne(image);

    DrawingStore next(storeFile);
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
    EXPECT_EQ(DrawingStore(storeFile).find(drawing, size), std::nullopt);

    storeOne(picture(Qt::red));
    QFile file(drawing);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(DrawingStore(storeFile).find(drawing, size), std::nullopt);

    storeOne(picture(Qt::red));
    QFile::remove(drawing);
    EXPECT_EQ(DrawingStore(storeFile).find(drawing, size), std::nullopt);
}

TEST_F(DrawingStoreTest, AStoreThatIsDamagedCutShortOrUnwritableHoldsNothingAndIsWrittenAnew)
{
    storeOne(picture(Qt::blue));
    QFile stored(storeFile);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray whole = stored.readAll();
    stored.close();

    for (const QByteArray& damaged : {whole.left(whole.size() - 100), whole.left(20), QByteArray("not a store"),
                                      QByteArray(whole).replace(0, 4, "XXXX"), QByteArray()}) {
        write(storeFile, damaged);
        DrawingStore store(storeFile);
        EXPECT_EQ(store.find(drawing, size), std::nullopt) << damaged.size();
        // The next start has it again.
        store.add(drawing, size, picture(Qt::blue));
        store.save();
        EXPECT_EQ(DrawingStore(storeFile).find(drawing, size), picture(Qt::blue)) << damaged.size();
    }

    // A cache folder that cannot be made: the start goes on without.
    write(folder.filePath("file"), "");
    DrawingStore unwritable(folder.filePath("file/quendral/theme-drawings"));
    unwritable.add(drawing, size, picture(Qt::blue));
    unwritable.save();
    EXPECT_EQ(unwritable.find(drawing, size), picture(Qt::blue));
    EXPECT_EQ(DrawingStore(folder.filePath("file/quendral/theme-drawings")).find(drawing, size), std::nullopt);
}

TEST_F(DrawingStoreTest, AChoiceAmongFoldersServesTheNextStartUntilAFileComesOrGoesInOneOfThem)
{
    const QString actions = folder.filePath("actions/22"), places = folder.filePath("places/22");
    for (const QString& each : {actions, places})
        ASSERT_TRUE(QDir().mkpath(each));
    const QString both = actions + '\n' + places, key = "breeze/go-first 22 1", chosen = places + "/go-first.svg";
    const auto storeChoice = [&](const QString& choice) {
        DrawingStore store(storeFile);
        store.addChoice(key, both, choice);
        store.addChoice("breeze/go-last 22 1", both, QString());
        store.save();
    };
    storeChoice(chosen);
    {
        DrawingStore next(storeFile);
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
    write(actions + "/go-first.png", "");
    EXPECT_EQ(DrawingStore(storeFile).findChoice(key, both), std::nullopt);
    {
        // Chosen again, the choices made among the folders before they changed are gone.
        DrawingStore again(storeFile);
        again.addChoice(key, both, QString());
        again.save();
        DrawingStore next(storeFile);
        EXPECT_EQ(next.findChoice(key, both), QString());
        EXPECT_EQ(next.findChoice("breeze/go-last 22 1", both), std::nullopt);
    }

    storeChoice(chosen);
    afterAWhile();
    QFile::remove(actions + "/go-first.png");
    EXPECT_EQ(DrawingStore(storeFile).findChoice(key, both), std::nullopt);

    storeChoice(chosen);
    ASSERT_TRUE(QDir(places).removeRecursively());
    EXPECT_EQ(DrawingStore(storeFile).findChoice(key, both), std::nullopt);
}

TEST_F(DrawingStoreTest, DamagedChoicesAreMadeAgainAndLeaveThePicturesAsTheyAre)
{
    const QString among = folder.path(), key = "breeze/go-first 22 1";
    storeOne(picture(Qt::blue));
    {
        DrawingStore store(storeFile);
        store.addChoice(key, among, drawing);
        store.save();
    }
    QFile stored(storeFile + "-choices");
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray whole = stored.readAll();
    stored.close();

    for (const QByteArray& damaged : {whole.left(whole.size() - 10), whole.left(6), QByteArray("no choices"),
                                      QByteArray(whole).replace(0, 4, "XXXX"), QByteArray()}) {
        write(storeFile + "-choices", damaged);
        DrawingStore store(storeFile);
        EXPECT_EQ(store.findChoice(key, among), std::nullopt) << damaged.size();
        EXPECT_EQ(store.find(drawing, size), picture(Qt::blue)) << damaged.size();
        store.addChoice(key, among, drawing);
        store.save();
        EXPECT_EQ(DrawingStore(storeFile).findChoice(key, among), drawing) << damaged.size();
    }
}

} // namespace
} // namespace quendral
