/*
 * Turns the text of a definition into a ReportDefinition, one statement at a time. read() forms
 * the statements from the lines, and obey() hands each to the method for its first word, which
 * takes the words it knows and writes straight into the definition. Order in the text matters: an
 * item goes to the band last opened, and a band of a group to the group last opened. An include
 * runs read() again on the same reader, so its statements act as if they stood in that place. The
 * first mistake ends the reading.
 */
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/report/definition/report_files.h"
#include "platform/report/definition/statement.h"
#include "platform/report/definition/text_template.h"

namespace quendral {
namespace {

/// A mistake that already says where it is.
struct PlacedError : ReportError {
    using ReportError::ReportError;
};

// The position found doubles as the enum value, so a list of names must keep the order of its
// enum: the third name gives 2. Only the searched word is lowered here, so the names must be in
// lower case to be found.
std::optional<int> placeOf(const std::vector<ReportOption::Choice>& names, const QString& keyword)
{
    const auto found = std::ranges::find(names, keyword.toLower(), &ReportOption::Choice::keyword);
    return found == names.end() ? std::nullopt : std::optional(int(found - names.begin()));
}

[[noreturn]] void unknown(const QString& word)
{
    throw ReportError(reportText("%1 is hier onbekend").arg(word));
}

class DefinitionReader {
public:
    explicit DefinitionReader(ReportDefinition& definition) : m_definition(definition) {}

    void read(const QString& text, const QString& path)
    {
        m_openFiles << path;
        const QStringList lines = text.split('\n');
        for (qsizetype at = 0; at < lines.size(); ++at) {
            const qsizetype number = at + 1;
            QString line = lines[at].trimmed();
            while (line.endsWith('\\') && at + 1 < lines.size())
                line = line.chopped(1) + lines[++at].trimmed();
            try {
                // The statement is built inside the try, so that an unclosed quote or bracket also
                // gets its line number. An empty line or one with only a comment has no words and
                // is passed over.
                if (ReportStatement statement(line); !statement.atEnd())
                    obey(statement);
            } catch (const PlacedError&) {
                // An error from an included file already names its own file and line. Placing it
                // again would put the line of the include in front.
                throw;
            } catch (const Error& error) {
                throw PlacedError(reportText("%1, regel %2: %3").arg(path, QString::number(number), error.message()));
            }
        }
        m_openFiles.removeLast();
    }

private:
    void obey(ReportStatement& statement)
    {
        static const QHash<QString, void (DefinitionReader::*)(ReportStatement&)> readers{
            {"include", &DefinitionReader::include}, {"without", &DefinitionReader::without},
            {"page", &DefinitionReader::page},       {"let", &DefinitionReader::let},
            {"list", &DefinitionReader::list},       {"column", &DefinitionReader::column},
            {"group", &DefinitionReader::group},     {"band", &DefinitionReader::band}};
        const QString keyword = statement.takeWord().toLower();
        // A word that is not in the table gives a null pointer, after which the item kinds and
        // then the single values are tried.
        if (const auto reader = readers.value(keyword))
            (this->*reader)(statement);
        else if (const auto kind = placeOf(itemKindNames(), keyword))
            item(ReportItemKind(*kind), statement);
        else
            singleValue(keyword, statement);
        // With no options to offer, this raises an error for any word that the statement's method
        // has left.
        statement.takeOptions({});
    }

    void singleValue(const QString& keyword, ReportStatement& statement)
    {
        const ReportOptionList known = statementsOf(m_definition);
        const auto option = std::ranges::find(known, keyword, &ReportOption::keyword);
        if (option == known.end())
            unknown(keyword);
        statement.takeArguments({*option});
    }

    void include(ReportStatement& statement)
    {
        const QString name = statement.takeWord();
        // A site's own copy may build on the shipped definition of the same name.
        for (const QString& folder : m_definition.folders) {
            // Each folder is searched by itself, because a search in all at once would stop at the
            // first hit. When a site's report includes its own name, that hit is the open file,
            // and the next folder must get its turn.
            if (const QString path = findReport(name, {folder}); !path.isEmpty() && !m_openFiles.contains(path))
                return read(readTextFile(path), path);
        }
        throw ReportError(reportText("Het rapport %1 bestaat niet of neemt zichzelf op").arg(name));
    }

    // Matches the content or the caption: `wg_klt` finds the column whose content is `{wg_klt}`.
    // The first match counts, and end() means none. The return type is deduced, so this must stand
    // above the methods that use it.
    auto columnShowing(const QString& value)
    {
        return std::ranges::find_if(m_definition.columns, [&](const ReportColumn& column) {
            return sameName(column.cell.content, templateOf(value)) || sameName(column.caption, value);
        });
    }

    void without(ReportStatement& statement)
    {
        auto& groups = m_definition.groups;
        const bool ofGroups = statement.takeFlag("group");
        // The body runs at least once, so a statement without a name fails in takeWord() instead
        // of doing nothing.
        do {
            const QString value = statement.takeWord();
            const auto group = std::ranges::find_if(groups, [&](auto& group) { return sameName(group.key, value); });
            if (ofGroups && group != groups.end())
                m_definition.removeGroup(int(group - groups.begin()));
            else if (const auto column = columnShowing(value); !ofGroups && column != m_definition.columns.end())
                m_definition.columns.erase(column);
            else
                unknown(value);
        } while (!statement.atEnd());
    }

    void page(ReportStatement& statement)
    {
        static const std::pair<const char*, QSize> papers[]{
            {"A3", {297, 420}}, {"A4", {210, 297}}, {"A5", {148, 210}}, {"A6", {105, 148}}};
        for (const auto& [name, size] : papers) {
            // The paper is set before the options are taken, so an option that sets the same
            // measure wins.
            if (statement.takeFlag(name)) {
                m_definition.page.width = size.width();
                m_definition.page.height = size.height();
            }
        }
        statement.takeOptions(optionsOf(m_definition.page));
    }

    void let(ReportStatement& statement)
    {
        const QString name = statement.takeWord().toLower();
        // The name must parse as one plain name without a qualifier, as it has to be usable inside
        // expressions.
        if (const auto sole = Expression::parse(name).soleName(); !sole || !sole->qualifier.isEmpty())
            unknown(name);
        const QString expression = statement.takeWord();
        // Parsed only to report a mistake at this line; the text itself is stored.
        Expression::parse(expression);
        // A later `let` replaces an earlier one of the same name, also one from an included file,
        // and moves to the end of the list.
        std::erase_if(m_definition.variables, [&](const ReportVariable& earlier) { return earlier.name == name; });
        m_definition.variables.push_back({name, expression});
    }

    void list(ReportStatement& statement)
    {
        m_definition.isList = true;
        m_definition.noTotal = statement.takeFlag("nototal");
    }

    void column(ReportStatement& statement)
    {
        ReportColumn column;
        column.cell.content = statement.takeTemplate();
        column.caption = statement.takeQuoted();
        auto place = m_definition.columns.end();
        // Taken before takeOptions(), which would refuse `before` as unknown. `place` stays valid
        // because the columns do not change until the insert; without `before` the new column goes
        // last.
        if (const QString next = statement.takeKeyed("before"); !next.isEmpty()) {
            if ((place = columnShowing(next)) == m_definition.columns.end())
                unknown(next);
        }
        statement.takeOptions(optionsOf(column));
        // A sum needs a value of its own: `{amount}` can be summed, `Total {amount}` cannot.
        if (column.sum && !TextTemplate::parse(column.cell.content).sole())
            unknown("sum");
        m_definition.columns.insert(place, column);
        m_definition.isList = true;
    }

    void group(ReportStatement& statement)
    {
        ReportGroup& group = m_definition.groups.emplace_back();
        statement.takeArguments(argumentsOf(group));
        group.heading = statement.takeQuoted();
        statement.takeOptions(optionsOf(group));
    }

    void band(ReportStatement& statement)
    {
        const QString name = statement.takeWord();
        const auto kind = placeOf(bandKindNames(), name);
        if (!kind)
            unknown(name);
        ReportBand& band = m_definition.bands.emplace_back(ReportBand{BandKind(*kind)});
        // With two groups read so far the band gets index 1; with none the index is -1, which is
        // refused.
        if (band.isOfGroup() && (band.group = int(m_definition.groups.size()) - 1) < 0)
            needsEarlier("group");
        statement.takeArguments(argumentsOf(band));
        statement.takeOptions(optionsOf(band));
    }

    void item(ReportItemKind kind, ReportStatement& statement)
    {
        if (m_definition.bands.empty())
            needsEarlier("band");
        ReportItem& item = m_definition.bands.back().items.emplace_back(ReportItem{kind});
        statement.takeArguments(argumentsOf(item));
        statement.takeOptions(optionsOf(item));
    }

    [[noreturn]] static void needsEarlier(const QString& keyword)
    {
        throw ReportError(reportText("Hiervoor moet een regel met %1 staan").arg(keyword));
    }

    ReportDefinition& m_definition;
    // The files being read now, outermost first. A finished file is removed, so it may be included
    // again later, but not from within itself.
    QStringList m_openFiles;
};

} // namespace

ReportDefinition parseReport(const QString& text, const QString& path, const QStringList& folders)
{
    ReportDefinition definition{QFileInfo(path).completeBaseName(), folders};
    DefinitionReader(definition).read(text, path);
    // Sorting waits until everything is read, because item() relies on the last band in the list
    // being the one last opened.
    definition.sortBands();
    return definition;
}

} // namespace quendral
