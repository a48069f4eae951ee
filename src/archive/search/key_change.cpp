/*
 * Asks for a new value for one index entry of an archived file and writes it to the archive's
 * database. The caller passes three parameters by position, which initvar() stores before the
 * layout's fields show them; change() then runs on OK, over a connection of its own that lasts for
 * that one update.
 */
#include "archive/client/archive_client.h"
#include "archive/form_names.h"
#include "archive/register_archive.h"
#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "ui/forms.h"

namespace quendral {
namespace {

/// "Keyword veranderen": corrects one index value of an archived file in the archive's database. Opened with the
/// index name, its value and the file's id.
class tmqdigitaalarchiefkeychange final : public tmqform {
public:
    tmqdigitaalarchiefkeychange() : tmqform("Keyword veranderen") { windowing.modal = true; }

private:
    QString m_name;
    QString m_value;
    // Holds the file's id, the third parameter, not the name of the index.
    QString sel_indexkey;

    Layout layout() override
    {
        return Column{label([this] { return m_name; }).named("lblKey"),
                      memo("Waarde", m_value).lines(3).named("txtKeyValue"), okCancel([this] { return change(); })};
    }

    bool initvar() override
    {
        m_name = parameter(1).toString().trimmed();
        m_value = parameter(2).toString();
        sel_indexkey = parameter(3).toString().trimmed();
        // Tested before the dialog is used, since change() can't connect without it.
        if (appl.sql_connectionstring.trimmed().isEmpty()) {
            Dsp_Message(translated("Geen digitaal archief connectie string in de tmq.ini file"));
            return false;
        }
        return true;
    }

    /// False keeps the dialog open.
    bool change()
    {
        // Any answer but Yes closes the dialog with nothing written, as true is returned.
        if (Dsp_Message(translated("Zeker om deze key aan te passen ?"), MessageKind::Question,
                        translated("Aanpassen key-index")) != Answer::Yes)
            return true;
        try {
            tmqdigitaal_archief(appl.sql_connectionstring).changeIndex(sel_indexkey, m_name, m_value);
        } catch (const OdbcConnectionError&) {
            Dsp_Message(translated("Fout tijdens de connectie met de database"), MessageKind::Error);
            return false;
        } catch (const OdbcError&) {
            Dsp_Message(translated("Fout tijdens de update van de informatie, wijziging werd niet doorgevoerd !"),
                        MessageKind::Error);
        }
        return true;
    }
};

} // namespace

void registerKeyChange()
{
    registerForm<tmqdigitaalarchiefkeychange>(forms::tmqdigitaalarchiefkeychange, {"Datum", "01/12/2026", "1"});
}

} // namespace quendral
