/*
 * Stamps a customer log entry with user, date and time and stores it.
 */
#include "lib/customers/customer_log.h"

#include "lib/appl/appl.h"
#include "lib/numbering/documents.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "schema/klant_log.h"

namespace quendral {

void KlantLog_Add(const QString& customer, const QString& text, const QString& type)
{
    Klant_log entry;
    entry.kl_klant = customer;
    // An explicitly empty type also becomes "I".
    entry.kl_type = type.isEmpty() ? QString("I") : type;
    entry.kl_user = appl.username;
    entry.kl_datum = today();
    entry.kl_uur = now().timeText();
    entry.kl_oms = text;
    // The detail number is drawn in the transaction that inserts the entry, so both belong to one
    // unit of work.
    transaction([&] {
        entry.kl_det = newDetail(Klant_log::detail, customer);
        insert(entry);
    });
}

} // namespace quendral
