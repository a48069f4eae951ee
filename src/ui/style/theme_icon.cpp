#include "ui/style/theme_icon.h"

#include "platform/base/background.h"
#include "ui/style/drawing_store.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// Qt's own theme icons look for each name in every folder of the theme, twice over (as a bitmap and as a drawing),
// and read each drawing once to see that it is valid and again to draw it. That is most of what the main window
// costs at start. The rules by which a folder is chosen are those of Qt's loader, which this follows.

namespace quendral {
namespace {

/// A folder of the theme, as its index.theme describes it.
struct ThemeFolder {
    enum class Type { Fixed, Scalable, Threshold };

    QString path;
    Type type = Type::Threshold;
    int size = 0;
    int minSize = 0;
    int maxSize = 0;
    int threshold = 2;
    int scale = 1;

    bool fits(int iconSize, int iconScale) const
    {
        if (scale != iconScale)
            return false;
        switch (type) {
        case Type::Fixed: return size == iconSize;
        case Type::Scalable: return iconSize >= minSize && iconSize <= maxSize;
        case Type::Threshold: return iconSize >= size - threshold && iconSize <= size + threshold;
        }
        return false;
    }
};

struct Theme {
    QString name;
    QStringList searchPaths;
    QStringList contentFolders;
    /// In Qt's order: that of the keys "folder/Size".
    std::vector<ThemeFolder> folders;
};

/// The keys of a folder's section that decide which sizes it serves; the others (its context, ...) are not kept.
struct FolderKeys {
    std::optional<QByteArray> size, type, threshold, minSize, maxSize, scale;

    std::optional<QByteArray>* named(QByteArrayView key)
    {
        if (key == "Size")
            return &size;
        if (key == "Type")
            return &type;
        if (key == "Threshold")
            return &threshold;
        if (key == "MinSize")
            return &minSize;
        if (key == "MaxSize")
            return &maxSize;
        if (key == "Scale")
            return &scale;
        return nullptr;
    }
};

int number(const std::optional<QByteArray>& value, int fallback)
{
    if (!value)
        return fallback;
    bool ok = false;
    const int number = value->toInt(&ok);
    return ok ? number : 0;
}

std::vector<ThemeFolder> readIndex(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A theme's index has hundreds of lines, of which a folder's size and type are a few; the texts are made only for
    // the names of its sections.
    const QByteArray index = file.readAll();
    QHash<QString, FolderKeys> sections;
    FolderKeys* section = &sections[QString()];
    for (qsizetype from = 0; from < index.size();) {
        qsizetype to = index.indexOf('\n', from);
        if (to < 0)
            to = index.size();
        const QByteArrayView line = QByteArrayView(index).sliced(from, to - from).trimmed();
        from = to + 1;
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            section = &sections[QString::fromUtf8(line.sliced(1, line.size() - 2)).trimmed()];
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0)
            continue;
        if (std::optional<QByteArray>* value = section->named(line.first(equals).trimmed()))
            *value = line.sliced(equals + 1).trimmed().toByteArray();
    }

    // In Qt's order, that of the keys "folder/Size", which is not always the folders' own.
    std::vector<std::pair<QString, ThemeFolder>> folders;
    for (auto entry = sections.cbegin(); entry != sections.cend(); ++entry) {
        const FolderKeys& keys = entry.value();
        const int size = number(keys.size, 0);
        if (size == 0)
            continue;
        ThemeFolder folder{.path = entry.key(), .size = size};
        const QByteArray type = keys.type.value_or(QByteArray());
        folder.type = type == "Fixed"      ? ThemeFolder::Type::Fixed
                      : type == "Scalable" ? ThemeFolder::Type::Scalable
                                           : ThemeFolder::Type::Threshold;
        folder.threshold = number(keys.threshold, 2);
        folder.minSize = number(keys.minSize, size);
        folder.maxSize = number(keys.maxSize, size);
        folder.scale = number(keys.scale, 1);
        folders.emplace_back(folder.path + "/Size", folder);
    }
    std::ranges::sort(folders, {}, &std::pair<QString, ThemeFolder>::first);
    std::vector<ThemeFolder> ordered;
    ordered.reserve(folders.size());
    for (auto& [key, folder] : folders)
        ordered.push_back(std::move(folder));
    return ordered;
}

Theme readTheme(const QString& name, const QStringList& searchPaths)
{
    Theme theme{.name = name, .searchPaths = searchPaths};
    for (const QString& searchPath : searchPaths) {
        const QString folder = searchPath + '/' + name;
        if (!QDir(folder).exists())
            continue;
        theme.contentFolders << folder;
        if (theme.folders.empty() && QFile::exists(folder + "/index.theme"))
            theme.folders = readIndex(folder + "/index.theme");
    }
    return theme;
}

/// The theme of the icons that are read ahead, whose index a worker reads while the start goes on.
struct ThemeAhead {
    QString name;
    QStringList searchPaths;
    std::shared_future<Theme> theme;
};

ThemeAhead& themeAhead()
{
    static ThemeAhead ahead;
    return ahead;
}

/// On the main thread, which alone may ask Qt for the theme.
std::shared_future<Theme> startReadingTheme()
{
    ThemeAhead& ahead = themeAhead();
    const QString name = QIcon::themeName();
    const QStringList searchPaths = QIcon::themeSearchPaths();
    if (!ahead.theme.valid() || ahead.name != name || ahead.searchPaths != searchPaths)
        ahead = {name, searchPaths, onThreadOfItsOwn([name, searchPaths] { return readTheme(name, searchPaths); })};
    return ahead.theme;
}

const Theme& currentTheme()
{
    static std::optional<Theme> theme;
    const QString name = QIcon::themeName();
    const QStringList searchPaths = QIcon::themeSearchPaths();
    if (theme && theme->name == name && theme->searchPaths == searchPaths)
        return *theme;
    const ThemeAhead& ahead = themeAhead();
    const bool readAhead = ahead.theme.valid() && ahead.name == name && ahead.searchPaths == searchPaths;
    theme = readAhead ? ahead.theme.get() : readTheme(name, searchPaths);
    return *theme;
}

/// The folder and drawing that Qt's theme icon takes for that size, when a folder that fits the size has the icon;
/// empty when it has none, or when Qt would take a bitmap.
struct Choice {
    std::optional<ThemeFolder> folder;
    QString drawing;
};

Choice choose(const Theme& theme, const QString& name, int iconSize, int iconScale)
{
    if (theme.name.isEmpty())
        return {};
    Choice choice;
    // The names of a folder's bitmap and drawing are one text whose end is changed, made once a folder.
    QString path;
    for (const QString& content : theme.contentFolders) {
        for (const ThemeFolder& folder : theme.folders) {
            if (!folder.fits(iconSize, iconScale))
                continue;
            path.clear();
            path.reserve(content.size() + folder.path.size() + name.size() + 6);
            path.append(content).append(u'/').append(folder.path).append(u'/').append(name).append(u".png");
            // Qt puts every bitmap before the drawings.
            if (QFile::exists(path))
                return {};
            path.chop(3);
            path.append(u"svg");
            if (QFile::exists(path))
                choice = {folder, path};
        }
    }
    return choice;
}

QString choiceKey(const Theme& theme, const QString& name, int iconSize, int iconScale)
{
    return QString("%1/%2 %3 %4").arg(theme.name, name).arg(iconSize).arg(iconScale);
}

/// The folders that choose() looks in for a size, in its order, each with its place in the theme.
struct LookedIn {
    QStringList paths;
    std::vector<ThemeFolder> folders;
    /// The paths, one a line.
    QString lines;
};

/// Made once for each theme and size, since the icons of one size share them.
std::shared_ptr<const LookedIn> foldersLookedIn(const Theme& theme, int iconSize, int iconScale)
{
    static std::mutex mutex;
    static QHash<QString, std::shared_ptr<const LookedIn>> known;
    const QString key =
        QString("%1 %2 %3 %4").arg(theme.name, theme.contentFolders.join(u'|')).arg(iconSize).arg(iconScale);
    const std::lock_guard lock(mutex);
    if (const auto found = known.constFind(key); found != known.cend())
        return *found;
    auto lookedIn = std::make_shared<LookedIn>();
    for (const QString& content : theme.contentFolders) {
        for (const ThemeFolder& folder : theme.folders) {
            if (folder.fits(iconSize, iconScale)) {
                lookedIn->paths << content + '/' + folder.path;
                lookedIn->folders.push_back(folder);
            }
        }
    }
    lookedIn->lines = lookedIn->paths.join(u'\n');
    return *known.insert(key, std::move(lookedIn));
}

/// As choose(), where a start before made the same choice among folders that still hold the same files: it looks at
/// each folder once rather than for two files of each icon in it.
Choice chooseOnce(const Theme& theme, const QString& name, int iconSize, int iconScale, DrawingStore& store)
{
    if (theme.name.isEmpty())
        return {};
    const std::shared_ptr<const LookedIn> lookedIn = foldersLookedIn(theme, iconSize, iconScale);
    const QString key = choiceKey(theme, name, iconSize, iconScale);
    if (const std::optional drawing = store.findChoice(key, lookedIn->lines)) {
        if (drawing->isEmpty())
            return {};
        for (std::size_t at = 0; at < lookedIn->folders.size(); ++at) {
            if (*drawing == lookedIn->paths[qsizetype(at)] + u'/' + name + ".svg")
                return {lookedIn->folders[at], *drawing};
        }
    }
    const Choice choice = choose(theme, name, iconSize, iconScale);
    store.addChoice(key, lookedIn->lines, choice.drawing);
    return choice;
}

QString drawingKey(const QString& drawing, const QSize& size)
{
    return QString("%1 %2x%3").arg(drawing).arg(size.width()).arg(size.height());
}

/// As Qt reads a drawing of the theme: kept in proportion within the size.
QImage readDrawing(const QString& drawing, const QSize& size)
{
    QImageReader reader(drawing, "svg");
    reader.setAutoDetectImageFormat(false);
    QSize actual = reader.size();
    if (!actual.isNull())
        actual.scale(size, Qt::KeepAspectRatio);
    if (actual.isEmpty())
        return {};
    reader.setScaledSize(actual);
    return reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

/// The style and palette that a worker draws icons disabled with, as they were on the main thread when it began.
struct Styling {
    const QStyle* style = nullptr;
    QStyleOption option;
};

/// A picture drawn in a mode, which the icons take only while the style and palette are still those it was drawn with.
struct Styled {
    QImage picture;
    const QStyle* style = nullptr;
    QPalette palette;
};

/// What workers have found and read ahead, for the icons to take on the main thread.
struct ReadAhead {
    std::mutex mutex;
    QHash<QString, Choice> choices;
    QHash<QString, QImage> drawings;
    QHash<QString, Styled> disabled;
    std::vector<std::shared_future<void>> work;
};

ReadAhead& readAhead()
{
    static ReadAhead ahead;
    return ahead;
}

template <typename Value>
std::optional<Value> takenAhead(QHash<QString, Value> ReadAhead::*found, const QString& key)
{
    ReadAhead& ahead = readAhead();
    const std::lock_guard lock(ahead.mutex);
    if (auto value = (ahead.*found).find(key); value != (ahead.*found).end())
        return *value;
    return std::nullopt;
}

/// The picture of a drawing as the start had it before, else as read now.
QImage storedOrRead(DrawingStore& store, const QString& drawing, const QSize& size)
{
    if (std::optional stored = store.find(drawing, size))
        return *stored;
    const QImage read = readDrawing(drawing, size);
    store.add(drawing, size, read);
    return read;
}

QStyleOption optionOf(const QPalette& palette)
{
    QStyleOption option;
    option.palette = palette;
    return option;
}

/// As the style draws a picture in a mode; the picture itself where the style gives none.
QPixmap styled(const QStyle& style, QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption& option)
{
    const QPixmap styled = style.generatedIconPixmap(mode, pixmap, &option);
    return styled.isNull() ? pixmap : styled;
}

void readIcons(const Theme& theme, const QList<std::pair<QString, int>>& icons, const std::optional<Styling>& disabled)
{
    ReadAhead& ahead = readAhead();
    DrawingStore& store = DrawingStore::ofUser();
    for (const auto& [name, side] : icons) {
        const QSize size(side, side);
        const Choice choice = chooseOnce(theme, name, side, 1, store);
        const QImage drawing = choice.folder ? storedOrRead(store, choice.drawing, size) : QImage();
        std::optional<Styled> greyed;
        if (disabled && !drawing.isNull())
            greyed = Styled{
                styled(*disabled->style, QIcon::Disabled, QPixmap::fromImage(drawing), disabled->option).toImage(),
                disabled->style, disabled->option.palette};
        const std::lock_guard lock(ahead.mutex);
        ahead.choices.insert(choiceKey(theme, name, side, 1), choice);
        if (choice.folder)
            ahead.drawings.insert(drawingKey(choice.drawing, size), drawing);
        if (greyed)
            ahead.disabled.insert(drawingKey(choice.drawing, size), *std::move(greyed));
    }
    store.save();
}

class FastThemeIconEngine final : public QIconEngine {
public:
    explicit FastThemeIconEngine(const QString& name) : m_name(name) {}

    QIconEngine* clone() const override { return new FastThemeIconEngine(m_name); }
    QString key() const override { return QStringLiteral("FastThemeIconEngine"); }
    QString iconName() override { return m_name; }

    bool isNull() override
    {
        for (const int size : {22, 16, 32})
            if (choiceFor(size, 1).folder)
                return false;
        return qtIcon().isNull();
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const int iconSize = std::min(size.width(), size.height());
        const Choice& choice = choiceFor(iconSize, 1);
        if (!choice.folder)
            return qtIcon().actualSize(size, mode, state);
        if (choice.folder->type == ThemeFolder::Type::Scalable)
            return size;
        const int side = std::min(choice.folder->size * choice.folder->scale, iconSize);
        return {side, side};
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const int iconSize = std::min(size.width(), size.height());
        const Choice& choice = choiceFor(iconSize, 1);
        if (!choice.folder)
            return qtIcon().pixmap(size, 1.0, mode, state);
        const bool scalable = choice.folder->type == ThemeFolder::Type::Scalable;
        return drawn(choice.drawing, scalable ? size : QSize(iconSize, iconSize), mode);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        const int integerScale = static_cast<int>(std::ceil(scale));
        const Choice& choice = choiceFor(std::min(size.width(), size.height()) / integerScale, integerScale);
        if (!choice.folder)
            return qtIcon().pixmap(size / scale, scale, mode, state);
        return drawn(choice.drawing, size, mode);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return qtIcon().availableSizes(mode, state);
    }

private:
    const Choice& choiceFor(int iconSize, int iconScale)
    {
        const auto key = std::pair(iconSize, iconScale);
        auto found = m_choices.find(key);
        if (found == m_choices.end()) {
            const Theme& theme = currentTheme();
            const std::optional choice = takenAhead(&ReadAhead::choices, choiceKey(theme, m_name, iconSize, iconScale));
            found = m_choices.insert(key, choice ? *choice : choose(theme, m_name, iconSize, iconScale));
        }
        return *found;
    }

    /// As Qt draws a drawing of the theme, styled for the mode.
    QPixmap drawn(const QString& drawing, const QSize& size, QIcon::Mode mode)
    {
        const QString key = QString("%1 %2x%3 %4").arg(drawing).arg(size.width()).arg(size.height()).arg(int(mode));
        if (const auto found = m_pixmaps.find(key); found != m_pixmaps.end())
            return *found;
        QPixmap pixmap;
        if (mode == QIcon::Normal) {
            const std::optional image = takenAhead(&ReadAhead::drawings, drawingKey(drawing, size));
            pixmap = QPixmap::fromImage(image ? *image : readDrawing(drawing, size));
        } else if (const std::optional ahead = mode == QIcon::Disabled
                                                   ? takenAhead(&ReadAhead::disabled, drawingKey(drawing, size))
                                                   : std::nullopt;
                   ahead && ahead->style == QApplication::style() && ahead->palette == QGuiApplication::palette()) {
            pixmap = QPixmap::fromImage(ahead->picture);
        } else if (pixmap = drawn(drawing, size, QIcon::Normal); !pixmap.isNull()) {
            pixmap = styled(*QApplication::style(), mode, pixmap, optionOf(QGuiApplication::palette()));
        }
        m_pixmaps.insert(key, pixmap);
        return pixmap;
    }

    QIcon& qtIcon()
    {
        if (!m_qtIcon)
            m_qtIcon = QIcon::fromTheme(m_name);
        return *m_qtIcon;
    }

    QString m_name;
    QHash<std::pair<int, int>, Choice> m_choices;
    QHash<QString, QPixmap> m_pixmaps;
    std::optional<QIcon> m_qtIcon;
};

class DrawnAheadIconEngine final : public QIconEngine {
public:
    /// Hands out `drawn`, of which the first `listed` are the sizes that it says it has, and draws every other
    /// picture as `icon` does.
    DrawnAheadIconEngine(const QIcon& icon, const QList<QImage>& drawn, qsizetype listed)
        : m_icon(icon), m_drawn(drawn), m_listed(listed)
    {
    }
    /// The same for the icon of a drawing's file, which is made only once a picture other than those is asked for.
    DrawnAheadIconEngine(const QString& drawing, const QList<QImage>& drawn, qsizetype listed)
        : m_drawing(drawing), m_drawn(drawn), m_listed(listed)
    {
    }

    QIconEngine* clone() const override
    {
        return m_icon ? new DrawnAheadIconEngine(*m_icon, m_drawn, m_listed)
                      : new DrawnAheadIconEngine(m_drawing, m_drawn, m_listed);
    }
    QString key() const override { return QStringLiteral("DrawnAheadIconEngine"); }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return m_drawn.isEmpty() && icon().isNull(); }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // A picture drawn ahead at a size is the size that the icon gives for it.
        if (mode == QIcon::Normal && state == QIcon::Off && drawnAt(size) >= 0)
            return size;
        return icon().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (mode == QIcon::Normal && state == QIcon::Off)
            if (const qsizetype at = drawnAt(size); at >= 0)
                return drawnPixmap(at);
        return icon().pixmap(size, 1.0, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // As a drawing's icon paints itself: its picture at the size of the device's pixels that it covers.
        if (mode == QIcon::Normal && state == QIcon::Off && painter->device())
            if (const qsizetype at = drawnAt(rect.size() * painter->device()->devicePixelRatio()); at >= 0) {
                painter->drawPixmap(rect, drawnPixmap(at));
                return;
            }
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        if (mode != QIcon::Normal || state != QIcon::Off)
            return icon().availableSizes(mode, state);
        QList<QSize> sizes;
        for (qsizetype at = 0; at < m_listed; ++at)
            sizes << m_drawn[at].size();
        return sizes;
    }

private:
    qsizetype drawnAt(const QSize& size) const
    {
        const auto found = std::ranges::find(m_drawn, size, &QImage::size);
        return found == m_drawn.end() ? -1 : found - m_drawn.begin();
    }

    /// Taken into a pixmap on the main thread, once.
    const QPixmap& drawnPixmap(qsizetype at)
    {
        if (m_pixmaps.size() != m_drawn.size())
            m_pixmaps.resize(m_drawn.size());
        if (m_pixmaps[at].isNull())
            m_pixmaps[at] = QPixmap::fromImage(m_drawn[at]);
        return m_pixmaps[at];
    }

    QIcon& icon()
    {
        if (!m_icon)
            m_icon = QIcon(m_drawing);
        return *m_icon;
    }

    QString m_drawing;
    std::optional<QIcon> m_icon;
    QList<QImage> m_drawn;
    qsizetype m_listed = 0;
    QList<QPixmap> m_pixmaps;
};

} // namespace

QIcon drawnAhead(const QIcon& icon, const QList<int>& sides)
{
    QList<QImage> drawn;
    for (const int side : sides) {
        // As the icon draws itself for a pixmap of that size.
        if (const QImage picture = icon.pixmap(QSize(side, side), 1.0).toImage(); picture.size() == QSize(side, side))
            drawn << picture;
    }
    return QIcon(new DrawnAheadIconEngine(icon, drawn, drawn.size()));
}

QIcon drawnAhead(const QString& drawing, const QList<int>& sides, DrawingStore& store, const QList<int>& unlisted)
{
    // The drawing's own icon, and the plugin that draws it, are only had for a picture that the store lacks.
    std::optional<QIcon> icon;
    QList<QImage> drawn;
    qsizetype listed = 0;
    for (const QList<int>* list : {&sides, &unlisted}) {
        for (const int side : *list) {
            const QSize size(side, side);
            std::optional picture = store.find(drawing, size);
            if (!picture) {
                if (!icon)
                    icon = QIcon(drawing);
                picture = icon->pixmap(size, 1.0).toImage();
                store.add(drawing, size, *picture);
            }
            if (picture->size() == size)
                drawn << *picture;
        }
        if (list == &sides)
            listed = drawn.size();
    }
    store.save();
    return QIcon(icon ? new DrawnAheadIconEngine(*icon, drawn, listed)
                      : new DrawnAheadIconEngine(drawing, drawn, listed));
}

std::shared_future<void> readThemeIconsAhead(const QList<std::pair<QString, int>>& icons, AlsoDisabled alsoDisabled)
{
    return readThemeIconsAhead([icons] { return icons; }, alsoDisabled);
}

std::shared_future<void> readThemeIconsAhead(std::function<QList<std::pair<QString, int>>()> icons,
                                             AlsoDisabled alsoDisabled)
{
    std::optional<Styling> disabled;
    if (alsoDisabled == AlsoDisabled::Yes)
        disabled = Styling{QApplication::style(), optionOf(QGuiApplication::palette())};
    ReadAhead& ahead = readAhead();
    const std::lock_guard lock(ahead.mutex);
    return ahead.work.emplace_back(onThreadOfItsOwn(
        [theme = startReadingTheme(), icons, disabled] { readIcons(theme.get(), icons(), disabled); }));
}

void finishReadingThemeIconsAhead()
{
    ReadAhead& ahead = readAhead();
    std::vector<std::shared_future<void>> work;
    {
        const std::lock_guard lock(ahead.mutex);
        work = ahead.work;
    }
    // The workers take the lock as they finish.
    for (const std::shared_future<void>& worker : work)
        worker.wait();
}

void loadImagePlugins()
{
    QBuffer nothing;
    nothing.open(QIODevice::ReadOnly);
    QImageReader(&nothing, "png").canRead();
}

QIcon fastThemeIcon(const QString& name)
{
    // A button without an icon names none. Qt would search every folder of the theme for that empty name: 5 ms at the
    // first device window of a start.
    if (name.isEmpty())
        return {};
    if (QDir::isAbsolutePath(name))
        return QIcon::fromTheme(name);
    static QHash<QString, QIcon> icons;
    const QString key = QIcon::themeName() + '/' + name;
    if (const auto found = icons.find(key); found != icons.end())
        return *found;
    return *icons.insert(key, QIcon(new FastThemeIconEngine(name)));
}

} // namespace quendral
