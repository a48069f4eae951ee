#include "claims/form_names.h"
#include "claims/platform/informex.h"
#include "claims/register_claims.h"
#include "lib/dossier/dossier.h"
#include "lib/settings/sysvar.h"
#include "platform/base/files.h"
#include "platform/base/secrets.h"
#include "platform/db/data.h"
#include "schema/f_pjpx.h"
#include "schema/f_plpx.h"
#include "schema/informex.h"
#include "schema/informex_logins.h"
#include "schema/klpx.h"
#include "support/ui/form_test.h"
#include "support/ui/grid_driver.h"

#include <QCoreApplication>
#include <QDir>

#include <gmock/gmock.h>

namespace quendral {
namespace {

/// Repair project 000123 with its customer, vehicle and login, and the stand-in as the platform's clients.
class ProjectFormTest : public FormTest {
protected:
    ProjectFormTest()
    {
        registerProjectForms();
        registerInformexDefinitions();
        sysvar.schadeplatform = true;
        sysvar.winformex2_map_communicatie = work.filePath("Winformex");
        sysvar.winformex2_map_toolbox = work.filePath("Toolbox");
        sysvar.winformex2_omgeving = "test";
        sysvar.winformex2_goedkeurings_nummer = "77";
        sysvar.winformex2_java = work.filePath("java.exe");
        makeFolder(work.filePath("Toolbox"));
        replaceFile(work.filePath("Toolbox/HTB-data.jar"), "");
        replaceFile(work.filePath("java.exe"), "#!/bin/sh\nexec '" + QCoreApplication::applicationDirPath().toUtf8() +
                                                   "/quendral-claims-sim' \"$@\"\n");
        QFile::setPermissions(work.filePath("java.exe"),
                              QFile::permissions(work.filePath("java.exe")) | QFileDevice::ExeOwner);
        informexServices.printLists = [this](const std::vector<MelkorpLine>& lines, const Value&) {
            for (const MelkorpLine& line : lines)
                listLines << line.cur_lijn;
        };
        transaction([&] {
            Informex_logins login;
            login.il_bemiddelaar = "4444";
            login.il_access_nr = "A-1";
            login.il_access_pw = dossierSecrets().protect("TOEGANG");
            login.il_paswoord = dossierSecrets().protect("GEHEIM");
            insert(login);
            Klpx customer;
            customer.kl_cod = "000001";
            customer.kl_nam = "JANSSENS";
            insert(customer);
            F_plpx vehicle;
            vehicle.pl_code = "W1";
            vehicle.pl_klt = "000001";
            insert(vehicle);
            F_pjpx project;
            project.pj_cod = "000123";
            project.pj_klt = "000001";
            project.pj_wagen = "W1";
            project.pj_nrpl = "1-ABC-123";
            project.pj_hersteller = "4444";
            insert(project);
            Informex assignment;
            assignment.if_pakket = "P";
            assignment.if_volgorde = 1;
            assignment.if_informnr = "ZZ";
            assignment.if_impveld = ".pj_inform_nr";
            assignment.if_import = true;
            assignment.if_blok = 1;
            assignment.if_vanpos = 3;
            assignment.if_totpos = 9;
            insert(assignment);
            Informex plate = assignment;
            plate.if_volgorde = 2;
            plate.if_informnr = "A1";
            plate.if_impveld = {};
            plate.if_expr = ".pj_nrpl";
            plate.if_export = true;
            plate.if_import = false;
            insert(plate);
        });
    }
    ~ProjectFormTest() override { informexServices = {}; }

    QTemporaryDir work;
    QStringList listLines;
};

TEST_F(ProjectFormTest, AProjectSentToThePlatformShowsItsAssignmentAndTheResultPrintsTheLists)
{
    FormDriver form = open(forms::herstelproject.name(), {"000123"});
    QStringList changes;
    onDialog("informex_resultaat", [&](const FormDriver& result) {
        changes = GridDriver(result, "lstWijzigingen").texts(3);
        result.click("btLijsten").click("btSluiten");
    });
    form.press(keys::actions).pickFromMenu("Naar platform sturen");
    EXPECT_EQ(form.text("txtOpdrachtnummer"), "2000123");
    EXPECT_THAT(changes.join(' ').toStdString(), testing::HasSubstr("2000123"));
    EXPECT_THAT(listLines, testing::Contains("INF504 BERICHT 2000123 VERWERKT"));
}

TEST_F(ProjectFormTest, TheProjectsEditorKeepsToItsOwnDefinitionsAndOffersTheProjectsFields)
{
    transaction([&] {
        Informex dossiers;
        dossiers.if_volgorde = 1;
        dossiers.if_informnr = "A1";
        dossiers.if_expr = ".ds_vplaat";
        insert(dossiers);
    });
    FormDriver editor = open(forms::tmqinformexdefine_tolvenix.name());
    EXPECT_THAT(GridDriver(editor, "lstExportFields").texts(2), testing::ElementsAre("ZZ", "A1"));
    QStringList offered;
    onDialog("tmqinformexdetail_tolvenix", [&](const FormDriver& detail) {
        offered = detail.choices("cboExpressie");
        detail.click("btCancel");
    });
    editor.click("btToevoegen");
    EXPECT_THAT(offered, testing::Contains(".pj_inform_nr"));
    EXPECT_THAT(offered, testing::Not(testing::Contains(".ds_vplaat")));
    editor.click("btVerwijderen").click("btBewaren");

    QStringList stored;
    for (const Informex& row : Cursor(Informex::volgorde))
        stored << row.if_pakket + ':' + row.if_informnr;
    EXPECT_THAT(stored, testing::UnorderedElementsAre(":A1", "P:ZZ", "P:A1"));
}

TEST_F(ProjectFormTest, Gallery)
{
    showGallery();
}

} // namespace
} // namespace quendral
