/*
 * Holds the forms for the general settings, for the modes of developers and translators, and for
 * the program's version. The settings form binds its controls straight to the shared settings, so
 * it notes their values at the start and puts them back unless it is accepted; OK stores them. The
 * form for the modes works on flags of `appl`, and keeps only the choice for the right mouse
 * button to itself until OK. The version form changes nothing.
 */
#include "app/form_names.h"
#include "app/maintenance/maintenance.h"
#include "app/system/system_forms.h"
#include "lib/appl/appl.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "platform/base/log.h"
#include "platform/db/data.h"
#include "schema/users.h"
#include "ui/dialogs/small_dialogs.h"
#include "ui/style/language.h"
#include "ui/style/style.h"

#include <QColorDialog>

namespace quendral {
namespace {

/// The general settings of the user interface.
class tmqOpties final : public tmqform {
public:
    // While it is open the shared settings may hold values that nobody has accepted yet; being
    // modal keeps the user out of other forms meanwhile.
    tmqOpties() : tmqform("Optieinstellingen") { windowing.modal = true; }

private:
    Layout layout() override
    {
        // Read again before the controls are made, so that the form starts from what is stored
        // now.
        sysvar.load();
        return Column{
            Columns{
                Column{
                    Group{"Invoer", check("Gebruik snelmenu (RECHTS click& SPACE + RECHTS click)", sysvar.shortcutmenu),
                          check("Input altijd bevestigen (SET CONFIRM)", sysvar.set_confirm),
                          check("Dataform: opzoekscherm standaard openen", sysvar.dataform_autosearch),
                          check("DataDetail : Automatische 'Enter' ", sysvar.datadetailautomaticenter),
                          check("DataDetail : Alle velden kunnen wijzigen via toetsenbord", sysvar.datadetailtabstop),
                          check("Document Opmaak", sysvar.document_opmaak)},
                    Group{
                        "Klanten", check("Bezoekopvolging per klant bijhouden", sysvar.bezoekopv),
                        check("Controle ondernemingsnr via internet", sysvar.optie_vatservice),
                        check("Facturatie in .Net (Beheer klanten en leverancier blokkeren)", sysvar.facturatie_net)}},
                Column{Group{"Afdrukken en versturen",
                             check("Altijd het ingebouwde afdrukvoorbeeld", sysvar.__print_preview_native),
                             check("Print preview Modal", sysvar.__print_preview_xfx_modal),
                             check("Modify Reports", appl.modifyreport).named("modifyreport"),
                             check("Email sturen via Outlook", sysvar.__email_outlook),
                             check("FTP : disable Passive Mode", sysvar.__ftp_disablepasv)},
                       Group{"Programma",
                             Across{timeField("Automatisch afsluiten op", sysvar.shutdown_time),
                                    button("Uitschakelen", [] { sysvar.shutdown_time.clear(); })},
                             Across{field("Kleur achtergrond", sysvar.__screen_backcolor).blankWhenZero(),
                                    button("", [this] { chooseColour(); })
                                        .icon("color-picker")
                                        .toolTip("Kleur kiezen")
                                        .named("btColour")}}}},
            okCancel([] { sysvar.save(); })};
    }

    bool initvar() override
    {
        // Needs the controls that layout() has made. Read-only ones are left out, since nothing
        // could be put back through them. The time that a button clears and the colour that
        // another chooses belong to fields of this form, so they are covered as well.
        for (Control* control : controls()) {
            if (control->source().isWritable())
                m_before.emplace_back(control->source(), control->value());
        }
        return true;
    }

    /// What is left in the settings would be stored by the next form that saves them.
    void unload() override
    {
        // After OK the new values have been saved and must stay.
        if (isAccepted())
            return;
        for (const auto& [setting, value] : m_before)
            setting.set(value);
    }

    void chooseColour()
    {
        // Comes before the dialog is made, because Qt supplies the texts in it.
        translateQtDialogs();
        const QColor colour = QColorDialog::getColor(storedColour(sysvar.__screen_backcolor), window());
        // Cancelling the dialog gives an invalid colour, and the setting then stays as it was.
        if (colour.isValid())
            sysvar.__screen_backcolor = colourNumber(colour);
    }

    // The settings with the values they had when the form opened: filled once by initvar(), and
    // used by unload() when the form is not accepted.
    std::vector<std::pair<Binding, Value>> m_before;
};

/// Switches the modes for developers and translators, until the program ends.
class AdvancedSettings final : public tmqform {
public:
    AdvancedSettings() : tmqform("Geavanceerde instellingen") {}

private:
    // Stands in the order of the labels in layout(); a choice that is added or moved must change
    // in both places.
    enum class RightClick { BasicProperties = 1, AllProperties = 2, Translations = 3, Nothing = 4 };

    // Without advanced access the base class is not even asked to set up the form.
    bool Init() override { return appl.advancedaccess && tmqform::Init(); }

    Layout layout() override
    {
        return Column{Group{"Rechter muistoets toewijzen aan",
                            options("", m_rightClick,
                                    {"Basiseigenschappen wijzigen", "Alle eigenschappen wijzigen",
                                     "Vertalingen instellen", "niet gebruiken"})
                                .vertical()
                                .named("rightclick")},
                      Group{"Werkwijze", check("Ingestelde eigenschappen gebruiken", appl.loadproperties),
                            check("Debugging-mode", appl.debug),
                            check("Import / Export definities wijzigen", appl.allowimportexport)},
                      Group{"Vertalingen", check("Vertaalbestand aanmaken", appl.createtranslation),
                            check("Vertaal setup (vertaalcodes tonen)", appl.vertaal_setup),
                            check("Vertaaldatabase (TMQ !)", appl.vertaal_database)},
                      okCancel([this] { apply(); })};
    }

    // Reads the choice back from three flags, of which the first that applies wins. Translations
    // go before everything else, and `allproperties` counts only while `allowpropchange` is on.
    // With only `allowpropchange` on, the answer is BasicProperties.
    static RightClick current()
    {
        if (appl.vertaal)
            return RightClick::Translations;
        if (!appl.allowpropchange)
            return RightClick::Nothing;
        return appl.allproperties ? RightClick::AllProperties : RightClick::BasicProperties;
    }

    // The reverse of current(). AllProperties switches on both property flags, BasicProperties
    // only `allowpropchange`, Translations only `vertaal`, and Nothing clears all three.
    void apply() const
    {
        appl.vertaal = m_rightClick == RightClick::Translations;
        appl.allproperties = m_rightClick == RightClick::AllProperties;
        // Uses the flag set just above, so these two lines must keep their order.
        appl.allowpropchange = appl.allproperties || m_rightClick == RightClick::BasicProperties;
    }

    // Worked out when the form is made, so that it opens with the choice now in force.
    RightClick m_rightClick = current();
};

/// The program's version, the own firm and the user.
class tmqAbout final : public SmallDialog {
public:
    tmqAbout() : SmallDialog("tmqabout", "Algemene Informatie") { windowing.preferredSize = {440, 0}; }

private:
    Layout layout() override
    {
        // The time at which the program file was last written, not one that is compiled in.
        const QDateTime built = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
        const QString version = QString("%1  (%2)").arg(programVersion(), built.toString("dd/MM/yyyy, HH:mm:ss"));
        // A user who is not in the table gives an empty record, and so a blank name instead of an
        // error. The name is looked up once and copied into the function below, which is still
        // called after layout() has returned.
        const QString user =
            Cursor<Users>().where(col(&Users::us_init) == appl.user).firstRecord().value_or(Users()).us_naam;
        return Column{label([] { return "Quendral"; }).large(),
                      shown("Versie", [version] { return version; }).stretch(),
                      shown("Firma", [] { return ms_fnaam; }).stretch(),
                      shown("Gebruiker", [user] { return user; }).stretch(),
                      label([] { return "© Quendral"; }),
                      Buttons{button("Error log", [] { showTextFile(logFile()); }).enabledWhen([] {
                                  // Without a log there is nothing to show, and the button stays
                                  // disabled.
                                  return QFile::exists(logFile());
                              }),
                              okButton().byDefault().cancels()}};
    }
};

} // namespace

void registerOptionForms()
{
    registerForm<tmqOpties>(forms::tmqopties);
    registerForm<AdvancedSettings>(forms::propadv);
    registerForm<tmqAbout>(forms::tmqabout);
}

} // namespace quendral
