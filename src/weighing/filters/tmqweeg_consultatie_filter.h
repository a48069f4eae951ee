#pragma once

#include "weighing/filters/weighing_filter.h"

namespace quendral {

/// The filter of the consultation. An edition overrides its hooks and adds tagged inputs in `editionInputs`.
class tmqweeg_consultatie_filter : public WeighingFilter {
protected:
    /// What the edition adds to the page "Selectie weegvelden".
    virtual Layout editionInputs() { return {}; }
    virtual void initvar_user() {}
    /// The user has chosen another kind (weegsoort), or the dialog opens.
    virtual void set_weegsoort_user(int /*soort*/) {}
    /// The filter with the edition's own terms; an empty text leaves it as it is.
    virtual QString make_query_user(const QString& /*expression*/) { return {}; }

    Layout layout() override;
    bool initvar() override;
    void refreshed() override;
    QString make_query() override;
    void confirmed() override;

private:
    Layout generalPage();
    Layout partyInputs();
    Layout loadInputs();
    QString make_query_1() const;

    int sel_datum_type = 1;      ///< the period is that of the first or the second weighing
    int selectie_vedizizu = all; ///< 1 packaging waste that is not declared yet, 2 all packaging waste
    bool sel_adr_ingevuld = false;
    QString sel_produkt1, sel_produkt2, selectie_categorie, selectie_fostpluscode;
    int m_kindShown = 0;
};

/// The same with origin, destination, soil project and processor.
class tmqweeg_consultatie_filter_qerna : public tmqweeg_consultatie_filter {
protected:
    Layout editionInputs() override;
    QString make_query_user(const QString& expression) override;

private:
    bool sel_qerna_gekeurd = false;      ///< only certified products
    bool sel_grondcode_ingevuld = false; ///< only with a soil project
    bool sel_infocode1_ingevuld = false;
    QString sel_verwerker;
};

} // namespace quendral
