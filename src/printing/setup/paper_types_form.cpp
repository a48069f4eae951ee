/*
 * Lets the user add, rename and remove paper types and tie each to a printer and tray. The work is
 * done on the copy in m_types, and OK hands that copy and the removed ids to storePaperTypes. The
 * chosen position counts from 1, and the buttons that need a type are disabled without one.
 */
#include "lib/interaction/prompts.h"
#include "printing/form_names.h"
#include "printing/printers/document_flow.h"
#include "printing/setup/printer_setup.h"
#include "printing/setup/setup_forms.h"
#include "printing/setup/text_list.h"

namespace quendral {
namespace {

/// The paper types, and the printers that this workstation has for them.
class tmqprtdef final : public tmqform {
public:
    tmqprtdef() : tmqform("Definitie papiersoorten & fysische printers") { windowing.preferredSize = {560, 320}; }

private:
    std::vector<PaperType> m_types = paperTypes();
    // The ids of removed types, kept apart because m_types no longer holds them when OK stores the
    // changes.
    QStringList m_removed;
    int m_position = 0;

    Layout layout() override
    {
        const auto hasType = [this] { return isPosition(m_position, m_types); };
        return Column{
            Columns{listBox("", m_position, textsOf(m_types)).named("types"),
                    Column{button("Toevoegen", [this] { add(); }).icon("list-add"),
                           button("Verwijderen", [this] { drop(); }).icon("list-remove").enabledWhen(hasType),
                           button("Hernoem", [this] { rename(); }).icon("edit-rename").enabledWhen(hasType),
                           button("Toewijzen", [this] { assignPrinter(selected()); })
                               .icon("document-print")
                               .toolTip("Toewijzen fysische printer aan papiersoort")
                               .enabledWhen(hasType)}},
            okCancel([this] { storePaperTypes(m_types, m_removed); }),
        };
    }

    // Needs a valid m_position. The reference does not outlive a change to the size of m_types.
    PaperType& selected() { return m_types[m_position - 1]; }

    static QString askName(const QString& current = {})
    {
        return tmqInputBox(translated("Toevoegen printer & papierlade"),
                           translated("Geef de naam voor de printer & papierbak"), current);
    }

    // Works on a copy, so a cancelled dialog leaves the type as it was. Page set-up is switched
    // off, since only the printer and tray are taken over.
    static bool assignPrinter(PaperType& type)
    {
        PrinterChoice picked{type.printer, type.lade};
        if (!choosePrinter(picked, false))
            return false;
        type.printer = picked.printer;
        type.lade = picked.lade;
        return true;
    }

    void add()
    {
        PaperType type{.id = {}, .name = askName()};
        // An empty name ends it before the printer dialog opens, and without a printer no type is
        // added.
        if (type.name.isEmpty() || !assignPrinter(type))
            return;
        m_types.push_back(type);
        m_position = int(m_types.size());
    }

    void drop()
    {
        // A type that was added in this form has no id yet, so there is nothing stored to remove.
        if (!selected().id.isEmpty())
            m_removed << selected().id;
        m_types.erase(m_types.begin() + m_position - 1);
    }

    void rename()
    {
        if (const QString typed = askName(selected().name); !typed.isEmpty())
            selected().name = typed;
    }
};

} // namespace

void registerPaperTypes()
{
    registerForm<tmqprtdef>(forms::tmqprtdef);
}

} // namespace quendral
