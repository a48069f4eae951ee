/*
 * Shows the log of one party as a page with a grid, entry fields and a button, and files what is
 * dropped on it. The constructor ties the lines to the party, page() builds the controls on those
 * lines, and a drop goes through storePartyFile() and then reads the lines again. The form, the
 * field table and the party code are held by reference and must outlive this object.
 */
#include "masterdata/parties/party_log.h"

#include "lib/appl/appl.h"
#include "lib/appl/code_lists.h"
#include "lib/files/files.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "schema/codes/parties.h"
#include "schema/klant_log.h"
#include "schema/leveran_log.h"
#include "schema/users.h"
#include "ui/data_forms.h"

namespace quendral {
// The party is given as a function, so each evaluation sees the code the form holds at that
// moment. With appl.boek set it yields an empty code instead.
template <class T>
PartyLog<T>::PartyLog(tmqform& form, const PartyLogFields<T>& fields, const QString& party)
    : ControlFactory(form),
      m_form(form),
      m_fields(fields),
      m_party(party),
      m_lines(
          fields.party, [&party] { return Value(appl.boek ? QString() : party); }, fields.line)
{
    // Only the description counts in this test: a line that has just its type, date, time and user
    // still passes as empty.
    m_lines.requery_gobottom().lastlinefilter([&fields](const T& line) { return (line.*fields.oms).isEmpty(); });
    // These values are for lines made on the page. Dropped files do not pass here, since
    // storePartyFile() builds and inserts its own line.
    m_lines.setkey([&fields](T& line) {
        line.*fields.type = LogLineType::Telephone;
        line.*fields.datum = today();
        line.*fields.uur = now().timeText();
        line.*fields.user = appl.username;
    });
}

template <class T>
Layout PartyLog<T>::page()
{
    constexpr int descriptionRoom = 45;
    T& line = *m_lines;
    const Column fields{
        Across{choice(line.*m_fields.type, lists::tLogTypes), field(line.*m_fields.datum),
               timeField(line.*m_fields.uur), choice(line.*m_fields.user, rowsOf(&Users::us_naam, &Users::us_naam2))},
        field(line.*m_fields.oms).stretch(),
    };
    tmqdatadetail& block =
        detail(m_lines,
               {column(m_fields.type).choices(lists::tLogTypes), column(m_fields.datum), column(m_fields.uur),
                column(m_fields.user), column(m_fields.oms).width(descriptionRoom)},
               fields);
    block.allowinsert(false).enabledWhen([] { return !appl.boek; }).withGrid([this](tmqbrowse& list) {
        list.onChosen([this] { openFile(); }).onFilesDropped([this](const QStringList& paths) {
            bestand_dragdrop(paths);
        });
    });
    return Page{"&Logging", block,
                Buttons{button("Openen", [this] { openFile(); })
                            .named("btOpenBestand")
                            .icon("document-open")
                            .toolTip("Open het gekoppelde bestand")
                            .always()
                            .enabledWhen([this] { return !((*m_lines).*m_fields.bestand).isEmpty(); })}};
}

template <class T>
void PartyLog<T>::bestand_dragdrop(const QStringList& paths)
{
    // A drop writes to the database at once and rereads the lines, so it is accepted only while no
    // edit of the party is in progress.
    if (m_form.status() != FormStatus::Browse) {
        Dsp_Message(translated("Er kunnen geen bestanden worden toegevoegd als het bestand wordt gewijzigd"));
        return;
    }
    if (m_party.isEmpty())
        return;
    // After a failure too, the files before it are in the log.
    m_form.attempt([&] {
        for (const QString& path : paths)
            storePartyFile(m_fields, m_party, path);
    });
    m_lines.requery(true);
    // Indexes start at zero: with three lines this selects 2, and with none it passes -1.
    m_lines.setCurrentIndex(m_lines.count() - 1);
}

template <class T>
void PartyLog<T>::openFile() const
{
    // The log line holds a bare file name; the folder is worked out again from the party's code.
    if (const QString file = (*m_lines).*m_fields.bestand; !file.isEmpty())
        FileOpen(bestand_path(m_fields, m_party) + '/' + safeFileName(file));
}

// The member functions are defined only in this source, so a log on another table needs its own
// instantiation here.
template class PartyLog<Klant_log>;
template class PartyLog<Leveran_log>;

} // namespace quendral
