#pragma once

#include "ui/dialogs/small_dialogs.h"

namespace quendral {

struct Weeg;

/// A quantity in cubic metres, and when it was delivered.
struct Volume {
    Decimal m3;
    Date date;
    QString time;
};

/// Asks for it in "tmqweeg_m3"; nothing when the operator cancels or leaves it at 0.
std::optional<Volume> askVolume(Decimal proposed);

/// Lets the operator tick the selections of a code in "tmqproduktselectiesweeg". A new weighing starts from the
/// code's defaults.
void askSelections(const QString& code, Weeg& wg, bool isNew);

/// "Add stock movement": asks for a correction in "tmqvoorraad_beweging" and stores it; false when cancelled.
/// `family` is 1 for an incoming, 2 for an outgoing and 3 for a general product.
bool AddVoorraadBeweging(int family, const QString& product);

/// Asks the operator to accept the weights of an unattended weighing. A tick shows it with `showWithoutWaiting`, and
/// reads `controle_ok` once it has closed.
class tmqweegauto_controlegewichten final : public SmallDialog {
public:
    struct Weights {
        Decimal bruto, tarra, netto;
    };

    /// A maximum of 0 is none.
    tmqweegauto_controlegewichten(QString id, QString info1, QString info2, Weights weighed, Weights maximum);

    bool controle_ok = false;

private:
    Layout layout() override;
    void presented() override;
    Layout line(const QString& heading, const QString& name, Decimal Weights::*weight);

    QString m_id, m_info1, m_info2;
    Weights m_weighed, m_maximum;
};

/// Part of registerWeighingScreen().
void registerSmallDialogs();

} // namespace quendral
