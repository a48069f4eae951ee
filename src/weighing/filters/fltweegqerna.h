#pragma once

#include "weighing/filters/weighing_filter.h"

namespace quendral {

/// The filter of the Qerna consultation, whose texts must match a whole field. That of the Mostal line has no codes,
/// can invert each text, and seeks a product in all four products of a load.
class fltweegqerna final : public WeighingFilter {
public:
    enum class Line { Qerna, Mostal };

    explicit fltweegqerna(Line line = Line::Qerna) : m_isMostal(line == Line::Mostal) {}

private:
    Layout layout() override;
    Layout textInputs();
    Layout invertible(Control& input, Tagged& tagged);
    Layout codeInputs();
    QString make_query() override;
    void confirmed() override { DSP_Debug(result().text()); }

    bool m_isMostal;
    QString sel_klantcode, sel_leveranciercode, sel_transporteurcode, sel_herkomstcode, sel_bestemmingscode;
    QString sel_badgecode, selectie_afdruk, selectie_silo;
    bool sel_qerna_gekeurd = false;      ///< only certified products
    bool sel_grondcode_ingevuld = false; ///< only with a soil project
    int batch = 0;
};

} // namespace quendral
