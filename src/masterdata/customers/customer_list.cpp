#include "masterdata/customers/customer_list.h"

#include "lib/customers/interests.h"
#include "platform/db/data.h"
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
    Query pairs = Query(customers)
                      .leftJoin(F_kppx::klant, {"kl_cod"})
                      .leftJoin(Titels::code, {"kp_titel"}, {"ti_omn", "ti_omf", "ti_ome", "ti_omd"});
    if (interests.isEmpty())
        return gather(pairs);
    // Each pair's place in the list's order, so that a customer listed by its own interests alone takes the place of
    // its first pair.
    constexpr auto place = "pair_place";
    qint64 pairsRead = 0;
    pairs.compute({place, FieldType::Integer, 9}, [&pairsRead](const Record&) { return Value(pairsRead++); });
    const auto passes = [&](const Record& row, const Field* flags) {
        return intresseSelect(row.get(*flags).text(), interests, mode);
    };
    // The list is in an order of the customers' own fields, so the pairs of a customer come together and in the order
    // in which they are listed: the first pair that passes by the customer's own interests alone is the one to keep.
    QSet<QString> listed, candidates;
    // Values in the order of the fields, since the rows that the query passes by live only while it runs.
    QStringList names;
    std::vector<std::vector<Value>> ownOnly;
    const Table* seen = nullptr;
    const Field *customer = nullptr, *contactInterests = nullptr, *ownInterests = nullptr;
    pairs.where([&](const Record& row) {
        if (seen != &row.table()) {
            seen = &row.table();
            customer = &seen->field("kl_cod");
            contactInterests = &seen->field("kp_interesse");
            ownInterests = &seen->field("kl_intresses");
        }
        const QString code = row.get(*customer).text();
        if (passes(row, contactInterests)) {
            listed << code;
            return true;
        }
        if (!listed.contains(code) && !candidates.contains(code) && passes(row, ownInterests)) {
            candidates << code;
            auto& values = ownOnly.emplace_back();
            for (const Field& field : row.table().fields()) {
                if (names.size() < std::ssize(row.table().fields()))
                    names << field.name;
                values.push_back(row.get(field));
            }
        }
        return false;
    });
    const MemoryTable kept = gather(pairs);
    // The contact's own fields are left blank, and the title is the customer's.
    const QStringList titleFields{"ti_omn", "ti_omf", "ti_ome", "ti_omd"};
    std::vector<const Field*> fields;
    for (const QString& name : names) {
        const bool blank = F_kppx::staticTable().findField(name) || titleFields.contains(name);
        fields.push_back(blank ? nullptr : kept.table().findField(name));
    }
    const Field& code = kept.table().field("kl_cod");
    kept.addMany([&] {
        for (const auto& values : ownOnly) {
            Row row(kept.table());
            for (std::size_t at = 0; at < fields.size(); ++at) {
                if (fields[at])
                    row.set(*fields[at], values[at]);
            }
            if (listed.contains(row.get(code).text()))
                continue;
            if (const auto title = find(Titels::code, row.get(kept.table().field("kl_titel")).text())) {
                for (const auto& [name, text] :
                     {std::pair{"ti_omn", title->ti_omn}, std::pair{"ti_omf", title->ti_omf},
                      std::pair{"ti_ome", title->ti_ome}, std::pair{"ti_omd", title->ti_omd}})
                    row.set(kept.table().field(name), text);
            }
            insert(row);
        }
    });
    return gather(Query(Cursor<Row>(kept.table())).orderBy({place}));
}

} // namespace quendral
