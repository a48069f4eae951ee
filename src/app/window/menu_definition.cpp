#include "app/window/menu_definition.h"

#include "lib/translation/translation.h"
#include "platform/base/background.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <optional>

namespace quendral {
namespace {

using namespace std::chrono_literals;

using Entries = std::vector<MenuEntry>;

/// The groups from left to right: their names in the files, and their captions.
constexpr std::pair<const char*, const char*> groupNames[] = {
    {"weighing", "Wegen"},     {"lists", "Consultatie en lijsten"}, {"masterdata", "Basisgegevens"},
    {"devices", "Toestellen"}, {"claims", "Schadedossiers"},        {"settings", "Instellingen"},
    {"system", "Systeem"},
};

Error notUnderstood(const QString& text)
{
    // Read ahead on a worker, the menu only has to fail there: it is read again on the main thread, which knows the
    // user's language.
    const QString reason = "\"%1\" wordt niet begrepen";
    const bool onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    return Error((onMainThread ? translated(reason) : reason).arg(text));
}

/// The cells of a line between its bars, without the blanks around them.
QList<QStringView> cellsOf(QStringView line)
{
    QList<QStringView> cells = line.split(u'|');
    for (QStringView& cell : cells)
        cell = cell.trimmed();
    return cells;
}

int orderIn(QStringView cell)
{
    bool isNumber = false;
    const int order = cell.toInt(&isNumber);
    if (!isNumber)
        throw notUnderstood(cell.toString());
    return order;
}

MenuEntry& place(Entries& entries, MenuEntry entry)
{
    return *entries.insert(std::ranges::upper_bound(entries, entry.order, {}, &MenuEntry::order), std::move(entry));
}

/// What a heading of a file names: `group`, or `group | order | caption` for a submenu of it.
struct Section {
    std::size_t group = 0;
    std::optional<MenuEntry> submenu;
    Entries entries;
};

Section sectionOf(QStringView heading)
{
    const QList<QStringView> cells = cellsOf(heading);
    const auto* name =
        std::ranges::find_if(groupNames, [&](const auto& each) { return cells[0] == QLatin1StringView(each.first); });
    if (name == std::end(groupNames) || (cells.size() != 1 && cells.size() != 3))
        throw notUnderstood(heading.toString());
    Section section{.group = std::size_t(name - groupNames)};
    if (cells.size() == 3)
        section.submenu = MenuEntry{orderIn(cells[1]), cells[2].toString()};
    return section;
}

/// Files that name the same submenu share it.
MenuEntry& placeOf(Entries& groups, Section& section)
{
    MenuEntry& group = groups[section.group];
    if (!section.submenu)
        return group;
    const auto isIt = [&](const MenuEntry& entry) {
        return entry.action.isEmpty() && entry.caption == section.submenu->caption;
    };
    const auto submenu = std::ranges::find_if(group.entries, isIt);
    return submenu != group.entries.end() ? *submenu : place(group.entries, std::move(*section.submenu));
}

void applyOption(MenuEntry& entry, QStringView option)
{
    const qsizetype blank = option.indexOf(u' ');
    const QStringView name = option.first(blank < 0 ? option.size() : blank);
    const QStringView value = blank < 0 ? QStringView() : option.sliced(blank + 1).trimmed();
    if (name == u"icon")
        entry.icon = value.toString();
    else if (name == u"key")
        entry.key = value.toString();
    else if (name == u"if")
        entry.condition = Expression::parse(value.toString());
    else if (option == u"toolbar")
        entry.onToolBar = true;
    else
        throw notUnderstood(option.toString());
}

/// `order | caption | action`, then any options.
MenuEntry entryOf(QStringView line)
{
    const QList<QStringView> cells = cellsOf(line);
    if (cells.size() < 3 || std::ranges::any_of(cells, &QStringView::isEmpty))
        throw notUnderstood(line.toString());
    MenuEntry entry{orderIn(cells[0]), cells[1].toString(), cells[2].toString()};
    for (const QStringView option : cells.sliced(3))
        applyOption(entry, option);
    return entry;
}

MenuDefinition readShipped()
{
    MenuDefinition menu;
    for (const QString& file : filesIn(shippedData("menus"), "*.menu"))
        menu.add(file);
    return menu;
}

/// The shipped menu, read by the worker that readShippedAhead() begins, unless the main thread needs it first. Threads
/// are made one after another, and one can wait for a library that another loads: a worker that has not begun by then
/// would keep the main thread waiting longer than reading it itself.
class ShippedReading {
public:
    ShippedReading() : m_read(m_task.get_future().share()) {}

    void readUnlessBegun()
    {
        if (!m_begun.exchange(true))
            m_task();
    }
    /// What it read or raised, once it has read it.
    const std::shared_future<MenuDefinition>& read() const { return m_read; }

private:
    std::packaged_task<MenuDefinition()> m_task{readShipped};
    std::atomic<bool> m_begun = false;
    std::shared_future<MenuDefinition> m_read;
};

std::shared_ptr<ShippedReading>& readingAhead()
{
    static std::shared_ptr<ShippedReading> reading;
    return reading;
}

void addIconsOnToolBar(const std::vector<MenuEntry>& entries, QStringList& icons)
{
    for (const MenuEntry& entry : entries) {
        if (entry.onToolBar && !entry.icon.isEmpty() && !icons.contains(entry.icon))
            icons << entry.icon;
        addIconsOnToolBar(entry.entries, icons);
    }
}

} // namespace

MenuDefinition MenuDefinition::shipped()
{
    if (const std::shared_ptr ahead = std::exchange(readingAhead(), nullptr)) {
        // A worker that has begun but not ended may be waiting for a core or for a library that another loads: this
        // thread then reads the menu itself rather than wait for it.
        ahead->readUnlessBegun();
        if (ahead->read().wait_for(0s) == std::future_status::ready) {
            try {
                return ahead->read().get();
            } catch (const Error&) {
                // Read again below, for the message in the user's language.
            }
        }
    }
    return readShipped();
}

void MenuDefinition::readShippedAhead()
{
    if (!readingAhead()) {
        readingAhead() = std::make_shared<ShippedReading>();
        beginThread([reading = readingAhead()] { reading->readUnlessBegun(); });
    }
}

std::function<QStringList()> MenuDefinition::toolBarIconsAhead()
{
    return [reading = readingAhead()] {
        QStringList icons;
        if (reading) {
            try {
                addIconsOnToolBar(reading->read().get().groups(), icons);
            } catch (const Error&) {
                // shipped() says what is wrong.
            }
        }
        return icons;
    };
}

MenuDefinition::MenuDefinition()
{
    for (const auto& [name, caption] : groupNames)
        m_groups.push_back({.caption = caption});
}

void MenuDefinition::add(const QString& path)
{
    // The whole file is read before anything of it is added, so that one at fault adds nothing.
    std::vector<Section> sections;
    const QStringList lines = readLines(path);
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QStringView line = QStringView(lines[index]).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        try {
            if (line.startsWith(u'[') && line.endsWith(u']'))
                sections.push_back(sectionOf(line.sliced(1).chopped(1)));
            else if (!sections.empty())
                place(sections.back().entries, entryOf(line));
            else
                throw notUnderstood(line.toString());
        } catch (const Error& error) {
            throw FileError(path + ':' + QString::number(index + 1), error.message());
        }
    }
    for (Section& section : sections) {
        Entries& entries = placeOf(m_groups, section).entries;
        for (MenuEntry& entry : section.entries)
            place(entries, std::move(entry));
    }
}

} // namespace quendral
