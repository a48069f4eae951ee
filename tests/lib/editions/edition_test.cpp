/*
 * Checks how modules fill extension places and how two settings choose among the modules
 * registered. A ScopedEdition offers its values; sysvar.weeg_versie names the active edition and
 * sysvar.user_import_routine can bring in others beside it. Lookups follow the settings at the
 * moment of the call, so the tests change a setting and ask again.
 */
#include "lib/appl/appl.h"
#include "lib/editions/edition.h"
#include "lib/settings/sysvar.h"
#include "support/lib/test_edition.h"

#include <gtest/gtest.h>

namespace quendral {
namespace {

const ExtensionPoint<int> lanes{"lanes"};
const ExtensionPoint<QString> greeting{"greeting"};
const ExtensionPoint<int> undeclared{"undeclared"};

struct EditionTest : testing::Test {
    // Places are declared before a test registers an edition, since filling an undeclared one
    // throws; the constant undeclared is left out for that.
    EditionTest()
    {
        declarePlace(lanes);
        declarePlace(greeting);
        sysvar.weeg_versie = "-";
        sysvar.user_import_routine.clear();
    }
    // The settings are global and outlive the fixture, so they are put back for the next test.
    ~EditionTest() override
    {
        clearEditions();
        sysvar.weeg_versie = "-";
        sysvar.user_import_routine.clear();
    }
};

TEST_F(EditionTest, APlaceIsFilledOnceAndOnlyWhenSomeModuleDeclaresIt)
{
    const auto fillsTwice = [](Extensions& places) {
        places.fill(lanes, 2);
        places.fill(lanes, 3);
    };
    EXPECT_THROW(ScopedEdition("Twice", fillsTwice), std::logic_error);
    EXPECT_THROW(ScopedEdition("Unknown", [](Extensions& places) { places.fill(undeclared, 1); }), std::logic_error);
    const ScopedEdition first("Qerna", [](Extensions&) {});
    EXPECT_THROW(ScopedEdition("QERNA", [](Extensions&) {}), std::logic_error);
}

TEST_F(EditionTest, TheEditionValueComesFirstAndARoutineAddsItsOwn)
{
    const ScopedEdition grain("Olvaq", [](Extensions& places) {
        places.fill(lanes, 4);
        places.fill(greeting, QString("graan"));
    });
    // The comparison is exact, so the setting " pemra " matches only because it arrives here
    // trimmed and in capitals.
    const ScopedEdition notes(
        "Notes", [](Extensions& places) { places.fill(lanes, 1); },
        [](const EditionChoice& choice) { return choice.importRoutine == "PEMRA"; });

    EXPECT_EQ(activeEdition(), nullptr);
    EXPECT_EQ(extension(lanes), nullptr);
    EXPECT_FALSE(hasEdition());

    sysvar.user_import_routine = " pemra ";
    EXPECT_EQ(*extension(lanes), 1);
    sysvar.weeg_versie = " olvaq ";
    EXPECT_TRUE(hasEdition());
    EXPECT_EQ(activeEdition()->name(), "Olvaq");
    EXPECT_EQ(*extension(lanes), 4);
    // Olvaq's 4 stands before the 1 of Notes; with PEMRA2 the second drops out.
    EXPECT_EQ(extensions(lanes).size(), 2u);
    sysvar.user_import_routine = "PEMRA2";
    EXPECT_EQ(extensions(lanes).size(), 1u);
}

TEST_F(EditionTest, AFormRoleIsTheEditionsOwnElseQernasElseNamedAfterTheValue)
{
    const ScopedEdition orders(
        "Pemra", [](Extensions& places) { places.form(FormRole::Screen, FormRef(u"pemra_weeg_uitvoeren")); });
    // Pemra fills just Screen, so its SoilProject falls back to qerna_weeg_grond.
    const struct {
        QString value;
        FormRole role;
        QString form;
    } cases[] = {{"-", FormRole::Screen, ""},
                 {"", FormRole::Card, ""},
                 {"Pemra", FormRole::Screen, "pemra_weeg_uitvoeren"},
                 {" pemra ", FormRole::SoilProject, "qerna_weeg_grond"},
                 {"Qerna", FormRole::Card, "qerna_weeg_fiche"},
                 {"grondrecyclage", FormRole::Consultation, "grondrecyclage_weeg_consultatie"}};
    for (const auto& c : cases) {
        sysvar.weeg_versie = c.value;
        EXPECT_EQ(editionForm(c.role).name().toLower(), c.form) << c.value.toStdString();
    }
}

} // namespace
} // namespace quendral
