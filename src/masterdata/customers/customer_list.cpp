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
    // Each pair's place in the list's order, by which a customer listed by its own interests alone is found again.
    constexpr auto place = "pair_place";
    qint64 pairsRead = 0;
    pairs.compute({place, FieldType::Integer, 9}, [&pairsRead](const Record&) { return Value(pairsRead++); });
    const auto passes = [&](const Record& row, const Field* flags) {
        return intresseSelect(row.get(*flags).text(), interests, mode);
    };
    // The list is in an order of the customers' own fields, so the pairs of a customer come together and in the order
    // in which they are listed. A customer who passes by its own interests is listed once, in the place of its first
    // pair, unless one of its pairs passes by the contact's: that first pair is kept without its contact and with the
    // customer's own title, and goes afterwards when a later pair of the customer passed.
    QSet<QString> listed, candidates;
    std::map<qint64, QString> ownOnly; // the customers by the place of their first pair
    std::map<QString, Titels> titles;  // by code, since there are few
    const Table* seen = nullptr;
    const Field *customer = nullptr, *customerTitle = nullptr, *contactInterests = nullptr, *ownInterests = nullptr,
                *placeOfPair = nullptr;
    std::vector<std::pair<const Field*, Value>> contactBlank;
    std::vector<std::pair<const Field*, QString Titels::*>> titleFields;
    pairs.whereChanging([&](Record& row) {
        if (seen != &row.table()) {
            seen = &row.table();
            customer = &seen->field("kl_cod");
            customerTitle = &seen->field("kl_titel");
            contactInterests = &seen->field("kp_interesse");
            ownInterests = &seen->field("kl_intresses");
            placeOfPair = &seen->field(place);
            const Row blank(*seen);
            contactBlank.clear();
            for (const Field& field : seen->fields()) {
                if (F_kppx::staticTable().findField(field.name))
                    contactBlank.emplace_back(&field, blank.get(field));
            }
            titleFields = {{&seen->field("ti_omn"), &Titels::ti_omn},
                           {&seen->field("ti_omf"), &Titels::ti_omf},
                           {&seen->field("ti_ome"), &Titels::ti_ome},
                           {&seen->field("ti_omd"), &Titels::ti_omd}};
        }
        const QString code = row.get(*customer).text();
        if (passes(row, contactInterests)) {
            listed << code;
            return true;
        }
        if (listed.contains(code) || candidates.contains(code) || !passes(row, ownInterests))
            return false;
        candidates << code;
        ownOnly.emplace(row.get(*placeOfPair).number().toInt64(), code);
        for (const auto& [field, value] : contactBlank)
            row.set(*field, value);
        const QString titleCode = row.get(*customerTitle).text();
        auto title = titles.find(titleCode);
        if (title == titles.end())
            title = titles.emplace(titleCode, find(Titels::code, titleCode).value_or(Titels())).first;
        for (const auto& [field, text] : titleFields)
            row.set(*field, title->second.*text);
        return true;
    });
    const MemoryTable kept = gather(pairs);
    std::vector<Value> gone;
    for (const auto& [at, code] : ownOnly) {
        if (listed.contains(code))
            gone.emplace_back(at);
    }
    if (gone.empty())
        return kept;
    const Field& placeField = kept.table().field(place);
    kept.addMany([&] {
        constexpr std::size_t batch = 5'000; // values bound in one statement
        for (std::size_t from = 0; from < gone.size(); from += batch) {
            const auto end = gone.begin() + qsizetype(std::min(from + batch, gone.size()));
            removeAll(Cursor<Row>(kept.table()).where(col(placeField).in({gone.begin() + qsizetype(from), end})));
        }
    });
    return kept;
}

} // namespace quendral
