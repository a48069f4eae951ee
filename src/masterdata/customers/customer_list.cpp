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
    // pair, unless one of its pairs passes by the contact's: that first pair is kept as it comes, and afterwards loses
    // its contact, or goes when a later pair of the customer passed.
    QSet<QString> listed, candidates;
    struct OwnOnly {
        QString customer, title;
    };
    std::map<qint64, OwnOnly> ownOnly; // by the place of the customer's first pair
    const Table* seen = nullptr;
    const Field *customer = nullptr, *customerTitle = nullptr, *contactInterests = nullptr, *ownInterests = nullptr,
                *placeOfPair = nullptr;
    pairs.where([&](const Record& row) {
        if (seen != &row.table()) {
            seen = &row.table();
            customer = &seen->field("kl_cod");
            customerTitle = &seen->field("kl_titel");
            contactInterests = &seen->field("kp_interesse");
            ownInterests = &seen->field("kl_intresses");
            placeOfPair = &seen->field(place);
        }
        const QString code = row.get(*customer).text();
        if (passes(row, contactInterests)) {
            listed << code;
            return true;
        }
        if (listed.contains(code) || candidates.contains(code) || !passes(row, ownInterests))
            return false;
        candidates << code;
        ownOnly.emplace(row.get(*placeOfPair).number().toInt64(), OwnOnly{code, row.get(*customerTitle).text()});
        return true;
    });
    const MemoryTable kept = gather(pairs);
    if (ownOnly.empty())
        return kept;

    // The contact's own fields are left blank, and the title is the customer's: the rows of one title are written
    // together, since there are few titles.
    const Table& table = kept.table();
    const Field& placeField = table.field(place);
    std::map<QString, std::vector<Value>> byTitle; // the places of the pairs that stay
    std::vector<Value> gone;
    for (const auto& [at, pair] : ownOnly)
        (listed.contains(pair.customer) ? gone : byTitle[pair.title]).emplace_back(at);
    const auto inBatches = [&](const std::vector<Value>& places, const std::function<void(Cursor<Row>&&)>& use) {
        constexpr std::size_t batch = 5'000; // values bound in one statement
        for (std::size_t from = 0; from < places.size(); from += batch) {
            const auto end = places.begin() + qsizetype(std::min(from + batch, places.size()));
            use(Cursor<Row>(table).where(col(placeField).in({places.begin() + qsizetype(from), end})));
        }
    };
    const Row blank(table);
    std::vector<const Field*> contactFields;
    for (const Field& field : table.fields()) {
        if (F_kppx::staticTable().findField(field.name))
            contactFields.push_back(&field);
    }
    kept.addMany([&] {
        inBatches(gone, [](Cursor<Row>&& rows) { removeAll(rows); });
        for (const auto& [code, places] : byTitle) {
            std::vector<RowId> ids;
            inBatches(places, [&ids](Cursor<Row>&& rows) {
                const std::vector<RowId> found = rows.orderedIds([] { return true; }).value();
                ids.insert(ids.end(), found.begin(), found.end());
            });
            std::vector<std::pair<const Field*, Value>> values;
            for (const Field* field : contactFields)
                values.emplace_back(field, blank.get(*field));
            const Titels title = find(Titels::code, code).value_or(Titels());
            for (const auto& [name, text] : {std::pair{"ti_omn", title.ti_omn}, std::pair{"ti_omf", title.ti_omf},
                                             std::pair{"ti_ome", title.ti_ome}, std::pair{"ti_omd", title.ti_omd}})
                values.emplace_back(&table.field(name), text);
            assignEach(table, ids, values);
        }
    });
    return kept;
}

} // namespace quendral
