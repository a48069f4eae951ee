#pragma once

#include "platform/base/date.h"
#include "ui/form/control_factory.h"

namespace quendral {

/// The page that lists the weighings of the customer on screen, for a period and a kind. It lists none until asked.
class CustomerWeighings : ControlFactory {
public:
    CustomerWeighings(tmqform& form, const QString& customer) : ControlFactory(form), m_customer(customer) {}

    Layout page();
    /// Empties the list, for another customer.
    void clear();

private:
    static constexpr int allKinds = 3;

    /// Lists the weighings (wegingen), and returns the filter that selects them.
    QString wegingen_select();
    void print();
    QString totalText() const;

    const QString& m_customer;
    Date sel_periode_van, sel_periode_tot;
    int sel_weeg_soort = allKinds;
    tmqbrowse* m_grid = nullptr;
    std::optional<qint64> m_total = 0;
};

/// Shows the weighings that `filter` selects in `grid`, newest first, and gives their net weight to the kilogram; none
/// when the adding up was cancelled.
std::optional<qint64> listWeighings(tmqbrowse& grid, const QString& filter);
/// Prints the list of the weighings that `filter` selects, with the period in its title.
void printWeighings(const QString& filter, Date from, Date to);

} // namespace quendral
