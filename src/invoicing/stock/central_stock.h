#pragma once

#include "lib/stock/stock_movements.h"
#include "platform/db/database.h"
#include "schema/f_arpx.h"

#include <map>
#include <memory>
#include <vector>

namespace quendral {

/// "Stock": the stock of some articles that several dossiers share. One of them, the stock dossier, keeps the figure
/// in its own article table; the others send it their movements and read the figure from it. What is on order is
/// counted in every dossier that takes part. `appl.voorraad_dossiers` lists them ("A.DOS;B.DOS:2": the number says
/// what a dossier counts, 1 customer orders and 2 purchase orders, 3 when none is given) and
/// `appl.voorraad_dossier_stock` names the stock dossier.
class tmqvoorraad {
public:
    /// Reads the two settings; without them the dossier stays out of the central stock.
    void init_voorraaddossiers();

    bool voorraad_centraal = false;        ///< this dossier takes part
    bool voorraad_is_stockdossier = false; ///< this dossier keeps the figure
    QString voorraad_dossier_stock;        ///< the stock dossier's name

    /// Another dossier that takes part, and what is counted in it.
    struct OtherDossier {
        QString name;
        int options = 3;
    };
    std::vector<OtherDossier> tVoorraad_dossiers;

    static constexpr int countsOrders = 1;
    static constexpr int countsPurchases = 2;

    /// "V" the stock, "O" what customers ordered, "B" what was ordered from suppliers; 0 for another type.
    Decimal get_voorraad(const QString& type, const QString& group, const QString& code);
    Decimal get_invoorraad(const QString& group, const QString& code);
    Decimal get_inorder(const QString& group, const QString& code);
    Decimal get_inbestelling(const QString& group, const QString& code);
    /// The article as the stock dossier has it when it is central, else this dossier's; an empty one when neither has.
    F_arpx get_artikelrecord(const QString& group, const QString& code);

    /// Books a movement in the stock dossier: its figure and its journal together, in one transaction there.
    void update_voorraad(const StockMove& move);

    /// The article's key in the stock dossier (group and code joined): its group's central group and its own code.
    /// Empty when it is not central or this dossier takes no part.
    QString get_artikel_voorraad_centraal(const QString& article);
    bool is_artikel_centraal(const QString& group, const QString& code);

private:
    Database& database(const QString& dossier);
    Decimal countOrders(const QString& centralGroup, const QString& code, bool purchases);

    std::map<QString, std::unique_ptr<Database>> m_databases;
};

/// The central stock of this workstation, or null when its dossier takes no part.
tmqvoorraad* oVoorraad();
/// Starts the central stock for the open dossier when its settings name one, and hands it the stock movements.
void startCentralStock();
void stopCentralStock();

} // namespace quendral
