#pragma once

#include "lib/customers/vat_service.h"
#include "masterdata/customers/customer_file.h"
#include "masterdata/parties/party_log.h"
#include "platform/io/cards/belgian_id.h"
#include "schema/bezoeken.h"
#include "schema/f_fhpx.h"
#include "schema/f_kapx.h"
#include "schema/f_kppx.h"
#include "schema/f_oprpx.h"
#include "schema/klant_log.h"
#include "schema/klpx.h"
#include "ui/data/tmqdataform.h"
#include "ui/detail/lines.h"

namespace quendral {

/// The full customer form (klanten: customers) of the invoicing side, over eighteen pages of which an installation
/// switches some on.
class tmqklanten : public tmqdataform {
public:
    tmqklanten();

protected:
    // The options of an installation, stored as properties of the form.
    bool kltprijzen = true;         ///< action "Update klantprijzen"
    bool kltkortingen = true;       ///< action "Beheer klantkortingen", without the discount matrix
    bool allowExpEmail = true;      ///< action "Export emailadressen"
    bool print_etiket = false;      ///< the button for an address label
    bool contacten_astmare = false; ///< a changed contact gets its stamp only when the customer is saved
    bool openingsuren_detail = false;
    bool show_dossieropties2 = false;
    bool show_dossieropties3 = false;
    bool show_tab_speciale_prijzen = true;
    bool show_tab_bestanden = false;
    bool show_tab_historiek = false;
    bool show_tab_logging = false;
    bool show_taal_leveradres = false;

    Klpx& r = bind<Klpx>();

    /// What an instance puts on page "Dossier opties", which the class leaves empty.
    virtual Layout dossierOptions() { return {}; }

private:
    Layout layout() override;
    Layout heading();
    Layout generalPage();
    Layout dataPage();
    Layout invoicingPage();
    void fillExtendedName();
    Layout infoPage();
    Layout deliveryPage();
    Layout contactsPage();
    Layout creditsPage();
    Layout visitsPage();
    Layout pricesPage();
    Layout openingHoursPage();
    Layout filesPage();
    Layout accountingPage();
    Layout historyPage();
    /// Fills page "Historiek" anew.
    void load_historiek();
    void openStoredFile();

    bool initvar() override;
    void beforenew() override;
    void initvalues() override;
    void record_selected() override;
    bool beforesave() override;
    void eventsave() override;
    QString controledelete() override;
    void nvupddel(Stock stock) override;
    void nvcopy_update_record() override;
    void nvcopyview(const QString& newKey) override;
    std::vector<StoredProperty> properties() override;

    std::vector<StoredProperty> options();
    void addActions();
    QString checkVatNumber();
    /// The online check of the enterprise number (ondernemingsnummer).
    void ondernemingsnummer_controleer();
    /// Writes the log of the online checks to a spreadsheet and opens it.
    void logOfVatChecks();
    /// Notes that the current contact has changed.
    void updkontakt();
    void readIdentityCard();
    bool isOrdinaryUse() const;

    Lines<F_kapx> m_addresses{&F_kapx::ka_ref, r.kl_cod, &F_kapx::ka_cod};
    Lines<F_kppx> m_contacts{&F_kppx::kp_ref, r.kl_cod, &F_kppx::kp_cod};
    Lines<Bezoeken> m_visits{&Bezoeken::bz_klant, r.kl_cod, &Bezoeken::bz_det};
    Lines<F_oprpx> m_prices{&F_oprpx::op_klt, r.kl_cod};
    PartyLog<Klant_log> m_log{*this, customerLog, r.kl_cod};
    OpeningHours m_hours;
    std::array<YearTurnover, 5> m_turnover;
    QString sel_factuur;          ///< the document that page "Historiek" shows, or all
    QString sel_historiek_filter; ///< a text in the article or description of the lines it shows
    std::vector<F_fhpx> m_history;
    tmqbrowse* m_files = nullptr;
    PageRef m_invoicingPage;
    std::optional<CardHolder> m_cardHolder;
    QColor m_vatColour;
};

} // namespace quendral
