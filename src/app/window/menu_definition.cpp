#include "app/window/menu_definition.h"

#include "lib/translation/translation.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"

#include <QCoreApplication>
#include <QThread>

#include <future>
#include <optional>

namespace quendral {
namespace {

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

QStringList cellsOf(const QString& line)
{
    QStringList cells = line.split(u'|');
    for (QString& cell : cells)
        cell = cell.trimmed();
    return cells;
}

int orderIn(const QString& cell)
{
    bool isNumber = false;
    const int order = cell.toInt(&isNumber);
    if (!isNumber)
        throw notUnderstood(cell);
    return order;
}

MenuEntry& place(Entries& entries, MenuEntry entry)
{
    return *entries.insert(std::ranges::upper_bound(entries, entry.order, {}, &MenuEntry::order), std::move(entry));
}

/// `group` or `group | order | caption`. Files that name the same submenu share it.
MenuEntry& sectionOf(Entries& groups, const QString& heading)
{
    const QStringList cells = cellsOf(heading);
    const auto* name = std::ranges::find_if(groupNames, [&](const auto& each) { return cells[0] == each.first; });
    if (name == std::end(groupNames) || (cells.size() != 1 && cells.size() != 3))
        throw notUnderstood(heading);
    MenuEntry& group = groups[name - groupNames];
    if (cells.size() == 1)
        return group;

    const auto isIt = [&](const MenuEntry& entry) { return entry.action.isEmpty() && entry.caption == cells[2]; };
    const auto submenu = std::ranges::find_if(group.entries, isIt);
    return submenu != group.entries.end() ? *submenu : place(group.entries, {orderIn(cells[1]), cells[2]});
}

void applyOption(MenuEntry& entry, const QString& option)
{
    const QString name = option.section(u' ', 0, 0), value = option.section(u' ', 1).trimmed();
    if (name == "icon")
        entry.icon = value;
    else if (name == "key")
        entry.key = value;
    else if (name == "if")
        entry.condition = Expression::parse(value);
    else if (option == "toolbar")
        entry.onToolBar = true;
    else
        throw notUnderstood(option);
}

/// `order | caption | action`, then any options.
MenuEntry entryOf(const QString& line)
{
    const QStringList cells = cellsOf(line);
    if (cells.size() < 3 || cells.contains(""))
        throw notUnderstood(line);
    MenuEntry entry{orderIn(cells[0]), cells[1], cells[2]};
    for (const QString& option : cells.mid(3))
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

std::optional<std::shared_future<MenuDefinition>>& readingAhead()
{
    static std::optional<std::shared_future<MenuDefinition>> reading;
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
    if (std::optional ahead = std::exchange(readingAhead(), std::nullopt)) {
        try {
            return ahead->get();
        } catch (const Error&) {
            // Read again below, for the message in the user's language.
        }
    }
    return readShipped();
}

void MenuDefinition::readShippedAhead()
{
    if (!readingAhead())
        readingAhead() = std::async(std::launch::async, readShipped).share();
}

std::function<QStringList()> MenuDefinition::toolBarIconsAhead()
{
    return [reading = readingAhead()] {
        QStringList icons;
        if (reading) {
            try {
                addIconsOnToolBar(reading->get().groups(), icons);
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
    Entries groups = m_groups;
    MenuEntry* section = nullptr;
    const QStringList lines = readLines(path);
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString line = lines[index].trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        try {
            if (line.startsWith(u'[') && line.endsWith(u']'))
                section = &sectionOf(groups, line.mid(1).chopped(1));
            else if (section)
                place(section->entries, entryOf(line));
            else
                throw notUnderstood(line);
        } catch (const Error& error) {
            throw FileError(path + ':' + QString::number(index + 1), error.message());
        }
    }
    m_groups = std::move(groups);
}

} // namespace quendral
