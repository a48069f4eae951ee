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
    std::map<qint64, QString> ownOnly; // the place of its first pair, and the customer
    const Table* seen = nullptr;
    const Field *customer = nullptr, *contactInterests = nullptr, *ownInterests = nullptr, *placeOfPair = nullptr;
    pairs.where([&](const Record& row) {
        if (seen != &row.table()) {
            seen = &row.table();
            customer = &seen->field("kl_cod");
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
        ownOnly.emplace(row.get(*placeOfPair).number().toInt64(), code);
        return true;
    });
    const MemoryTable kept = gather(pairs);
    if (ownOnly.empty())
        return kept;

    // The contact's own fields are left blank, and the title is the customer's.
    const Table& table = kept.table();
    const QStringList titleFields{"ti_omn", "ti_omf", "ti_ome", "ti_omd"};
    const Row blank(table);
    std::vector<const Field*> contactFields;
    for (const Field& field : table.fields()) {
        if (F_kppx::staticTable().findField(field.name) || titleFields.contains(field.name))
            contactFields.push_back(&field);
    }
    const Field &placeField = table.field(place), &title = table.field("kl_titel");
    std::vector<Value> places;
    for (const auto& [at, code] : ownOnly)
        places.emplace_back(at);
    std::map<QString, std::optional<Titels>> titles; // there are few
    constexpr std::size_t batch = 5'000;             // values bound in one statement
    kept.addMany([&] {
        for (std::size_t from = 0; from < places.size(); from += batch) {
            const auto end = places.begin() + qsizetype(std::min(from + batch, places.size()));
            for (Row& row :
                 Cursor<Row>(table).where(col(placeField).in({places.begin() + qsizetype(from), end})).all()) {
                if (listed.contains(ownOnly.at(row.get(placeField).number().toInt64()))) {
                    remove(row);
                    continue;
                }
                for (const Field* field : contactFields)
                    row.set(*field, blank.get(*field));
                const QString code = row.get(title).text();
                auto titled = titles.find(code);
                if (titled == titles.end())
                    titled = titles.emplace(code, find(Titels::code, code)).first;
                if (const std::optional<Titels>& found = titled->second) {
                    for (const auto& [name, text] :
                         {std::pair{"ti_omn", found->ti_omn}, std::pair{"ti_omf", found->ti_omf},
                          std::pair{"ti_ome", found->ti_ome}, std::pair{"ti_omd", found->ti_omd}})
                        row.set(table.field(name), text);
                }
                update(row);
            }
        }
    });
    return kept;
}

} // namespace quendral
