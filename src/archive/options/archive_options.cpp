/*
 * Lets the user edit the archive's settings, which the controls hold by reference in the shared
 * sysvar. initvar() refuses to open without a connection string and tries out the connection; OK
 * runs store(), which makes the document and input folders and then saves.
 */
#include "archive/form_names.h"
#include "archive/register_archive.h"
#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/interaction/prompts.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/background.h"
#include "platform/base/paths.h"
#include "platform/io/odbc/odbc.h"
#include "ui/forms.h"

#include <QDir>

namespace quendral {
namespace {

/// Makes a folder that does not exist; false when that failed.
bool made(const QString& folder)
{
    // A blank setting counts as made, so it raises no message; mkpath() is also true for a folder
    // that is already there.
    return folder.trimmed().isEmpty() || QDir().mkpath(resolvePath(folder));
}

/// The archive's settings: where opened documents go, where the prints are dropped, the log of each step, and
/// what may be searched for (digitaal archief opties).
class tmqdigitaalarchiefopties final : public tmqform {
public:
    tmqdigitaalarchiefopties() : tmqform("Digitaal archief opties", {.windowing = {.modal = true, .closable = false}})
    {
    }

private:
    Layout layout() override
    {
        // The search form reads these flags through its table of document types. Invoices and
        // credit notes share one, so the purchase flag offers both AKF and AKN; the last flag adds
        // the free search to the methods.
        return Column{
            folderField("Document directory", sysvar.__digitaal_archief_directory, "documentDirectory"),
            folderField("Input directory", sysvar.digitaal_archief_input_directory, "inputDirectory"),
            check("Bijhouden logging van alle acties", sysvar.digitaal_archief_logging).named("logging"),
            folderField("Map logfile", sysvar.digitaal_archief_logging_directory, "logDirectory"),
            Group{"Er mag gezocht worden naar:",
                  check("Werkfiches", sysvar.__digitaal_archief_werkfiche).named("werkfiche"),
                  check("Aankoopfacturen / creditnotas", sysvar.__digitaal_archief_aankoopfacturen)
                      .named("aankoopfacturen"),
                  check("Interventiefiches", sysvar.__digitaal_archief_interventiefiche).named("interventiefiche"),
                  check("Retourbons", sysvar.__digitaal_archief_retourbons).named("retourbons"),
                  check("Verkoopfacturen / creditnotas", sysvar.__digitaal_archief_verkoopfacturen)
                      .named("verkoopfacturen"),
                  check("Leveringsbons", sysvar.__digitaal_archief_leveringsbons).named("leveringsbons"),
                  check("Vrijopzoeken activeren", sysvar.__digitaal_archief_user).named("vrijopzoeken")},
            okCancel([this] { store(); })};
    }

    // Pairs a text field with a picker on the same setting. The lambda captures what the reference
    // refers to, a member of sysvar, so it stays valid after this method returns.
    Layout folderField(const QString& caption, QString& setting, const QString& name)
    {
        return Across{field(caption, setting).width(50).stretch().named(name),
                      button("",
                             [&setting] {
                                 // An empty answer means that no folder was chosen, and keeps the
                                 // setting.
                                 if (const QString chosen = chooseFolder(setting); !chosen.isEmpty())
                                     setting = chosen;
                             })
                          .icon("document-open-folder")
                          .toolTip("Selecteer een directory")
                          .named(name + "Picker")};
    }

    bool initvar() override
    {
        if (appl.sql_connectionstring.trimmed().isEmpty()) {
            Dsp_Message(translated("Geen digitaal_archief connectie string in de tmq.ini file"));
            return false;
        }
        // Only a test: the settings do not depend on the server.
        try {
            const QString connection = appl.sql_connectionstring;
            // The lambda takes its own copy of the connection string, since it runs in the
            // background.
            awaitInBackground([connection] { runOdbc(connection, "select 1"); });
        } catch (const OdbcConnectionError&) {
            Dsp_Message(translated("Geen verbinding met de server"));
        } catch (const OdbcError&) {
        }
        // Reached whether the test succeeds or fails with one of the two errors.
        return true;
    }

    // Both folders are tried, each with its own message, and the settings are saved even when one
    // could not be made.
    void store()
    {
        if (!made(sysvar.__digitaal_archief_directory))
            Dsp_Message(translated("Fout tijdens de creatie van de Directory"), MessageKind::Error);
        if (!made(sysvar.digitaal_archief_input_directory))
            Dsp_Message(translated("Fout tijdens de creatie van de afdruk directory"), MessageKind::Error);
        sysvar.save();
    }
};

} // namespace

void registerArchiveOptions()
{
    registerForm<tmqdigitaalarchiefopties>(forms::tmqdigitaalarchiefopties);
}

void tmqDigitaalArchiefOpties()
{
    DoForm(forms::tmqdigitaalarchiefopties);
}

} // namespace quendral
