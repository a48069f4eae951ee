/*
 * Lets a user edit the list of field definitions of one package, for dossiers or for repair
 * projects, and stores it as a whole. The list form loads the package's definitions into memory;
 * adding, removing, dragging and editing change that copy alone. The detail form works on a
 * further copy of one entry and writes it back on Ok. A DefinitionSet, handed to both forms by
 * reference, holds what differs between the packages. The database is written in store(), which
 * replaces the package's rows in one transaction and numbers them by their place in the list.
 */
#include "claims/form_names.h"
#include "claims/platform/informex_parts.h"
#include "claims/register_claims.h"
#include "lib/interaction/prompts.h"
#include "lib/translation/translation.h"
#include "platform/db/data.h"
#include "schema/dossiers.h"
#include "schema/dossiers2.h"
#include "schema/f_pjpx.h"
#include "schema/informex.h"
#include "ui/forms.h"

namespace quendral {
namespace {

/// A point and the name of each field of the tables, as the definitions write them.
Choices fieldsOf(std::initializer_list<const Table*> tables)
{
    // Value and shown text are the same, so the field ds_vpvg is offered as ".ds_vpvg". Tables
    // follow one another in the order of the argument.
    Choices fields;
    for (const Table* table : tables)
        for (const Field& field : table->fields())
            fields.emplace_back(Value('.' + field.name), '.' + field.name);
    return fields;
}

/// What sets the definitions of the dossiers apart from those of the repair projects.
struct DefinitionSet {
    // The definitions are loaded and deleted by this key, and store() writes it into each row.
    QString package;
    // A function and not a ready list, so the tables are asked for their fields when a detail form
    // opens, not while the constants below are initialised.
    std::function<Choices()> fields;
    /// A project's definition names the kind of relation by a letter; a dossier's only says whether it is one.
    bool relationByLetter = false;
};

// The forms keep references to these two constants, which live as long as the program.
const DefinitionSet dossierSet{{}, [] { return fieldsOf({&Dossiers::staticTable(), &Dossiers2::staticTable()}); }};
const DefinitionSet projectSet{informex_parts::projectPackage, [] { return fieldsOf({&F_pjpx::staticTable()}); }, true};

/// "Informex gegevens": one definition of a platform field, edited in the list's copy until Ok.
class tmqinformexdetail final : public tmqform {
public:
    // The definition is the list's own entry and has to stay in place while the form is open,
    // because Ok assigns to it.
    tmqinformexdetail(Informex& definition, const DefinitionSet& set)
        : tmqform("Informex gegevens", {.windowing = {.modal = true}}),
          m_definition(definition),
          r(definition),
          m_set(set),
          m_fields(set.fields())
    {
        rename(set.relationByLetter ? forms::tmqinformexdetail_tolvenix : forms::tmqinformexdetail);
    }

private:
    Informex& m_definition;
    // The controls are bound to this copy; leaving without Ok drops it.
    Informex r;
    const DefinitionSet& m_set;
    // Built once in the constructor and shared by the three field choices of the layout.
    Choices m_fields;

    // Both variants edit if_infrelatie: the projects store V, E, M or nothing in it, the dossiers
    // the value of a check box.
    Control& relation()
    {
        if (m_set.relationByLetter)
            return choice("Relatie", r.if_infrelatie, {{"V", "Verzekeraar"}, {"E", "Expert"}, {"M", "Makelaar"}})
                .allowEmpty()
                .named("cboInfRelatie");
        return check(r.if_infrelatie).named("chkInfRelatie");
    }

    Layout layout() override
    {
        bind(r);
        const auto fields = [this] { return m_fields; };
        const Group exporting{
            "Export",
            check(r.if_export).named("chkExport"),
            check(r.if_verplicht).named("chkVerplicht"),
            check(r.if_mldleeg).named("chkMeldLeeg"),
            field(r.if_expiff).named("txtExpIff").width(40),
            check(r.if_doorsturenleeg).named("chkDoorsturenLeeg"),
            check(r.if_audatex).named("chkAudatex"),
        };
        // Start, end and length belong together: with length 5 and end 0, entering start 10 gives
        // end 10 + 5 - 1 = 14, both positions included. An end that is already filled in stays,
        // also when the start changes later.
        const Group importing{
            "Import",
            field(r.if_blok).named("txtBlok"),
            Across{field(r.if_vanpos).named("txtVanPos").changed([this] {
                       // A new start with no end yet takes the end from the length.
                       if (r.if_totpos == 0 && r.if_vanpos > 0)
                           r.if_totpos = r.if_vanpos + r.if_maxlen - 1;
                       return true;
                   }),
                   field("", r.if_totpos).named("txtTotPos")},
            check(r.if_import).named("chkImport"),
            choice(r.if_impveld, fields).allowInput().allowEmpty().named("cboImpVeld"),
            field(r.if_impfunctie).named("txtImpFunctie").width(40),
            relation(),
            choice(r.if_infrelatienaam, fields).allowInput().allowEmpty().named("cboRelatieNaam"),
            check(r.if_infupdleeg).named("chkInfUpdLeeg").tabStop(false),
            field(r.if_impiff).named("txtImpIff").width(40),
            check(r.if_datum_jjmmdd).named("chkJJMMDD"),
        };
        return Column{field(r.if_oms).named("txtOmschrijving").width(40),
                      choice(r.if_expr, fields).allowInput().allowEmpty().named("cboExpressie"),
                      field(r.if_informnr).named("txtInformNr").maxLength(3).upper(),
                      field(r.if_maxlen).named("txtMaxLen"),
                      Columns{exporting, importing},
                      okCancel([this] {
                          m_definition = r;
                          return true;
                      })};
    }
};

/// "Definitie Informex exportvelden": the platform's fields in the order in which they are sent. The list is changed
/// here and stored as a whole by "Bewaren", the only way out.
class tmqinformexdefine final : public tmqform {
public:
    explicit tmqinformexdefine(const DefinitionSet& set)
        : tmqform("Definitie Informex exportvelden",
                  {.windowing = {.modal = true, .closable = false, .preferredSize = {760, 480}}}),
          m_set(set)
    {
    }

private:
    const DefinitionSet& m_set;
    // The order of this vector is what counts while editing; if_volgorde is not brought up to date
    // before store().
    std::vector<Informex> m_definitions;
    // Filled through as() in layout(), so the methods that use the current row cannot run before
    // the layout is built.
    tmqbrowse* m_list = nullptr;

    Layout layout() override
    {
        return Column{grid(m_definitions, {column("Omschrijving", [](const Informex& row) { return row.if_oms; }),
                                           column("Expressie", [](const Informex& row) { return row.if_expr; }),
                                           column("Informex nr", [](const Informex& row) { return row.if_informnr; })})
                          .named("lstExportFields")
                          .as(m_list)
                          .lines(14)
                          .onChosen([this] { editCurrent(); })
                          .onDragged([this](int from, int to) { move(from, to); }),
                      Buttons{button("Toevoegen", [this] { add(); }).named("btToevoegen").always(),
                              button("Verwijderen", [this] { removeCurrent(); }).named("btVerwijderen").always(),
                              button("Zoek", [this] { search(); }).named("btZoek").always(),
                              button("Bewaren", [this] { store(); }).named("btBewaren").always()}};
    }

    bool initvar() override
    {
        m_definitions = informex_parts::definitions(m_set.package);
        return true;
    }

    // Gives -1 when the grid's index lies outside the list, as with an empty list. Callers test
    // for it before they index the vector.
    int current() const
    {
        const int row = m_list->currentIndex();
        return row >= 0 && row < int(m_definitions.size()) ? row : -1;
    }

    void editCurrent()
    {
        if (const int row = current(); row >= 0) {
            // The detail refers to an element of the vector, so no entry may be added or removed
            // until runModal() returns.
            tmqinformexdetail detail(m_definitions[size_t(row)], m_set);
            runModal(detail);
            m_list->refreshgrid();
        }
    }

    void add()
    {
        // The entry joins the list before its detail opens. Leaving the detail without Ok
        // therefore keeps it, with number "0", until it is removed.
        Informex added;
        added.if_informnr = "0";
        added.if_pakket = m_set.package;
        m_definitions.push_back(added);
        m_list->refreshgrid();
        // editCurrent() works on the grid's current row, so the new last row has to be made
        // current first.
        m_list->setCurrentIndex(int(m_definitions.size()) - 1);
        editCurrent();
    }

    void removeCurrent()
    {
        if (const int row = current(); row >= 0) {
            m_definitions.erase(m_definitions.begin() + row);
            m_list->refreshgrid();
        }
    }

    void move(int from, int to)
    {
        // Both places must be existing rows. This also keeps the insertion valid: after the erase
        // the list is one shorter, and "to" is at most its new end.
        if (from < 0 || from >= int(m_definitions.size()) || to < 0 || to >= int(m_definitions.size()))
            return;
        // The copy is needed because the erase destroys the element. "to" is the final place: in A
        // B C D, moving 1 to 3 gives A C D B, and 3 to 1 gives A D B C.
        const Informex moved = m_definitions[size_t(from)];
        m_definitions.erase(m_definitions.begin() + from);
        m_definitions.insert(m_definitions.begin() + to, moved);
        m_list->refreshgrid();
    }

    void search()
    {
        const QString code = tmqInputBox(translated("Zoek informex code"), translated("Informex code"));
        if (code.isEmpty())
            return;
        // Both sides are filled up or cut to four characters, so trailing blanks make no
        // difference. Upper and lower case do.
        const QString wanted = code.leftJustified(4, u' ', true);
        // Searches from the back, so of several entries with the same number the last one is
        // chosen. Without a match the current row stays.
        for (int row = int(m_definitions.size()) - 1; row >= 0; --row)
            if (m_definitions[size_t(row)].if_informnr.leftJustified(4, u' ', true) == wanted)
                return m_list->setCurrentIndex(row);
    }

    /// Writes the list as the definitions, numbered in its order, and closes.
    void store()
    {
        transaction([&] {
            // Deletes by package alone, which leaves the other set's definitions as they are.
            removeAll(Cursor(Informex::pakket).range(Key(m_set.package)));
            int order = 0;
            for (const Informex& definition : m_definitions) {
                Informex row;
                row.copyFrom(definition);
                // Place and package are set after the copy, which would otherwise bring back the
                // entry's old values. Three entries get 1, 2 and 3.
                row.if_volgorde = ++order;
                row.if_pakket = m_set.package;
                insert(row);
            }
        });
        // An error thrown in the transaction skips this closing, and the edited list is still in
        // memory.
        nvexit();
    }
};

} // namespace

// Both names open the same class with a different set. Each opening makes a new form, which reads
// the definitions afresh.
void registerInformexDefinitions()
{
    registerForm(forms::tmqinformexdefine, [] { return std::make_unique<tmqinformexdefine>(dossierSet); });
    registerForm(forms::tmqinformexdefine_tolvenix, [] { return std::make_unique<tmqinformexdefine>(projectSet); });
}

} // namespace quendral
