/*
 * Seeds a dossier with the article GRP/PLANK and gives tests builders that insert order headers
 * and order lines for it. A test first calls order() and passes the returned header to line(),
 * which takes the order number and the customer from it. The returned structs are local copies, so
 * what a procedure later changes in the tables shows only after reading again through reread() or
 * plank().
 */
#pragma once

#include "lib/settings/sysvar.h"
#include "platform/db/data.h"
#include "schema/f_arpx.h"
#include "schema/f_dopx.h"
#include "schema/f_hopx.h"
#include "schema/f_ropx.h"
#include "support/lib/dossier_test.h"

namespace quendral {

/// A dossier with one article and the orders that a test writes.
struct ProcedureTest : DossierTest {
    ProcedureTest()
    {
        F_arpx article;
        article.ar_grc = "GRP";
        article.ar_cod = "PLANK";
        article.ar_omn = "Plank";
        article.ar_nve = "ST";
        // Stock tests measure against these two starting values: delivering 2 and 4 planks, for
        // instance, has to leave ar_vor at 94.
        article.ar_vor = 100;
        article.ar_ibo = 40;
        insert(article);
    }

    static F_arpx plank() { return *find(F_arpx::code, "GRP", "PLANK"); }

    static F_hopx order(const QString& number = "00000042", const QString& customer = "000007")
    {
        F_hopx header;
        header.ho_nr = number;
        header.ho_klt = customer;
        header.ho_naam = "BOUWBEDRIJF";
        header.ho_dat = Date(2026, 12, 1);
        header.ho_taal = "N";
        header.ho_bvw = "30D";
        header.ho_kkon = 2;
        header.ho_glkort = 5;
        header.ho_port = 25;
        header.ho_pj = "PRJ1";
        header.ho_ref = "REF-9";
        insert(header);
        return header;
    }

    /// An order line of content `content`, of which `now` is to be delivered now.
    static F_dopx line(const F_hopx& order, const QString& rubric, const QString& detail, Decimal content, Decimal now)
    {
        F_dopx one;
        one.do_nr = order.ho_nr;
        one.do_rnr = rubric;
        one.do_det = detail;
        one.do_klt = order.ho_klt;
        one.do_grc = "GRP";
        one.do_art = "PLANK";
        one.do_oms = "Plank";
        one.do_vkp = Decimal::fromScaled(1250, 2);
        one.do_btw = "3";
        // Content and quantity start out equal, so a test can see both go down after a partial
        // delivery.
        one.do_inhoud = content;
        one.do_aant = content;
        one.do_nulev = now;
        insert(one);
        return one;
    }

    static F_dopx reread(const F_dopx& line) { return *find(F_dopx::code, line.do_nr, line.do_rnr, line.do_det); }
};

} // namespace quendral
