/*
 * Asks for a range of codes and a new status, shows how many parties would change, and after
 * confirmation updates them. The traits struct supplies the row type, the filter, the texts and
 * the stamp, so this form knows no table itself.
 */
#pragma once

// The form that gives a range of parties another status. Customers and suppliers each name their table, captions,
// status field and stamp in a traits struct.

#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "platform/db/cursor.h"
#include "platform/db/transaction.h"
#include "schema/codes/parties.h"
#include "ui/data_forms.h"

#include <vector>

namespace quendral {

template <class Party>
class PartyStatusChange final : public tmqform {
public:
    PartyStatusChange() : tmqform("Aanpassen status") { windowing.modal = true; }

private:
    using Row = typename Party::Row;

    QString from, to;
    QString newStatus = PartyStatus::OutOfUse;

    Layout layout() override
    {
        return Column{key(Party::fromCaption, from, Row::lookup).named("keyVan"),
                      key(Party::toCaption, to, Row::lookup).named("keyTot"),
                      choice("Nieuwe status", newStatus, Party::statuses()).named("cboStatus"),
                      okCancel([this] { return change(); })};
    }

    bool change()
    {
        // An empty end is refused and never taken as an open range.
        if (from.isEmpty() || to.isEmpty())
            return passes(KiesTaal("_SYSTEEM.VERPLICHT VELD NIET INGEVOERD"));
        // The rows are read before the question, so the number confirmed is the number of rows
        // updated below.
        std::vector<Row> parties = Cursor(Row::code).range(from, to).where(Party::otherStatus(newStatus)).all();
        if (!confirm(translated(Party::question).arg(parties.size())))
            return false;
        // One transaction covers the whole range, so a failed update does not leave part of it
        // changed.
        transaction([&] {
            for (Row& party : parties) {
                Party::status(party) = newStatus;
                Party::stamp(party);
                update(party);
            }
        });
        return true;
    }
};

} // namespace quendral
