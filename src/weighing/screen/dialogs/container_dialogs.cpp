/*
 * Offers two dialogs for the containers of a weighing. One edits the four container codes in the
 * caller's own record and stores nothing itself. The other works on separate container lines in
 * the database, found by the code of the weighing, and its second argument decides whether they
 * can be changed. In that second dialog the layout reads the arguments and sets up the grid, after
 * which the lines are loaded.
 */
#include "weighing/screen/dialogs/container_dialogs.h"

#include "lib/text/numbers.h"
#include "schema/codes/weighing.h"
#include "schema/containers.h"
#include "schema/weeg.h"
#include "schema/weeg_containers.h"
#include "ui/data_forms.h"
#include "ui/dialogs/small_dialogs.h"
#include "weighing/form_names.h"
#include "weighing/rules/passage/completion.h"

namespace quendral {
namespace {

// The fields are bound straight to the caller's record, so a choice is in the weighing as soon as
// it is made. That is why there is no cancel button and the window can't be closed otherwise:
// there would be nothing to go back to. The record must outlive the dialog.
class ContainerChoice final : public SmallDialog {
public:
    explicit ContainerChoice(Weeg& wg)
        : SmallDialog("weeg_weeg_uitvoeren_containers", "Containers", {.modal = true, .closable = false}), record(wg)
    {
        bind(record);
    }

private:
    Weeg& record;

    tmqkeyinput& container(QString& code) { return described(key(code, Containers::lookup)); }
    tmqkeyinput& container(const QString& caption, QString& code)
    {
        return described(key(caption, code, Containers::lookup));
    }

    // Both ways to make a field end here, so the four look and behave alike. The text beside a
    // field reads like "Open bak : 2500 kg".
    static tmqkeyinput& described(tmqkeyinput& container)
    {
        return container.mask(QString(18, '!')).width(10).describedBy([](const Containers& con) {
            return con.con_oms + " : " + xSTR(con.con_gewicht) + " kg";
        });
    }

    Layout layout() override
    {
        return Column{Columns{Group{"1st weging", container(record.wg_container1), container(record.wg_container2)},
                              Group{"2de weging", container("Container 1", record.wg_container3),
                                    container("Container 2", record.wg_container4)}},
                      Buttons{button("Afsluiten", [this] { accept(); }).primary().shortcut(Qt::Key_PageDown)}};
    }
};

// The lines hang on `weighing` through wc_weegcode. The member is empty until the layout has read
// the first argument, so nothing may be queried before that.
class ContainerLines final : public SmallDialog {
public:
    ContainerLines() : SmallDialog("weeg_containers", "Weeg containers") {}

private:
    using Line = Weeg_containers;

    QString weighing;
    int sel_type = 0;
    Lines<Line> lines{&Line::wc_weegcode, weighing, &Line::wc_det};
    tmqdatadetail* block = nullptr;

    Layout layout() override
    {
        weighing = parameter(1).text();
        // Also the switch between looking and editing: 0, or no second argument, only shows the
        // lines, while 1 or 2 allows changes and becomes the weighing of each new line.
        sel_type = parameter(2).integer();
        const bool edits = sel_type != 0;
        changeStatus(edits ? FormStatus::Edit : FormStatus::Plain);
        // While editing, the window closes only through its buttons, so that the operator has to
        // choose between storing and cancelling.
        windowing.closable = !edits;
        lines.linefilter([](const Line& line) { return line.wc_concode.isEmpty(); }).setkey([this](Line& line) {
            line.wc_aantal = 1;
            line.wc_type = sel_type;
        });
        // Another container brings its own weight and overwrites what was in the weight field, so
        // a weight typed by hand has to come after the choice of the container.
        const Layout fields = Column{key(lines->wc_concode, Containers::lookup).mask("!!!!!!!!!!").changed([this] {
                                         lines->wc_gewicht = containerWeight(lines->wc_concode);
                                     }),
                                     field(lines->wc_aantal), field(lines->wc_gewicht).mask("99999").unit("kg"),
                                     choice(lines->wc_type, {"1", "2"}).untranslated()}
                                  .onlyIf(edits);
        return Column{detail(lines,
                             {column(&Line::wc_concode), column(&Line::wc_aantal), column(&Line::wc_gewicht),
                              column(&Line::wc_type)},
                             fields)
                          .as(block)
                          .allownew(edits)
                          .allowinsert(edits)
                          .allowdelete(edits),
                      Buttons{button("&Ok", [this] { confirm(); }).named("btOk").primary(), cancelButton()}};
    }

    bool initvar() override
    {
        // `block` is set while the layout is built, so this has to run after it. When editing, an
        // empty line is opened at once, ready for input.
        lines.requery();
        refreshform();
        if (status() == FormStatus::Edit)
            block->newLine();
        return true;
    }

    void confirm()
    {
        // Lines that are only looked at are not written back.
        if (status() == FormStatus::Edit)
            lines.storeview();
        accept();
    }
};

} // namespace

void chooseContainers(Weeg& wg)
{
    ContainerChoice dialog(wg);
    // The result isn't needed, as the choices are already in the record.
    runModal(dialog);
}

void registerContainerDialogs()
{
    registerForm<ContainerLines>(forms::weeg_containers, {"00000001", WeegType::First});
}

} // namespace quendral
