#pragma once

#include "platform/db/query.h"

namespace quendral {

/// The numbers of the weighing lists, as "Bewaren instel." stores them.
namespace WeighingList {
inline constexpr int Plain = 1;
inline constexpr int BySoil = 2;
inline constexpr int Daily = 3;
inline constexpr int ByPartyProduct = 4;
inline constexpr int ByProduct = 5;
inline constexpr int ByDepartment = 6;
inline constexpr int Prices = 7;
inline constexpr int ByPartyProductSite = 8;
inline constexpr int ByOrder = 9;
inline constexpr int WasteRegister = 10;
inline constexpr int CustomerTotals = 11;
inline constexpr int ProductTotals = 12;
inline constexpr int Wallonia = 13;
inline constexpr int ByCustomerSiteProduct = 14;
inline constexpr int EntryRegister = 16;
inline constexpr int ExitRegister = 17;
inline constexpr int RefusalRegister = 18;
inline constexpr int ByProductCustomerSite = 19;
inline constexpr int ByFirm = 20;
inline constexpr int ByPlate = 21;
} // namespace WeighingList

/// The options of the weighing lists. One that was set for a list stays in force for the others.
struct WeighingListOptions {
    bool Correct = false;                               ///< first refresh the descriptions of all weighings
    bool m3 = false;                                    ///< in cubic metres
    bool afdwerf = false;                               ///< print (afdrukken) the sites
    bool klant = false;                                 ///< per customer, else per supplier
    bool setExport = false;                             ///< afterwards mark the weighings as exported
    QString sel_klantleverancier = "K";                 ///< per customer, or with "L" per supplier
    bool sel_weeg_lijst_grond_produkt_prodinfo = false; ///< the soil list, also per product information
    bool sel_facturatie_gegevens = false;               ///< with billing data
    bool sel_klant_niet_afdrukken = false;              ///< without internal customers
    bool sel_printweegnr = false;                       ///< with the weighing number
    int typerw = 1;                                     ///< the Walloon list's Soort

    bool isPerCustomer() const { return sel_klantleverancier == "K"; }
};

/// How one list is made.
struct ListPlan {
    QString rapport;
    Query::Names order;
    /// The translation code of a title that replaces the report's.
    QString title = {};
    bool landscape = false;
    /// A register of one kind of weighing leaves out the rest of the selection.
    Condition only = {};
};

/// The plan of a list, given the field of the chosen order.
ListPlan planList(int list, const WeighingListOptions& options, const QString& chosenOrder);
/// The same for the Qerna consultation, whose lists go by codes and not by names.
ListPlan planQernaList(int list, const WeighingListOptions& options, const QString& chosenOrder);

} // namespace quendral
