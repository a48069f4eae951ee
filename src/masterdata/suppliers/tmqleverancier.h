#pragma once

#include "masterdata/parties/party_log.h"
#include "schema/f_kplvpx.h"
#include "schema/leveran_log.h"
#include "schema/lvpx.h"
#include "ui/data/tmqdataform.h"
#include "ui/detail/lines.h"

namespace quendral {

/// The form of the suppliers (leveranciers), on which each package builds its own.
class tmqleverancier : public tmqdataform {
public:
    tmqleverancier();

protected:
    /// The page with the log exists; an installation can switch it on as a stored property.
    bool show_tab_logging = false;
    /// The button for an address label (etiket) is shown.
    bool print_etiket = false;
    /// A changed contact is marked, and gets its date only when the supplier is saved.
    bool contacten_astmare = false;

    Lvpx& r = bind<Lvpx>();

    /// A package's own fields on the first page, and its own page after the others.
    virtual Layout ownFields() { return {}; }
    virtual Layout dossierPage() { return {}; }

    bool initvar() override;

private:
    Layout layout() override;
    Layout nameAndAddress();
    Layout standing();
    Layout paymentPage();
    Layout contactsPage();
    Layout accountingPage();

    void initvalues() override;
    bool beforesave() override;
    QString controledelete() override;
    void nvupddel(Stock stock) override;
    std::vector<StoredProperty> properties() override;
    /// Notes that the current contact has changed.
    void updkontakt();

    Lines<F_kplvpx> m_contacts{&F_kplvpx::kp_ref, r.lv_cod, &F_kplvpx::kp_cod, *F_kplvpx::lev->table};
    PartyLog<Leveran_log> m_log{*this, supplierLog, r.lv_cod};
};

} // namespace quendral
