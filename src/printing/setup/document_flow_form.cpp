/*
 * Lets the user put together the ordered list of paper types that a document is printed on, with
 * copies and a header setting for each entry. The main form reads the flow for the document code
 * in its first parameter, works on m_flow, and stores it on OK. The arrow buttons and dragging
 * share move(), while add() and edit() open the small settings dialog. Positions in both lists
 * count from 1, so the code subtracts 1 to reach an element.
 */
#include "printing/form_names.h"
#include "printing/printers/document_flow.h"
#include "printing/setup/setup_forms.h"
#include "printing/setup/text_list.h"
#include "ui/dialogs/small_dialogs.h"

#include <QListWidget>

namespace quendral {
namespace {

/// The copies and the letterhead of one entry of a flow.
class tmqprinterdocinstel final : public SmallDialog {
public:
    explicit tmqprinterdocinstel(FlowEntry start = {})
        : SmallDialog("tmqprinterdocinstel", "Instellingen afdruk", {.modal = true, .closable = false}),
          entry(std::move(start))
    {
    }

    // The dialog's own copy; edit() puts it back in the flow only when runModal returns true.
    FlowEntry entry;

private:
    Layout layout() override
    {
        return Column{spinner("Aantal copies", entry.copies, 0, 9999).named("copies"),
                      check("Afdruk van hoofdgegevens", entry.printHeader).named("printHeader"),
                      Buttons{okButton().byDefault()}};
    }
};

/// The flow of the document code that it opens with.
class tmqprinterdocsetup final : public tmqform {
public:
    tmqprinterdocsetup()
        : tmqform("Instelling documentstroom document", {.windowing = {.modal = true, .preferredSize = {620, 320}}})
    {
    }

private:
    const std::vector<PaperType> m_types = sharedPaperTypes();
    std::vector<FlowEntry> m_flow;
    int m_type = 0;
    int m_entry = 0;
    // Set while layout() builds the list, which must therefore come before initvar(), where it is
    // used.
    tmqlist* m_flowList = nullptr;

    Layout layout() override
    {
        QStringList names;
        for (const PaperType& type : m_types)
            names << type.name;
        return Column{
            Columns{listBox("Gedefineerde papiersoorten", m_type, names).named("types").untranslated().onChosen([this] {
                        add();
                    }),
                    moveButtons(),
                    listBox("Document afdrukken op papiersoort", m_entry, textsOf(m_flow))
                        .named("flow")
                        .as(m_flowList)
                        .onChosen([this] { edit(); })},
            okCancel([this] { storeDocumentFlow(parameter(1).text(), m_flow); }),
        };
    }

    Layout moveButtons()
    {
        const auto iconButton = [this](const char* icon, const char* tip, Action action, Predicate enabled) {
            return Layout(button("", action).named(icon).icon(icon).toolTip(tip).enabledWhen(enabled));
        };
        // Both the chosen entry and the one at the offset must exist. In a flow of three, entry 3
        // cannot go down because there is no position 4, and entry 1 cannot go up to 0. Offset 0
        // only asks for a chosen entry.
        const auto hasEntry = [this](int offset) {
            return [this, offset] { return isPosition(m_entry, m_flow) && isPosition(m_entry + offset, m_flow); };
        };
        return Column{
            iconButton(
                "go-next", "Toevoegen", [this] { add(); }, [this] { return isPosition(m_type, m_types); }),
            iconButton(
                "go-previous", "Verwijderen", [this] { m_flow.erase(m_flow.begin() + m_entry - 1); }, hasEntry(0)),
            iconButton(
                "go-up", "Omhoog", [this] { move(m_entry, m_entry - 1); }, hasEntry(-1)),
            iconButton(
                "go-down", "Omlaag", [this] { move(m_entry, m_entry + 1); }, hasEntry(1)),
        };
    }

    bool initvar() override
    {
        m_flow = documentFlow(parameter(1).text());
        allowDragging(*static_cast<QListWidget*>(m_flowList->widget()));
        return true;
    }

    void allowDragging(QListWidget& list)
    {
        // Qt counts rows from 0 and gives the target as the row, before the move, that the entry
        // lands in front of. Dragging row 0 to just before row 3 calls move(1, 3), as the entry's
        // own removal shifts the rest up by one. Dragging row 2 to the top calls move(3, 1).
        const auto dropped = [this](const QModelIndex&, int from, int, const QModelIndex&, int before) {
            perform([&] { move(from + 1, before > from ? before : before + 1); });
        };
        list.setDragDropMode(QAbstractItemView::InternalMove);
        // Queued, because the refresh fills the list anew, which must wait until the drop has ended.
        QObject::connect(list.model(), &QAbstractItemModel::rowsMoved, &list, dropped, Qt::QueuedConnection);
    }

    // Both positions count from 1, and `to` is the place the entry has afterwards. It is copied
    // before the erase, which would leave a reference pointing at another element. The moved entry
    // stays the chosen one.
    void move(int from, int to)
    {
        const FlowEntry moved = m_flow[from - 1];
        m_flow.erase(m_flow.begin() + from - 1);
        m_flow.insert(m_flow.begin() + to - 1, moved);
        m_entry = to;
    }

    void add()
    {
        m_flow.push_back({m_types[m_type - 1].id, m_types[m_type - 1].name});
        m_entry = int(m_flow.size());
        // Refreshed first, so that the new entry is on the list while its settings are open. It
        // stays in the flow whatever the outcome of that dialog.
        refreshform();
        edit();
    }

    void edit()
    {
        if (tmqprinterdocinstel settings(m_flow[m_entry - 1]); runModal(settings))
            m_flow[m_entry - 1] = settings.entry;
    }
};

} // namespace

void registerDocumentFlow()
{
    registerForm<tmqprinterdocsetup>(forms::tmqprinterdocsetup, {"FAK"});
    registerForm<tmqprinterdocinstel>(forms::tmqprinterdocinstel);
}

} // namespace quendral
