/*
 * Plugs the order system into the program through two editions. One supplies three forms by role.
 * The other is active by the site's import routine and fills the places for badges, delivery note
 * upload, import and consultation, so that code elsewhere can reach PemraUpload and import_pemra
 * without naming them.
 */
#include "editions/pemra/register_pemra.h"

#include "editions/pemra/delivery_notes.h"
#include "editions/pemra/form_names.h"
#include "editions/pemra/pemra_forms.h"
#include "editions/pemra/requests.h"
#include "editions/routines/routine_places.h"
#include "schema/pemra_delivery_notes.h"
#include "stations/badges/badge_places.h"
#include "weighing/rules/weighing_places.h"

namespace quendral {
namespace {

/// The weighings against the orders of the customer's system.
class Pemra final : public Edition {
public:
    QString name() const override { return "Pemra"; }
    QString offeredAs() const override { return "Pemra Carvex"; }

private:
    void fill(Extensions& places) override
    {
        places.form(FormRole::Screen, forms::pemra_weeg_uitvoeren);
        places.form(FormRole::Card, forms::pemra_weeg_fiche);
        places.form(FormRole::ConsultationFilter, forms::pemra_weeg_consultatie_filter);
    }
};

/// The delivery notes of the same system, which a site of any edition may get through the import routine "PEMRA": the
/// cards carry them and the weighed deliveries go back.
class PemraDeliveries final : public Edition {
public:
    QString name() const override { return "PemraDeliveries"; }
    // The comparison is exact, so the name has to arrive in capitals: "pemra" would leave this
    // edition inactive.
    bool isActive(const EditionChoice& choice) const override { return choice.importRoutine == "PEMRA"; }

private:
    // Handed to import_pemra on each run. It is a member because the edition outlives a single
    // run, whereas a local in the routine would start at zero each time.
    int m_runsWithoutFile = 0;

    void fill(Extensions& places) override
    {
        places.fill(places::badgeDeliveryNote, Pemra_delivery_notes::lookup);
        // The wrapper drops the path that PemraUpload returns and leaves payload and loader at
        // their defaults, so a request sent from here has an empty payload field: "||" between the
        // weight and the vehicle.
        places.fill(places::deliveryNoteUpload, std::function<void(const QString&, Decimal, const QString&, Decimal)>(
                                                    [](const QString& note, Decimal weight, const QString& vehicle,
                                                       Decimal tare) { PemraUpload(note, weight, vehicle, tare); }));
        places.fill(places::cardDeliveryNote, true);
        // The permission is asked at each run, not once at registration. The function holds
        // `this`, so the edition must live as long as the place can be called.
        places.fill(places::importRoutine, std::function<void()>([this] {
                        if (mayImportDeliveryNotes())
                            import_pemra(m_runsWithoutFile);
                    }));
        places.fill(places::consultationButtons,
                    std::vector<EditionButton>{{"Export SAP", forms::pemra_deliverynotes_transfer, "btnExportSap"}});
    }
};

} // namespace

void registerPemra()
{
    registerEdition(std::make_unique<Pemra>());
    registerEdition(std::make_unique<PemraDeliveries>());
    registerPemraForms();
}

} // namespace quendral
