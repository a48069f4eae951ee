/*
 * Puts together a short-cut menu from a catalogue of commands. Both live in the same table: the
 * rows of `catalogueOwner` carry label, action and condition, those of a user only a code and a
 * place. Adding, removing and moving change just the list in memory, and OK replaces the user's
 * rows with it in one go. An import, by contrast, writes to the catalogue at once and then lists
 * it again.
 */
#include "app/form_names.h"
#include "app/system/system_forms.h"
#include "app/window/shortcut_menu.h"
#include "lib/appl/appl.h"
#include "lib/interaction/prompts.h"
#include "lib/text/separated.h"
#include "lib/translation/translation.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/db/data.h"
#include "platform/expr/expression.h"
#include "schema/menu.h"
#include "ui/forms.h"

namespace quendral {
namespace {

/// A condition that cannot be evaluated is reported, and hides nothing.
bool isSkipped(const Menu& command)
{
    bool skipped = false;
    // The assignment happens only when the evaluation succeeds; after an error `skipped` is still
    // false and the command stays visible. An empty condition is not parsed at all.
    guarded([&] { skipped = !command.mn_skipfor.isEmpty() && Expression::parse(command.mn_skipfor).holds(); });
    return skipped;
}

/// The label of a command in the program's language: the shipped commands are written in Dutch.
QString shownLabel(const Menu& command)
{
    return translated(command.mn_label.trimmed());
}

/// A line of a definition file: code;label;action;condition;order.
void importCommand(const QString& line)
{
    // Cut to the width of the column before the search, so that a code that is too long finds its
    // own row again at the next import.
    const QString code = FieldNr(line, 1).toUpper().left(fieldOf(&Menu::mn_code).width);
    // A known code is changed in place and an unknown one starts from an empty row, so importing a
    // file twice does not double its commands.
    Menu command = find(Menu::menucode, catalogueOwner, code).value_or(Menu());
    command.mn_user = catalogueOwner;
    command.mn_code = code;
    command.mn_label = FieldNr(line, 2);
    command.mn_action = FieldNr(line, 3);
    command.mn_skipfor = FieldNr(line, 4);
    command.mn_order = Decimal::leading(FieldNr(line, 5)).toInt();
    // A line without code, label or action, or with order 0, is passed over without a message.
    // Only the condition may be empty.
    if (!code.isEmpty() && !command.mn_label.isEmpty() && !command.mn_action.isEmpty() && command.mn_order != 0)
        save(command);
}

/// Edits the short-cut menu of a user, or the one that all users share.
class tmqmenudefine final : public tmqform {
public:
    tmqmenudefine()
        : tmqform("Definitie snelmenu", {.windowing = {.modal = true, .closable = false, .preferredSize = {680, 420}}})
    {
    }

private:
    // The first parameter says whose menu is edited; without it, that of the user who is logged
    // in.
    QString user() const { return parameter(1).isEmpty() ? appl.user : parameter(1).text().trimmed(); }

    Layout layout() override
    {
        // The button and the choice of a row in the grid do the same, and so share one function;
        // likewise for removing.
        const auto adding = [this] { add(); };
        const auto removing = [this] { takeOut(); };
        return Column{
            Columns{
                Column{grid(m_commands,
                            {column("Beschikbare opdrachten", [](const Menu& command) { return shownLabel(command); })
                                 .width(30)})
                           .onChosen(adding)
                           .named("lstCommandos")
                           .as(lstCommandos),
                       Buttons{button("Import", [this] { import(); }).icon("document-import"),
                               button("", adding).icon("go-next").toolTip("Toevoegen").named("btAdd")}},
                Column{grid(m_shortCuts,
                            {column("Snelmenu", [](const Menu& command) { return shownLabel(command); }).width(30)})
                           .onChosen(removing)
                           .named("lstShortCut")
                           .as(lstShortCut),
                       Buttons{button("", removing).icon("go-previous").toolTip("Verwijderen").named("btRemove"),
                               button("", [this] { shift(-1); }).icon("go-up").toolTip("Omhoog").named("btUp"),
                               button("", [this] { shift(1); }).icon("go-down").toolTip("Omlaag").named("btDown")}}},
            okCancel([this] { store(); })};
    }

    bool initvar() override
    {
        setTitle(QString("%1  [%2]").arg(oldcaption(), user()));
        listCommands();
        m_shortCuts = shortCutsOf(user());
        return true;
    }

    void listCommands()
    {
        m_commands = Cursor(Menu::menucode).range(catalogueOwner).all();
        std::erase_if(m_commands, isSkipped);
        // The sort is stable, so commands with the same order stay as the index gave them.
        std::ranges::stable_sort(m_commands, {}, &Menu::mn_order);
    }

    void add()
    {
        // The whole row is copied, since the right-hand list needs the label to show.
        if (const auto command = lstCommandos->current<Menu>())
            m_shortCuts.push_back(*command);
    }

    void takeOut()
    {
        // Without a current row the index would not point into the list, and erase() may not be
        // given such a place.
        if (lstShortCut->hasRow())
            m_shortCuts.erase(m_shortCuts.begin() + lstShortCut->currentIndex());
    }

    void shift(int places)
    {
        const int from = lstShortCut->currentIndex(), to = from + places;
        // No current row gives -1 and stops here, as does a step past either end: in a list of
        // three, moving the last row down would make `to` 3.
        if (from < 0 || to < 0 || to >= std::ssize(m_shortCuts))
            return;
        std::swap(m_shortCuts[from], m_shortCuts[to]);
        // The selection follows the entry, so pressing the button again moves the same one
        // further.
        lstShortCut->setCurrentIndex(to);
    }

    void store() const
    {
        // Removal and insertion belong together: if an insert fails, the user still has the old
        // menu.
        transaction([this] {
            removeAll(Cursor(Menu::menucode).range(user()));
            for (int order = 0; const Menu& command : m_shortCuts) {
                Menu entry;
                entry.mn_user = user();
                entry.mn_code = command.mn_code;
                // Counts from one in the order of the list, so the third row gets 3, whatever
                // order it has in the catalogue.
                entry.mn_order = ++order;
                insert(entry);
            }
        });
    }

    void import()
    {
        const QFileInfo file(xGetFile({}, translated("Importbestand menudefinities") + ";*.txt"));
        // A choice that names nothing existing ends quietly; something that exists but cannot be
        // read as a file gets a message.
        if (!file.exists())
            return;
        if (!file.isFile() || !file.isReadable())
            return void(Dsp_Message(translated("Kan importbestand niet openen : ") + file.filePath()));
        // An error halfway leaves the catalogue as it was. Lines that start with an asterisk are
        // skipped.
        transaction([&] {
            for (const QString& line : readLines(file.filePath())) {
                if (!line.startsWith(u'*'))
                    importCommand(line);
            }
        });
        // Only the catalogue is listed again; changes to the short-cut menu that are not saved yet
        // stay.
        listCommands();
    }

    std::vector<Menu> m_commands;
    std::vector<Menu> m_shortCuts;
    // Both pointers are filled in by layout(), and are null until then. The methods behind the
    // buttons rely on that having happened.
    tmqbrowse* lstCommandos = nullptr;
    tmqbrowse* lstShortCut = nullptr;
};

} // namespace

void registerShortcutEditor()
{
    registerForm<tmqmenudefine>(forms::menudefine);
}

} // namespace quendral
