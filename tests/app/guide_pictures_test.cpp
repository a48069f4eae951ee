#include "lib/dossier/dossier.h"
#include "lib/settings/ms_sys.h"
#include "lib/settings/sysvar.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "schema/doslog.h"
#include "support/app/app_test.h"
#include "support/ui/small_screen.h"
#include "ui/form/commands.h"
#include "ui/form/form_manager.h"
#include "ui/layout/containers.h"
#include "weighing/demo/demo_weighings.h"

#include <QImage>

namespace quendral {
namespace {

/// A picture of the user's guide: a form as the demo dossier shows it, on the page that the guide describes.
struct Shot {
    const char* file;
    /// What the menu entry does, such as `factuur("K")`, or the name of a form that `arguments` open.
    const char* action;
    FormArguments arguments = {};
    /// The caption of the page to turn to; empty for the first.
    const char* page = "";
    /// The name of the dialog to show, which holds the form or menu entry that opens it until it closes.
    const char* dialog = nullptr;
    /// The key that closes a dialog that has neither Cancel nor a window's button, such as the kiosk.
    Qt::Key closeKey = Qt::Key_unknown;
    /// What the dossier holds or is set to beyond the demo's, such as an edition.
    std::function<void()> prepare = {};
    /// What the guide's user has done on the form before the picture.
    std::function<void(const FormDriver&)> fill = {};
    /// On the desk beside the stations' dock, as the program shows it there, where the window takes the room that
    /// its lists come to need.
    bool besideTheDock = false;
};

/// A shot of a dialog, which holds the menu entry until it closes.
Shot dialog(const char* file, const char* action)
{
    Shot shot{file, action};
    shot.dialog = action;
    return shot;
}

/// A shot on a dossier set up beyond the demo's.
Shot prepared(const char* file, const char* action, std::function<void()> prepare)
{
    Shot shot{file, action};
    shot.prepare = std::move(prepare);
    return shot;
}

/// A shot of a form on which the user has done what the guide's page says.
Shot filled(const char* file, const char* action, std::function<void(const FormDriver&)> fill)
{
    Shot shot{file, action};
    shot.fill = std::move(fill);
    return shot;
}

/// A shot of one page of a form.
Shot onPage(const char* file, const char* action, const char* page)
{
    Shot shot{file, action};
    shot.page = page;
    return shot;
}

/// The pictures of docs/guide, in the order of its pages.
const std::vector<Shot>& shots()
{
    static const std::vector<Shot> all{
        // The operator
        // The demo's edition value is that of the standard screen with soil projects and sites.
        {"weegscherm-eerste-weging", "qerna_weeg_uitvoeren", {Value(true), Value(1)}},
        {"open-wegingen", "serweeg", {Value("")}},
        {"manuele-weging", "wgmanueel", {Value(32'460), Value(0), Value("08:15:00"), Value(Date(2026, 3, 10))}},
        // gekende-tarra.png is the weighing screen's question whether to take the known tare over, a message box
        // and no form: it is taken from the running program.
        []() {
            Shot shot = prepared("chauffeurskiosk", "qernaWeegTS", [] { sysvar.qerna_touchscreen_nieuw = true; });
            shot.dialog = "touchscreen_qerna";
            shot.closeKey = Qt::Key_F9;
            return shot;
        }(),
        {"weegfiche", "weeg_fiche"},
        onPage("weegfiche-netto", "weeg_fiche", "Netto"),
        onPage("weegfiche-ticket", "weeg_fiche", "Ticket"),
        {"raadplegen-wegingen", "weeg_consultatie"},
        {"openstaande-badgewegingen", "conbdweeg"},
        {"voertuigen-en-tarras", "tarra"},
        {"niet-afgedrukte-tickets", "niet_afgedrukte_tickets"},
        {"correctie-weeggegevens", "weegcor"},
        {"badges", "weeg_badgekaart"},
        // The office
        {"weeglijst-per-periode", "prtweeg"},
        []() {
            Shot shot = filled("facturatie-wegingen", "tmqweegfacturatie", [](const FormDriver& form) {
                form.enter("txtPeriodeVan", "01032026").enter("txtPeriodeTot", "10032026").click("btnSelecteren");
            });
            shot.besideTheDock = true;
            return shot;
        }(),
        dialog("automatische-facturatie", "factuur_facturatie_wegingen"),
        {"facturen", "factuur(\"F\")"},
        {"kredietnotas", "factuur(\"K\")"},
        {"leveringsbons", "levbon"},
        {"orders", "order"},
        dialog("overdracht-boekhouding", "updboek"),
        dialog("facturen-exporten", "factuur_export"),
        dialog("historiek-facturen", "prthist"),
        dialog("bestanden-exporteren", "export"),
        dialog("bestanden-importeren", "tmqimport"),
        {"exportdefinitie",
         "tmqImportExport",
         {Value("weeg"), Value("weeg.wg_code"), Value("code"), Value("WGN"), Value("WEEGLIJST"), Value(false),
          Value(true), Value(true)}},
        {"automatisch-taken", "taken"},
        dialog("email-configuratie", "tmq_email_cdo_parameters"),
        dialog("sms-versturen", "tmqformsms"),
        {"klanten", "klweeg"},
        // The demo's archive, as ./run writes it in tmq.ini.
        prepared("digitaal-archief", "digitaal_archief",
                 [] { appl.sql_connectionstring = "DRIVER=SQLite3;Database=archief/archief.db"; }),
        []() {
            // ./run makes the demo's letters in the program folder; their content does not show here.
            Shot shot = prepared("word-automatisatie", "wrddossierauto", [] {
                const QDir letters(QDir(appl.progdir).filePath("Word/wrdDossier/#Dossier"));
                QDir().mkpath(letters.path());
                for (const char* letter : {"Bevestiging.doc", "Herinnering.doc"})
                    QFile(letters.filePath(letter)).open(QIODevice::WriteOnly);
            });
            shot.arguments = {Value("000123"), Value(), Value()};
            return shot;
        }(),
        []() {
            Shot shot = prepared("herinneringsbrieven", "wrddossierauto(\"\", \"\", .T.)", [] {
                Doslog line;
                line.dl_dossier = "000123";
                line.dl_type = "A";
                line.dl_det = "000020";
                line.dl_typeinfo = "B";
                line.dl_datum = today() - 14;
                line.dl_oms = "Bevestiging opdracht aan VERZEKERING NOORD";
                line.dl_document = "BEVESTIGING";
                line.dl_herinnerdoc = "HERINNERING";
                line.dl_herinnerdat = today();
                transaction([&] { insert(line); });
            });
            shot.dialog = "tmqherinneringen";
            return shot;
        }(),
        // The installer
        {"instellingen-communicatie", "sysqndl"},
        onPage("instellingen-communicatie-email", "sysqndl", "e-mail"),
        onPage("instellingen-communicatie-opties", "sysqndl", "Opties"),
        onPage("instellingen-communicatie-touchdisplays", "sysqndl", "TouchDisplays"),
        {"systeeminstellingen", "sysqndl2"},
        []() {
            Shot shot = onPage("systeeminstellingen-versie", "sysqndl2", "Versieinstellingen");
            shot.fill = [](const FormDriver& form) { form.choose("cboVersie", "Weegscherm"); };
            return shot;
        }(),
        onPage("systeeminstellingen-badge", "sysqndl2", "Badge"),
        []() {
            Shot shot = onPage("systeeminstellingen-weegnetwerk", "sysqndl2", "Diverse");
            shot.fill = [](const FormDriver& form) { form.choose("cboDiverse", "Instellingen communicatie"); };
            return shot;
        }(),
        onPage("instellingen-communicatie-wegingen", "sysqndl", "Wegingen"),
        {"aanduidertypes", "aanduid"},
        onPage("aanduidertypes-coils", "aanduid", "Modbus - Coils"),
        {"touchdisplaytypes", "touchdisplays"},
        {"parameters-badgelezers", "badgepar"},
        {"schemas-outputs", "outputs"},
        {"ticketprinters", "printers"},
        {"gebruikers", "users"},
        prepared("gronden", "grondrecyclage_weeg_grond", [] { sysvar.weeg_versie = "Grondrecyclage"; }),
    };
    return all;
}

QString picturesFolder()
{
    return GUIDE_PICTURES;
}

/// The share of pixels in which two pictures differ; 1 when their sizes do.
double differing(const QImage& shown, const QImage& stored)
{
    if (shown.size() != stored.size())
        return 1;
    const QImage a = shown.convertToFormat(QImage::Format_RGB32);
    const QImage b = stored.convertToFormat(QImage::Format_RGB32);
    qsizetype differ = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            differ += lineA[x] != lineB[x];
    }
    return double(differ) / (double(a.width()) * a.height());
}

/// The guide's pictures against the forms that they show. QUENDRAL_GUIDE_PICTURES=write makes them all anew;
/// QUENDRAL_FORMS=facturen,kred* picks shots by file name, as for the gallery.
struct GuidePictures : AppTest {
    GuidePictures() : AppTest(ShippedRows::Demo)
    {
        appl.permissions = false;
        appl.taal = "N";
        // As the program has it once the demo's user has logged in.
        appl.progname = "quendral";
        loadLanguages();
        LeesSysteem();
        appl.initdos();
        addDemoWeighings(3);
    }

    /// Opens the shot's form, or runs its menu entry and gives the form that this opened.
    FormDriver start(const Shot& shot)
    {
        if (!shot.arguments.isEmpty())
            return open(shot.action, shot.arguments);
        runAction(shot.action);
        const std::vector<tmqform*> shown = FormManager::instance().forms();
        return shown.empty() ? FormDriver() : FormDriver(*shown.back());
    }

    /// Turns the form to the shot's page, fills it, and compares it with its picture or writes that anew.
    void take(const Shot& shot, const FormDriver& form)
    {
        ASSERT_TRUE(form.isOpen()) << "It does not open. " << qPrintable(user.messages.join('\n'));
        if (*shot.page) {
            const auto& controls = form.form().controls();
            const auto page = std::ranges::find_if(controls, [&](const Control* control) {
                return dynamic_cast<const tmqframepage*>(control) &&
                       QString(control->caption()).remove(u'&') == shot.page;
            });
            ASSERT_NE(page, controls.end()) << "No page " << shot.page;
            dynamic_cast<tmqframepage&>(**page).show();
        }
        if (shot.fill)
            shot.fill(form);
        QCoreApplication::processEvents();
        const QImage shown = form.form().window()->grab().toImage();
        const QString file = picturesFolder() + '/' + shot.file + ".png";
        if (qEnvironmentVariable("QUENDRAL_GUIDE_PICTURES") == "write") {
            ASSERT_TRUE(QDir().mkpath(picturesFolder()) && shown.save(file, "PNG", 0)) << "Cannot write " << shot.file;
            return;
        }
        const QImage stored(file);
        ASSERT_FALSE(stored.isNull()) << "There is no picture " << qPrintable(file)
                                      << ": make it with QUENDRAL_GUIDE_PICTURES=write";
        EXPECT_EQ(differing(shown, stored), 0)
            << qPrintable(file) << " no longer shows its form: look at the form, and make the picture anew with "
            << "QUENDRAL_GUIDE_PICTURES=write";
    }
};

TEST_F(GuidePictures, MatchTheFormsThatTheyShow)
{
    const QStringList picked = qEnvironmentVariable("QUENDRAL_FORMS", "*").split(',');
    for (const Shot& shot : shots()) {
        if (std::ranges::none_of(picked, [&](const QString& pattern) {
                return QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive).match(shot.file).hasMatch();
            }))
            continue;
        SCOPED_TRACE(shot.file);
        const tmqSysVarDos settings = sysvar;
        std::optional<SmallScreen> desk;
        if (shot.besideTheDock)
            desk.emplace();
        if (shot.prepare)
            shot.prepare();
        if (shot.dialog) {
            onDialog(shot.dialog, [&](const FormDriver& dialog) {
                take(shot, dialog);
                // A dialog that cannot be closed by its window's button has its Cancel.
                if (shot.closeKey != Qt::Key_unknown)
                    dialog.press(shot.closeKey);
                else if (std::ranges::any_of(dialog.form().controls(),
                                             [](const Control* control) { return control->name() == "btCancel"; }))
                    dialog.click("btCancel");
                else
                    dialog.close();
            });
            start(shot);
        } else {
            take(shot, start(shot));
        }
        closeAllForms();
        user.messages.clear();
        sysvar = settings;
    }
}

} // namespace
} // namespace quendral
