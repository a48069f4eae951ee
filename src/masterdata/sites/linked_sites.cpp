/*
 * Lets a customer's or supplier's form maintain its linked origins and destinations. Each Links
 * object joins a kind of site to one of four link tables, whose field names follow one pattern, so
 * a single block() builds either grid.
 */
#include "masterdata/sites/linked_sites.h"

#include "ui/data_forms.h"

namespace quendral {

LinkedSites::Links::Links(SiteKind kind, const Table& table, const QString& prefix, QString& party)
    : kind(std::move(kind)),
      prefix(prefix),
      lines(table.field(prefix + "code"), party, table.field(prefix + "det"), table)
{
}

const Field& LinkedSites::Links::field(const QString& name) const
{
    return lines->table().field(prefix + kind.noun + u'_' + name);
}

void LinkedSites::Links::takeAddress()
{
    // An unknown or empty code leaves the name and address on the line unchanged.
    const auto site = kind.lookup.mainindex.find(lines->get(field("code")).text());
    if (!site)
        return;
    // The link line keeps its own copy of the address. Only a change of the key refreshes it
    // through this grid.
    lines->set(field("werf"), site->get(*kind.werf));
    lines->set(field("straat"), site->get(*kind.straat));
    lines->set(field("pnr"), site->get(*kind.pnr));
    lines->set(field("gemeente"), site->get(*kind.wpl));
}

// The prefix must match the table chosen, because all field names are composed from it: "lb_"
// gives `lb_code` for the party.
LinkedSites::LinkedSites(tmqform& form, Party party, QString& code)
    : ControlFactory(form),
      m_origins(party == Party::Customer ? Links(origins(), tableNamed("klant_herkomst"), "kh_", code)
                                         : Links(origins(), tableNamed("leverancier_herkomst"), "lh_", code)),
      m_destinations(party == Party::Customer
                         ? Links(destinations(), tableNamed("klant_bestemming"), "kb_", code)
                         : Links(destinations(), tableNamed("leverancier_bestemming"), "lb_", code))
{
}

Layout LinkedSites::layout()
{
    return Columns{block(m_origins), block(m_destinations)};
}

// The change handler keeps a reference to `links` after this method returns, so `links` must be a
// member and not a local object.
Layout LinkedSites::block(Links& links)
{
    const QString term = "$_term." + links.kind.noun;
    return detail(links.lines,
                  {column("$_term.code", links.field("code")), column(term, links.field("werf")).width(16),
                   column("$_term.straat", links.field("straat")).width(14),
                   column("$_term.postcode", links.field("pnr")).width(5),
                   column("$_term.gemeente", links.field("gemeente")).width(10)},
                  key("$_term.code", {*links.lines, links.field("code").name}, links.kind.lookup)
                      .opzform(links.kind.linkSearch)
                      .changed([&links] { links.takeAddress(); }))
        .titled(term);
}

} // namespace quendral
