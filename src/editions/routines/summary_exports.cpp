#include "editions/routines/summary_exports.h"

#include "lib/checks/party_checks.h"
#include "lib/interaction/errors.h"
#include "lib/interaction/messages.h"
#include "lib/interaction/prompts.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "platform/db/query.h"
#include "schema/codes/weighing.h"
#include "schema/klpx.h"
#include "schema/ldpx.h"
#include "schema/weeg.h"

#include <map>

namespace quendral {
namespace {

/// A customer with the weighings that are to be sent for it.
struct Block {
    Klpx customer;
    Ldpx country;
    std::vector<Weeg> weighings;
};

QString dayText(Date day)
{
    return day.toString(); // dd/mm/yyyy
}

/// The weighings still to invoice up to the day, by customer in code order, each in number order.
std::vector<Block> toInvoice(Date closing)
{
    std::map<QString, Block> blocks;
    std::map<QString, bool> invoiced; // per customer code: it exists and is invoiced
    auto weighings = Cursor<Weeg>().where(col(&Weeg::wg_transfer) == false &&
                                          col(&Weeg::wg_soort).in({Soort::Aanvoer, Soort::Afvoer}) &&
                                          col(&Weeg::wg_datum) <= closing);
    // All years of weighings may be read: aside, so that the lanes go on meanwhile.
    weighings.walkAside([] { return true; },
                        [&](const Weeg& wg) {
                            auto known = invoiced.find(wg.wg_klt);
                            if (known == invoiced.end()) {
                                const auto customer = find(Klpx::code, wg.wg_klt);
                                known = invoiced.emplace(wg.wg_klt, customer && !customer->kl_geenfact).first;
                                if (known->second) {
                                    Block& block = blocks[wg.wg_klt];
                                    block.customer = *customer;
                                    block.country = find(Ldpx::code, customer->kl_lnd).value_or(Ldpx());
                                }
                            }
                            if (known->second)
                                blocks[wg.wg_klt].weighings.push_back(wg);
                        });
    std::vector<Block> ordered;
    for (auto& [code, block] : blocks) {
        std::ranges::sort(block.weighings, {}, &Weeg::wg_nr);
        ordered.push_back(std::move(block));
    }
    return ordered;
}

QStringList refusalsOf(const std::vector<Block>& blocks)
{
    QStringList refusals;
    for (const Block& block : blocks) {
        const Klpx& kl = block.customer;
        if (isBlank(kl.kl_nam) || isBlank(kl.kl_str) || isBlank(kl.kl_wpl))
            refusals << translated("Klant %1 : Adresgegevens onvolledig").arg(kl.kl_cod);
        if (!isBlank(kl.kl_nbtw) && !ControleBTW(block.country.ld_btw, kl.kl_nbtw, {}, true))
            refusals << translated("Klant %1 : Btw-nummer ongeldig").arg(kl.kl_cod);
    }
    return refusals;
}

QString blockText(const Block& block, Date closing)
{
    const Klpx& kl = block.customer;
    const QString vat = kl.kl_nbtw.trimmed();
    QStringList lines{block.weighings.front().wg_klt.trimmed(),
                      kl.kl_nam.trimmed(),
                      kl.kl_nam2.trimmed(),
                      kl.kl_str.trimmed(),
                      kl.kl_pnr.trimmed(),
                      kl.kl_wpl.trimmed(),
                      block.country.ld_btw.trimmed(),
                      block.country.ld_oms.trimmed(),
                      kl.kl_tel.trimmed(),
                      vat,
                      vat.size() >= 9 ? "1" : "0",
                      dayText(closing)};
    for (const Weeg& wg : block.weighings)
        lines << QString("%1;%2;%3;%4")
                     .arg(wg.wg_nr.trimmed(), dayText(wg.wg_datum), wg.wg_prod.trimmed(),
                          QString::number(wg.wg_netto.rounded().toInt64()));
    lines << "END";
    return lines.join("\r\n") + "\r\n";
}

void markSent(const std::vector<Block>& blocks, bool sent)
{
    transaction([&] {
        for (const Block& block : blocks) {
            for (const Weeg& selected : block.weighings) {
                if (auto wg = find(Weeg::code, selected.wg_code)) {
                    wg->wg_transfer = sent;
                    update(*wg);
                }
            }
        }
    });
}

} // namespace

KorvalenExport exportKorvalen(const QString& folder, Date closing)
{
    const std::vector<Block> blocks = toInvoice(closing);
    KorvalenExport outcome{.refusals = refusalsOf(blocks)};
    if (!outcome.refusals.isEmpty() || blocks.empty())
        return outcome;
    QString text;
    for (const Block& block : blocks) {
        showStatus(translated("Export wegingen...") + block.weighings.front().wg_code);
        text += blockText(block, closing);
        outcome.weighings += int(block.weighings.size());
    }
    showStatus(translated("Updaten export status !"));
    markSent(blocks, true);
    try {
        appendToFile(folder.trimmed() + "wegingen.txt", toWindows1252(text));
    } catch (...) {
        markSent(blocks, false);
        showStatus({});
        throw;
    }
    showStatus({});
    return outcome;
}

bool export_korvalen()
{
    const QString answer =
        tmqInputBox(translated("Export wegingen !"), translated("Datum export tot en met (dd/mm/jjjj)"));
    const Date closing = Date::parse(answer).value_or(Date());
    if (closing.isEmpty() || closing > today()) {
        Dsp_Message(translated("Datum ongeldig of groter dan huidige datum"), MessageKind::Error);
        return false;
    }
    KorvalenExport outcome;
    try {
        outcome = exportKorvalen(sysvar.user_export_bestandslocatie, closing);
    } catch (...) {
        Dsp_Message(translated("Error tijdens het exporteren van de data !") + '\n' +
                        errorText(std::current_exception()),
                    MessageKind::Error, translated("Export wegingen !"));
        return false;
    }
    if (!outcome.refusals.isEmpty()) {
        Dsp_Message(translated("Ongeldige klantgegevens :") + " \r\n" + outcome.refusals.join("\r\n"),
                    MessageKind::Error);
        return false;
    }
    showNotice(translated("Klaar met export wegingen !"));
    return true;
}

} // namespace quendral
