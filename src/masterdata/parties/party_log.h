#pragma once

#include "masterdata/parties/party_files.h"
#include "ui/detail/lines.h"
#include "ui/form/control_factory.h"

namespace quendral {

/// The page with the log of a customer or a supplier. Typed lines are saved with the party; files that are dropped
/// on it are stored at once. The accounting package keeps no log.
template <class T>
class PartyLog : ControlFactory {
public:
    PartyLog(tmqform& form, const PartyLogFields<T>& fields, const QString& party);

    Layout page();
    Lines<T>& lines() { return m_lines; }

    /// Stores the files (bestanden) of a drop.
    void bestand_dragdrop(const QStringList& paths);

private:
    void openFile() const;

    tmqform& m_form;
    const PartyLogFields<T>& m_fields;
    const QString& m_party;
    Lines<T> m_lines;
};

struct Klant_log;
struct Leveran_log;
extern template class PartyLog<Klant_log>;
extern template class PartyLog<Leveran_log>;

} // namespace quendral
