/*
 * Fills the settings and tables that posting an invoice needs, so that a test only has to add its
 * documents. The constructor sets the global settings and inserts currency, rate, periods and
 * customer; document() then writes a header and one line that refer to these by code, so the codes
 * in both must stay the same.
 */
#pragma once

#include "lib/appl/code_lists.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "support/db/rows.h"
#include "support/lib/dossier_test.h"

namespace quendral {

/// A euro dossier with its book year 2026 in twelve periods, the sales journals and the accounts that posting takes
/// from the settings, and customer 000001.
struct BookFixture : DossierTest {
    BookFixture()
    {
        // The index is the VAT code of the list below: code 1 is 6 %, code 3 is 21 %.
        ms_btwN[1] = 6;
        ms_btwN[3] = 21;
        lists::tbtw = {{" 6.00 %", "1"}, {"21.00 %", "3"}, {"IC Dienst", "B"}, {"Geen Btw", "G"}, {"Leeggoed", "L"}};
        ms_munt = ms_muntbh = "000001";
        ms_muntafk = "EUR";
        ms_lbj = "2026";
        ms_dbvkf = "VKF";
        ms_dbvkn = "VKN";
        ms_impklt = "400000";
        ms_impvkf = "451000";
        ms_impvkn = "451010";
        ms_impkort = "653000";
        ms_impport = "746000";
        sysvar.facturatie_rekening_transport = "706000";
        sysvar.btwport = "3";
        addRow("mntpx", {{"mt_cod", "000001"}, {"mt_munt", "EUR"}});
        // The rate of 1 dates from long before the book year, so it is already in force for
        // documents of 2026.
        addRow("koersen", {{"ks_munt", "000001"}, {"ks_dat", Date(1999, 1, 1)}, {"ks_coef2", 1}});
        // A period runs to the day before the next month begins: February starts on 2026-02-01,
        // plus a month less a day gives 2026-02-28. Its number is padded with a space to two
        // places, " 2".
        for (int month = 1; month <= 12; ++month) {
            const Date first(2026, month, 1);
            addRow("pepx", {{"pe_jaar", "2026"},
                            {"pe_periode", QString::number(month).rightJustified(2)},
                            {"pe_bda", first},
                            {"pe_eda", Date(first.toQDate().addMonths(1).addDays(-1))}});
        }
        addRow("klpx", {{"kl_cod", "000001"}, {"kl_nam", "JANSSENS"}, {"kl_t", "N"}, {"kl_srt", "B"}});
    }

    /// A printed document of one line of `price` on account 700000.
    static void document(const QString& kind, const QString& number, Decimal price, const QString& vat = "3",
                         Fields header = {})
    {
        Row row(tableNamed("f_hfpx"));
        for (const auto& [name, value] : Fields{{"hf_doc", kind},
                                                {"hf_nr", number},
                                                {"hf_klt", "000001"},
                                                {"hf_mnt", "000001"},
                                                {"hf_dat", Date(2026, 3, 10)},
                                                {"hf_afd", "*"},
                                                {"hf_omr", 1}})
            row.set(name, value);
        // Applied after the defaults, so a field passed in `header` replaces the one above. The
        // line below is keyed by `kind` and `number`, so hf_doc and hf_nr should not be changed
        // this way.
        for (const auto& [name, value] : header)
            row.set(name, value);
        save(row);
        // The quantity is 1, so the amount of the line equals `price`.
        addRow("f_dfpx", {{"df_doc", kind},
                          {"df_nr", number},
                          {"df_rnr", "000020"},
                          {"df_det", "000020"},
                          {"df_oms", "Zand"},
                          {"df_aant", 1},
                          {"df_vkp", price},
                          {"df_btw", vat},
                          {"df_imp", "700000"}});
    }
};

} // namespace quendral
