/*
 * Turns the weighings of one storage place into a CSV export and composes the dated name of the
 * export file. The rows come from the index on merge project and storage place, and the text is
 * encoded once, after the last row. Neither function writes a file; the caller gets a name and the
 * bytes.
 */
#include "editions/soil/rules/storage_exports.h"

#include "lib/dates/date_text.h"
#include "lib/text/characters.h"
#include "lib/text/numbers.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/grond_samenvoegproject.h"
#include "schema/grond_samenvoegproject_stockageplaatsen.h"
#include "schema/weeg.h"
#include "weighing/rules/records/parties.h"

#include <map>

namespace quendral {

QString storageExportName(const QString& prefix, const QString& mergeProject, const QString& storagePlace,
                          const QString& suffix)
{
    using StoragePlace = Grond_samenvoegproject_stockageplaatsen;
    // A missing record gives empty parts in the name, not an error. The description of the merge
    // project goes into the name, not its code.
    const auto project = find(Grond_samenvoegproject::code, mergeProject).value_or(Grond_samenvoegproject());
    const auto place = find(StoragePlace::code, mergeProject, storagePlace).value_or(StoragePlace());
    const DateTime moment = now();
    QString name = prefix + project.gs_omschrijving.trimmed() + "_Lot " + place.gss_stockageplaats.trimmed() + '_' +
                   xDate(moment.date(), DateLayout::YYYYMMDD) + moment.time().toString("_HHmmss") + '.' + suffix;
    validFileName(name);
    return name;
}

QByteArray storageCsv(const QString& mergeProject, const QString& storagePlace)
{
    // A storage place's weighings come from few sites and customers: each is looked up once.
    struct Site {
        QString name, street, town;
    };
    std::map<QString, Site> sites;
    std::map<QString, QString> customers;
    QString text;
    for (const Weeg& wg : Cursor(Weeg::samenvoeg).range(Key(mergeProject, storagePlace))) {
        // Kind, origin and destination together form the key, so weighings that agree on all three
        // share one Site; the separator keeps neighbouring codes from running together.
        const QString siteKey = QString::number(wg.wg_soort) + '|' + wg.wg_herkomst + '|' + wg.wg_bestem;
        auto site = sites.find(siteKey);
        if (site == sites.end()) {
            site = sites
                       .emplace(siteKey, Site{Werf(wg, SiteInfo::Name), Werf(wg, SiteInfo::Street).toUpper(),
                                              Werf(wg, SiteInfo::Town).toUpper()})
                       .first;
        }
        auto customer = customers.find(wg.wg_klt);
        if (customer == customers.end())
            customer = customers.emplace(wg.wg_klt, customerName(wg.wg_klt).trimmed().toUpper()).first;
        // The order of this list is the column order of the export. Net weight is in kg, so
        // dividing by 1000 gives tonnes.
        const QStringList fields{xDate(wg.wg_wg1adat, DateLayout::YYYYMMDD),
                                 site->second.name,
                                 wg.wg_info4.trimmed(),
                                 site->second.street,
                                 site->second.town,
                                 customer->second,
                                 wg.wg_info1.trimmed(),
                                 xSTR(wg.wg_netto / 1000, 0, ',')};
        // Fields are joined without quoting, so a ";" inside a name or info field would start a
        // new column.
        text += fields.join(';') + "\r\n";
    }
    return toWindows1252(text);
}

} // namespace quendral
