/*
 * Writes a definition as statements that the reader understands. Values come from the same option
 * lists that the reader sets, and options equal to those of a new object are left out. The order
 * of the output carries meaning, since the reader ties items to the band before them and group
 * bands to the group before them.
 */
#include "platform/report/definition/report_files.h"
#include "platform/report/definition/statement.h"

namespace quendral {
namespace {

using Kind = ReportOption::Kind;

/// The options in which a thing differs from a new one.
template <typename Thing>
QString optionWords(Thing thing, Thing fresh)
{
    QString words;
    // The two lists are compared place by place, so `fresh` must be of the same kind as `thing`,
    // or its options could differ in number or order. Both are copies, because optionsOf() wants
    // objects it may change.
    const ReportOptionList defaults = optionsOf(fresh);
    for (size_t place = 0; const ReportOption& option : optionsOf(thing)) {
        const QString value = option.get();
        if (value == defaults[place++].get())
            continue;
        const bool isBare = option.kind == Kind::Flag || option.kind == Kind::Choice;
        words += ' ' + (isBare ? value : option.keyword + '=' + statementWord(value, option.kind));
    }
    return words;
}

template <typename Thing>
QString statement(QString words, Thing thing, Thing fresh)
{
    // Arguments are written even when they equal the default, because the reader knows them by
    // position alone.
    for (const ReportOption& argument : argumentsOf(thing))
        words += ' ' + statementWord(argument.get(), argument.kind);
    return words + optionWords(thing, fresh) + '\n';
}

QString bandSource(const ReportBand& band)
{
    // The kind serves as index in the list of names and also goes into the fresh band. The indent
    // of the items is for the eye; the reader trims it.
    QString source = '\n' + statement("band " + bandKindNames()[size_t(band.kind)].keyword, band, {band.kind});
    for (const ReportItem& item : band.items)
        source += statement("  " + itemKindNames()[size_t(item.kind)].keyword, item, {item.kind});
    return source;
}

QString openingSource(ReportDefinition definition)
{
    QString source;
    for (const ReportOption& option : statementsOf(definition)) {
        // An empty value is skipped, so the statement is absent instead of setting an empty text.
        if (!option.get().isEmpty())
            source += option.keyword + ' ' + statementWord(option.get(), option.kind) + '\n';
    }
    source += "page" + optionWords(definition.page, {}) + '\n';
    for (const auto& [name, expression] : definition.variables)
        source += "let " + name + ' ' + statementWord(expression, Kind::Expression) + '\n';
    return source;
}

} // namespace

QString reportSource(const ReportDefinition& definition)
{
    QString source = openingSource(definition);
    const auto addBands = [&](auto wanted) {
        for (const ReportBand& band : definition.bands) {
            if (wanted(band))
                source += bandSource(band);
        }
    };
    // These comparisons depend on the order of BandKind: what comes before GroupHeader is written
    // ahead of the groups.
    addBands([](const ReportBand& band) { return band.kind < BandKind::GroupHeader; });
    for (int group = 0; group < std::ssize(definition.groups); ++group) {
        source += '\n' + statement("group", definition.groups[group], {});
        // A group's bands follow its own statement directly. After the next `group` line the
        // reader would give them to that one.
        addBands([&](const ReportBand& band) { return band.isOfGroup() && band.group == group; });
    }
    // The remaining bands, from Detail on, leave out those of a group, which would otherwise be
    // written twice.
    addBands([](const ReportBand& band) { return band.kind >= BandKind::Detail && !band.isOfGroup(); });
    return source;
}

} // namespace quendral
