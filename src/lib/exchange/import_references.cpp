/*
 * Resolves the codes by which imported lines name other records, and stores the lines that had to
 * wait for one another. referencesOf() picks the references that matter to the definition;
 * fillReferences() seeks their codes for one record and settles what a missing code does to the
 * line. That depends on the WaitingLines state that the plan points to: at first such a line may
 * be put off, and once storeWaiting() has switched the state over, its code is either taken on
 * trust or refused.
 */
#include "lib/exchange/import_lines.h"

#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "platform/db/transaction.h"

#include <set>

namespace quendral::import_lines {

std::optional<QString> NamedTable::descriptionOf(const QString& code) const
{
    // Misses are remembered too, as nothing, so a code sought before its record was added would
    // stay missing if a change did not empty the cache.
    if (const quint64 changes = lookup.table().changeCount(); changes != namedAt) {
        named.clear();
        namedAt = changes;
    }
    if (const auto known = named.constFind(code); known != named.cend())
        return *known;
    const auto row = lookup.mainindex.find(code);
    return *named.insert(code, row ? std::optional(lookup.descriptionOf(*row)) : std::nullopt);
}

const NamedTable* CheckedReference::tableOf(const Row& record) const
{
    const QString name = declared->by ? declared->tableFor(record.get(*declared->by)) : declared->table;
    const auto found = tables.constFind(name);
    return found == tables.cend() ? nullptr : found->get();
}

std::vector<CheckedReference> referencesOf(const Table& table, const std::vector<ImportField>& fields)
{
    const auto isRead = [&](const Field* field) {
        return field && std::ranges::find(fields, field, &ImportField::field) != fields.end();
    };
    std::vector<CheckedReference> found;
    for (const Reference& declared : table.references()) {
        // A reference whose table is chosen by a field that is read counts even when its code is
        // not read, since another choice makes the same code name another record.
        if (!isRead(declared.field) && !isRead(declared.by))
            continue;
        // A description that the file supplies itself leaves `described` null, so that
        // fillReferences() does not overwrite it.
        CheckedReference reference{
            .declared = &declared,
            .described = declared.description && !isRead(declared.description) ? declared.description : nullptr};
        for (const QString& name : declared.tables()) {
            if (const Table* target = findTable(name); target && !reference.tables.contains(name))
                reference.tables.insert(name, std::make_shared<NamedTable>(NamedTable{.lookup = lookupFor(*target)}));
        }
        found.push_back(std::move(reference));
    }
    return found;
}

namespace {

/// Whether a code that the line's record names, and that is not there, is the key of a line that waits: it can be
/// there once that line is stored. Raises LineWaits when the line should wait for it.
bool takenAsWaiting(const ImportPlan& plan, const NamedTable& named, const QString& code, const Row& record,
                    const QString& refusal)
{
    if (!plan.waiting || &named.lookup.table() != &plan.table)
        return false;
    if (code == record.get(*plan.keyField).toString())
        return true; // the record names itself
    WaitingLines& waiting = *plan.waiting;
    // At this stage even a code that no line has makes the line wait; it is refused once the keys
    // of all waiting lines are known.
    if (!waiting.takesWaitingKeys)
        throw LineWaits{record.get(*plan.keyField).toString()};
    if (!waiting.keys.contains(code))
        return false;
    waiting.taken.push_back({waiting.line, &named, code, refusal});
    return true;
}

} // namespace

void fillReferences(const ImportPlan& plan, Row& record)
{
    for (const CheckedReference& reference : plan.references) {
        const Field& field = *reference.declared->field;
        const Value value = record.get(field);
        const QString written = value.isEmpty() ? QString() : value.toString().trimmed();
        const NamedTable* named = reference.tableOf(record);
        if (!named || written.isEmpty() || (value.type() == ValueType::Number && value.number().isZero()))
            continue;
        QString code = field.upper ? written.toUpper() : written;
        const Field& codeField = named->lookup.mainindex.codeField();
        // With a width of 6, "42" becomes "000042", while "A42" stays as it is. This comes before
        // the seek because the cache, the index and the waiting keys are all compared with the
        // padded form.
        if (named->lookup.nulllead && std::ranges::all_of(code, [](QChar c) { return c.isDigit(); }))
            code = code.rightJustified(codeField.width, u'0');
        // A record of a line of this run that is not stored yet has no description to give.
        const std::optional<QString> description = named->descriptionOf(code);
        if (!description) {
            // Quotes the code as the file has it, without the capitals or zeros added above.
            const QString refusal = translated("%1 \"%2\" bestaat niet").arg(captionOf(field), written);
            if (!takenAsWaiting(plan, *named, code, record, refusal))
                throw RefusedLine{refusal};
        }
        if (field.type == FieldType::Text)
            record.set(field, code);
        if (reference.described && description)
            record.set(*reference.described, *description);
    }
}

void storeWaiting(const ImportPlan& plan, Tally& tally)
{
    WaitingLines& waiting = *plan.waiting;
    waiting.keysWait = false;
    waiting.takesWaitingKeys = true;
    std::vector<WaitingLine> lines = std::move(tally.waiting);
    while (!lines.empty()) {
        struct Undone {};
        waiting.keys.clear();
        for (const WaitingLine& line : lines)
            waiting.keys.insert(line.key);
        std::vector<LineOutcome> outcomes;
        std::set<size_t> missing;
        try {
            transaction([&] {
                waiting.taken.clear();
                // The counter is the shared field itself, so that takenAsWaiting() can note which
                // line took a code.
                for (waiting.line = 0; waiting.line < lines.size(); ++waiting.line)
                    outcomes.push_back(storeAlone(plan, lines[waiting.line].source));
                // Checked only after the last line is stored, since a code may belong to a line
                // further on.
                for (const WaitingLines::Taken& taken : waiting.taken) {
                    if (!taken.table->lookup.mainindex.find(taken.code))
                        missing.insert(taken.line);
                }
                if (!missing.empty() || std::ranges::any_of(outcomes, [](const LineOutcome& outcome) {
                        return std::holds_alternative<QString>(outcome);
                    }))
                    throw Undone{};
            });
        } catch (const Undone&) {
            std::vector<WaitingLine> rest;
            for (size_t at = 0; at < lines.size(); ++at) {
                const QString* reason = std::get_if<QString>(&outcomes[at]);
                if (!reason && !missing.contains(at)) {
                    rest.push_back(std::move(lines[at]));
                    continue;
                }
                // A line without a reason of its own is here because `missing` has it, and that
                // set is filled from `taken`, so the entry exists.
                const auto taken = std::ranges::find(waiting.taken, at, &WaitingLines::Taken::line);
                tally.result.refused.push_back({lines[at].number, reason ? *reason : taken->reason});
            }
            lines = std::move(rest);
            continue;
        }
        // Counted only after the transaction has held; counting inside it would include lines that
        // an undone round took back.
        for (size_t at = 0; at < lines.size(); ++at)
            tally.add(lines[at].number, lines[at].source, plan, outcomes[at]);
        break;
    }
}

} // namespace quendral::import_lines
