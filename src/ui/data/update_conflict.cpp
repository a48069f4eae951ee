#include "ui/data/update_conflict.h"

#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "ui/form_names.h"
#include "ui/forms.h"

namespace quendral {
namespace {

/// A field that was changed on both sides, as the dialog shows it.
struct Conflict {
    QString caption;
    QString original;
    QString theirs;
    QString mine;
};

/// Lists the conflicts. It is accepted with true for the user's own values, and with false for the others'.
class tmqupdatecheck final : public tmqform {
public:
    explicit tmqupdatecheck(std::vector<Conflict> conflicts)
        : tmqform("Update Conflict", {.rights = {.permissions = false}}), m_conflicts(conflicts)
    {
        rename(forms::tmqupdatecheck);
    }

private:
    Layout layout() override
    {
        return Column{
            label("Een andere gebruiker heeft dezelfde gegevens intussen gewijzigd."),
            grid(m_conflicts,
                 {column("Veld", &Conflict::caption).width(20), column("Was", &Conflict::original).width(20),
                  column("Andere gebruiker", &Conflict::theirs).width(20),
                  column("Mijn invoer", &Conflict::mine).width(20)})
                .named("grdConflicts")
                .tabStop(false),
            Buttons{button("Mijn invoer behouden", [this] { accept(true); }).named("cmdUpdate").byDefault().primary(),
                    button("Hun wijziging overnemen", [this] { accept(false); }).named("cmdRevert"), cancelButton()}};
    }

    std::vector<Conflict> m_conflicts;
};

/// A record, and its row as it is stored now.
struct Versions {
    Record& mine;
    Row theirs;

    bool clash(const Field& field) const
    {
        return theirs.get(field) != mine.getStored(field) && theirs.get(field) != mine.get(field);
    }

    /// Makes the record the row as it is now, with its own changes on top.
    void merge(bool mineWins)
    {
        Row merged = theirs;
        for (const Field* field : mine.changedFields()) {
            if (mineWins || !clash(*field))
                merged.set(*field, mine.get(*field));
        }
        mine.assignFrom(merged);
    }
};

} // namespace

Settled settleConflicts(const std::vector<Record*>& records)
{
    std::vector<Versions> changed;
    std::vector<Conflict> conflicts;
    for (Record* record : records) {
        const auto theirs = record->isNew() ? std::nullopt : findById(record->table(), record->rowId());
        if (!theirs)
            continue;
        const Versions& versions = changed.emplace_back(Versions{*record, *theirs});
        for (const Field* field : record->changedFields()) {
            if (versions.clash(*field)) {
                conflicts.push_back({translated(field->caption), record->getStored(*field).toString(),
                                     theirs->get(*field).toString(), record->get(*field).toString()});
            }
        }
    }
    if (conflicts.empty())
        return Settled::NoneFound;

    tmqupdatecheck dialog(conflicts);
    if (!runModal(dialog))
        return Settled::Postponed;
    for (Versions& versions : changed)
        versions.merge(dialog.result().logical());
    return Settled::Done;
}

} // namespace quendral
