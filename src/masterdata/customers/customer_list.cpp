#include "masterdata/customers/customer_list.h"

#include "lib/customers/interests.h"
#include "schema/agpx.h"
#include "schema/bwpx.h"
#include "schema/f_kppx.h"
#include "schema/klpx.h"
#include "schema/ktpx.h"
#include "schema/ldpx.h"
#include "schema/titels.h"

#include <QSet>

namespace quendral {

Query describedCustomers(Query customers)
{
    return customers.leftJoin(Ldpx::code, {"kl_lnd"}, {"ld_cod", "ld_oms", "ld_btw"})
        .leftJoin(Ktpx::code, {"kl_typ"}, {"kt_oms"})
        .leftJoin(Agpx::code, {"kl_agt"}, {"ag_naam"})
        .leftJoin(Bwpx::code, {"kl_bvw"}, {"bw_oms"});
}

MemoryTable customersByContact(const Query& customers, const QString& interests, int mode, const GatherRows& gather)
{
    MemoryTable pairs = gather(Query(customers)
                                   .leftJoin(F_kppx::klant, {"kl_cod"})
                                   .leftJoin(Titels::code, {"kp_titel"}, {"ti_omn", "ti_omf", "ti_ome", "ti_omd"}));
    if (interests.isEmpty())
        return pairs;
    const auto passes = [&](const Row& row, const char* flags) {
        return intresseSelect(row.get(flags).text(), interests, mode);
    };
    MemoryTable kept(pairs.table().name(), pairs.table().fields());
    QSet<QString> listed;
    std::vector<Row> ownOnly;
    for (const Row& row : Cursor(pairs.table())) {
        const QString code = row.get("kl_cod").text();
        if (passes(row, "kp_interesse")) {
            kept.add(row);
            listed << code;
        } else if (passes(row, "kl_intresses")) {
            ownOnly.push_back(row);
        }
    }
    for (Row& row : ownOnly) {
        if (!listed.contains(row.get("kl_cod").text())) {
            listed << row.get("kl_cod").text();
            for (const Field& field : F_kppx::staticTable().fields())
                row.set(field.name, Value());
            kept.add(row);
        }
    }
    return kept;
}

} // namespace quendral
