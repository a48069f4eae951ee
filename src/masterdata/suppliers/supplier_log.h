#pragma once

#include "schema/leveran_log.h"
#include "ui/detail/lines.h"
#include "ui/form/control_factory.h"

namespace quendral {

/// The page with a supplier's log. Typed lines are saved with the supplier; files that are dropped on it are stored
/// at once. The accounting package keeps no log.
class SupplierLog : ControlFactory {
public:
    SupplierLog(tmqform& form, const QString& supplier);

    Layout page();

private:
    /// Stores the files (bestanden) of a drop.
    void bestand_dragdrop(const QStringList& paths);
    void openFile() const;

    tmqform& m_form;
    const QString& m_supplier;
    Lines<Leveran_log> m_lines;
};

} // namespace quendral
