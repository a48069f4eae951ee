#pragma once

#include "schema/grond.h"
#include "ui/data/tmqdataform.h"

namespace quendral {

/// The form of the soil projects (grond), which hold what the weighings of one consignment have in common.
/// An edition fills the places of `Places` before it returns this class's `layout()`.
class tmqweeggrond : public tmqdataform {
public:
    tmqweeggrond();

    struct Places {
        /// Below the parties, and at the end of the page "Afvoer".
        static constexpr PlaceName afterParties{"afterParties"}, outgoing{"outgoing"};
    };

protected:
    Grond& r = bind<Grond>();
    /// The folder with the documents of the soil-recycling edition.
    QString document_archief_path;

    Layout layout() override;
    bool initvar() override;
    virtual void initvar_user() {}
    /// The pages under the header; an edition adds its own around "Aanvoer" and "Afvoer".
    virtual Layout pages() { return Pages{incomingPage(), outgoingPage()}; }
    /// "Aanvoer", and "Afvoer" with the place "outgoing" at its end.
    Layout incomingPage();
    Layout outgoingPage();

private:
    Layout infoLines(int soort, QString& productInfo, QString& info1, QString& info2);
    Layout documentsButton();
};

/// `qerna_weeg_grond` and the search `sergrond`.
void registerSoilProjects();

} // namespace quendral
