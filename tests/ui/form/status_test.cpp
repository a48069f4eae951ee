/*
 * Checks what decides whether a control shows and can be edited: the status of the form, the
 * rights of the user's group, and properties stored for the form or for one control. Card is the
 * form under test, with a field for each kind of rule, and the fixture sums up its first five
 * controls in a string of letters. Rights and properties are rows in tables that a test writes
 * before it opens the card. The later tests go through the property, translation and rights
 * editors that open from the card.
 */
#include "lib/access/rights.h"
#include "schema/proper.h"
#include "schema/tarra.h"
#include "schema/usergrp.h"
#include "support/ui/ad_hoc_form.h"
#include "support/ui/form_test.h"
#include "support/ui/paints.h"
#include "ui/adaptation/stored_properties.h"

#include <QLineEdit>

namespace quendral {
namespace {

class Card final : public tmqform {
public:
    Card() : tmqform("Gegevens opslaan")
    {
        changeStatus(FormStatus::Browse);
        // Withdrawn by the form itself; a group that grants adding does not bring it back.
        rights.allowadd = false;
    }

    Tarra& r = bind<Tarra>();
    // Not a field of the record, and shared by two controls, so that a rule for one of them can be
    // seen not to touch the other.
    QString loose;

    // Opens up setCreatie() to the tests, as the next method does for setFilterEntry(); neither
    // refreshes, so the caller has to.
    void create() { setCreatie(true); }
    void enterFilter() { setFilterEntry(true); }

private:
    Layout layout() override
    {
        // The order matters: the tests read the letters of the first five controls from left to
        // right. The last two are checked by name.
        return Column{field("Nummerplaat", r.tar_nrplaat).editableIn(FormStatus::KeyEntry),
                      field("Gewicht", r.tar_gewicht),
                      field("", r.tar_klt).editOnCreate(),
                      field("", r.tar_gemeld_op).readOnly(),
                      field("$_SYSTEEM.Geen rechten", loose).named("los").always(),
                      field("", loose).named("los2").always(),
                      options("", r.tar_type, {{"T", "Vet"}, {"V", "Groot"}})};
    }
};

struct StatusTest : FormTest {
    StatusTest()
    {
        registerForm<Card>(FormRef{u"Card"});
        appl.loadproperties = true;
    }

    /// A letter for each of the first five controls: Editable, Shown or Hidden.
    static QString states(const FormDriver& form)
    {
        QString letters;
        // Hidden is tested first, so a control out of sight gives H whatever its edit rule says.
        // The span needs at least five controls; Card has seven.
        for (const Control* control : std::span(form.form().controls()).first(5))
            letters += !control->isVisible() ? 'H' : control->isEditable() ? 'E' : 'S';
        return letters;
    }
};

TEST_F(StatusTest, ControlsFollowTheStatusOfTheForm)
{
    const FormDriver form = open("CARD");
    // In Browse only the last of the five, which is marked always, can be edited.
    EXPECT_EQ(states(form), "SSSSE");
    form.form().setStatus(FormStatus::KeyEntry);
    // Key entry leaves the number plate open and hides the other record fields.
    EXPECT_EQ(states(form), "EHHHE");
    form.form().setStatus(FormStatus::Edit);
    EXPECT_EQ(states(form), "SESSE");
    form.as<Card>().create();
    form.form().refreshform();
    // Creating opens the third field as well, through editOnCreate().
    EXPECT_EQ(states(form), "SEESE");
    form.as<Card>().enterFilter();
    form.form().refreshform();
    // A filter opens all four record fields, even the read-only one, and closes the loose field.
    EXPECT_EQ(states(form), "EEEES");
}

TEST_F(StatusTest, AControlThatClosesGivesTheFocusToNoOther)
{
    const FormDriver form = open("card");
    form.form().setStatus(FormStatus::Edit);
    // The 12 is typed without Enter and is lost when the status closes the field.
    form.click("Gewicht").type("12").form().setStatus(FormStatus::Browse);
    // The field los is still editable, so it could have received the focus; the 34 must land
    // nowhere.
    EXPECT_EQ(form.type("34").focus(), "");
    EXPECT_EQ(form.text("Gewicht"), "0");
    EXPECT_EQ(form.text("los"), "");
}

TEST_F(StatusTest, AFieldThatTurnsReadOnlyLetsTheFocusGoAndIsRepaintedWithItsTextUnselected)
{
    const FormDriver form = open("card");
    form.form().setStatus(FormStatus::Edit);
    form.click("Gewicht");
    auto* box = qobject_cast<QLineEdit*>(form.control("Gewicht").focusWidget());
    ASSERT_TRUE(box && box->hasFocus());
    box->selectAll();
    ASSERT_TRUE(box->hasSelectedText());
    // Handles the paints that are still due, so that the count starts with the change of status.
    QCoreApplication::processEvents();
    const Paints paints(*box);

    form.form().setStatus(FormStatus::Browse);
    QCoreApplication::processEvents();
    EXPECT_EQ(form.focus(), "");
    EXPECT_FALSE(box->hasFocus());
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_FALSE(box->hasSelectedText());
    EXPECT_EQ(box->text(), "0");
    EXPECT_GT(paints.count, 0);
}

TEST_F(StatusTest, RightsComeFromTheFormsRowOrElseTheGroup)
{
    appl.permissions = true;
    appl.usergrp = "WEGER";
    // No row for the group exists yet, so there is nothing to grant opening.
    EXPECT_FALSE(open("card").isOpen());

    Usergrp group;
    group.ug_code = "WEGER";
    group.ug_defopen = group.ug_defedit = group.ug_defadd = true;
    insert(group);
    const tmqform& card = open("card").form();
    // Editing comes from the group, deleting was not granted, and adding was granted but stays off
    // because Card's constructor withdrew it.
    EXPECT_EQ(std::tuple(card.rights.allowedit, card.rights.allowdelete, card.rights.allowadd),
              std::tuple(true, false, false));

    Proper rights;
    rights.prop_name = "CARD";
    rights.prop_code = "WEGER";
    insert(rights);
    // The row for this form grants nothing and goes before the group's defaults, which would have
    // let the card open.
    EXPECT_FALSE(open("card").isOpen());
    // With this set the card opens and may delete, despite the same row.
    appl.tmq = true;
    EXPECT_TRUE(open("card").form().rights.allowdelete);
    // One message for each refused opening, in order: first without any row, then with a row that
    // does not grant it.
    EXPECT_EQ(user.messages,
              (QStringList{"Gebruikersrechten niet of verkeerd ingesteld !", KiesTaal("_SYSTEEM.Geen rechten")}));
}

// The device windows open together and read the group's rights once; what the rights form stores is read anew.
TEST_F(StatusTest, WindowsThatOpenTogetherReadTheGroupsRightsOnce)
{
    appl.permissions = true;
    appl.usergrp = "WEGER";
    Usergrp group;
    group.ug_code = "WEGER";
    group.ug_defopen = group.ug_defedit = true;
    insert(group);
    // Opens the card anew at each call, as the rights are settled at opening.
    const auto edits = [this] {
        const FormDriver card = open("card");
        return card.isOpen() && card.form().rights.allowedit;
    };
    {
        const RightsReadOnce together;
        EXPECT_TRUE(edits());
        group.ug_defedit = false;
        update(group);
        // The change is in the table, but the rights read at the first opening hold for as long as
        // the object lives.
        EXPECT_TRUE(edits());
    }
    EXPECT_FALSE(edits());
    {
        const RightsReadOnce together;
        EXPECT_FALSE(edits());
        storeRights("CARD", "WEGER", {.open = true, .edit = true});
        // storeRights() makes the kept rights be read again, even inside the same scope.
        EXPECT_TRUE(edits());
    }
}

TEST_F(StatusTest, StoredPropertiesReachJustTheirOwnControl)
{
    // Properties are stored under the form and the control in capitals; the last one, without a
    // control, is for the form itself.
    WriteProp("CARD.LOS", "_GEBRUIKT", false);
    WriteProp("CARD.TAR_GEWICHT", "_VERPLICHT", true);
    WriteProp("CARD.TAR_GEWICHT", "ONBEKEND", 5);
    WriteProp("CARD.TAR_TYPE", "SHOWONLYIF", "tar_gewicht > 100");
    // Not a valid expression: the control must keep showing, as the S in third place confirms
    // below.
    WriteProp("CARD.TAR_KLT", "SHOWONLYIF", "geen expressie");
    WriteProp("CARD", "CAPTION", "Fiche");
    const FormDriver form = open("card");
    EXPECT_EQ(form.title(), "Fiche");
    EXPECT_EQ(states(form), "SSSSH");
    EXPECT_EQ(failures.size(), 1);
    EXPECT_TRUE(form.isVisible("los2"));
    EXPECT_FALSE(form.isVisible("tar_type"));
    EXPECT_EQ(form.form().firstEmptyMandatory(), &form.control("Gewicht"));

    form.form().setStatus(FormStatus::Edit);
    // The condition asks for more than 100, so the starting weight of 0 hides the control and 101
    // shows it; the same entry satisfies the mandatory field.
    EXPECT_TRUE(form.enter("Gewicht", "101").isVisible("tar_type"));
    EXPECT_EQ(form.form().firstEmptyMandatory(), nullptr);

    appl.loadproperties = false;
    // The rows are still stored, but the card opens as its code describes it.
    EXPECT_EQ(states(open("card")), "SSSSE");
}

TEST_F(StatusTest, AControlThatIsTakenOutOfUseOrBackHidesOrShowsAtTheNextRefresh)
{
    const FormDriver form = open("card");
    Control& weight = form.control("Gewicht");
    // Goes both ways and ends out of use, which is the state the rest of the test starts from.
    for (const bool used : {false, true, false}) {
        weight._gebruikt = used;
        form.form().refreshform();
        EXPECT_EQ(form.isVisible("Gewicht"), used);
    }
    // Here the status hides the field as well, so it has two reasons to be hidden; both are gone
    // in Edit and it must come back.
    form.form().setStatus(FormStatus::KeyEntry);
    weight._gebruikt = true;
    form.form().setStatus(FormStatus::Edit);
    EXPECT_EQ(states(form), "SESSE");
}

TEST_F(StatusTest, TheBasicMenuTogglesAUserPropertyAtOnce)
{
    appl.allowpropchange = true;
    const FormDriver form = open("card");
    EXPECT_EQ(form.click("los", Qt::RightButton).menuLines(),
              (QStringList{"GEBRUIKT", "NIET_WIJZIGBAAR", "NIET_WIJZIGBAAR_EDIT", "VERPLICHT"}));
    EXPECT_FALSE(form.pickFromMenu("NIET_WIJZIGBAAR").isEditable("los"));
    // A second card reads the property from the table, which shows that the menu stored it.
    EXPECT_FALSE(open("card").isEditable("los"));
    EXPECT_TRUE(form.click("los", Qt::RightButton).pickFromMenu("NIET_WIJZIGBAAR").isEditable("los"));
}

TEST_F(StatusTest, TheEditorStoresWhatChangedAndResetsOneControl)
{
    appl.allowpropchange = appl.allproperties = true;
    WriteProp("CARD.LOS2", "_VERPLICHT", true);
    const FormDriver form = open("card");
    // Set up before the right click, because the click opens the dialog and the steps are carried
    // out while it is open.
    onDialog("properties", [](const FormDriver& editor) {
        EXPECT_EQ(editor.title(), "Properties <CARD.LOS>");
        editor.choose("properties", "CAPTION").enter("chrval", "Werf").snapshot("properties");
        editor.choose("properties", "_VERPLICHT").click("logval").click("btOk");
    });
    form.click("los", Qt::RightButton);
    EXPECT_EQ(form.control("los").caption(), "Werf");
    // The row for LOS2 and one for each of the two changed properties; those left alone are not
    // stored.
    EXPECT_EQ(Cursor<Proper>().count(), 3);

    onDialog("properties", [](const FormDriver& editor) { editor.click("Reset"); });
    form.click("los", Qt::RightButton);
    EXPECT_EQ(Cursor<Proper>().firstRecord()->prop_name, "CARD.LOS2");
    EXPECT_EQ(Cursor<Proper>().count(), 1);
}

TEST_F(StatusTest, CaptionsFollowTheLanguageOfTheForm)
{
    const FormDriver form = open("card");
    EXPECT_EQ(form.control("los").caption(), KiesTaal("N", "_SYSTEEM.Geen rechten"));
    form.form().taal = "F";
    form.form().retranslate();
    EXPECT_EQ(form.title(), "Enregistrer les données");
    EXPECT_EQ(form.control("los").caption(), KiesTaal("F", "_SYSTEEM.Geen rechten"));
    // The choices are translated along with the title and the captions.
    EXPECT_EQ(form.choices("tar_type"), (QStringList{"Gras", "Grand"}));
}

TEST_F(StatusTest, ARightClickAndCtrlF11OpenTheEditorsOnTheRightCode)
{
    FormArguments given;
    // Both editors are replaced by a bare form, as only the arguments they are opened with matter
    // here.
    for (const char* editor : {"vertaal", "permis"})
        standIn(FormRef::fromData(editor), [] { return adHoc([](tmqform& f) { return f.okCancel(); }); });
    const auto note = [&](const FormDriver& editor) {
        given = editor.form().parameters();
        editor.close();
    };
    const FormDriver form = open("card");
    onDialog("vertaal", note);
    form.click("Gewicht", Qt::RightButton);
    EXPECT_EQ(given, (FormArguments{"CARD.TAR_GEWICHT", "Gewicht"}));
    onDialog("permis", note);
    form.press(Qt::CTRL | Qt::Key_F11);
    EXPECT_EQ(given, (FormArguments{"CARD", 1}));
}

} // namespace
} // namespace quendral
