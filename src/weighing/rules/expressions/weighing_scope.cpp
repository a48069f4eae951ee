/*
 * Reads the customer by the weighing's wg_klt, then offers both records to expressions by table
 * name.
 */
#include "weighing/rules/expressions/weighing_scope.h"

#include "platform/db/data.h"
#include "schema/weeg.h"

namespace quendral {

WeighingScope::WeighingScope(const Weeg& wg) : Scope(wg)
{
    readByKey(m_customer, *Klpx::code, Key(wg.wg_klt));
    addRecord("weeg", wg).addRecord("klpx", m_customer);
}

} // namespace quendral
