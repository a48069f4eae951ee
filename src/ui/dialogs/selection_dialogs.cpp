/*
 * Dialogs that turn a stored string or a table into rows to tick or choose from, and the buttons
 * that open two of them. A flag dialog splits its argument into ticks in layout() and builds a new
 * string when OK is pressed; its button writes that string to the bound field only after runModal
 * reports success. In flag strings the position carries the meaning, so reading and writing must
 * use the same index. The document list instead keeps a vector of targets in step with the rows on
 * screen.
 */
#include "ui/dialogs/selection_dialogs.h"

#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "platform/db/data.h"
#include "platform/expr/expression.h"

#include <QPushButton>
#include <QTreeWidget>

namespace quendral {
namespace {

// Flag 0 belongs to appl.tIntresses[1] and flag 127 to appl.tIntresses[128], hence the index + 1
// below.
constexpr int interestCount = 128;

// The values are positions in the stored string as well as indexes into m_flags, so reordering
// them would change the meaning of stored formatting.
enum Formatting { Bold, Underlined, Italic, Large };

// mid() past the end gives an empty string, so a flag that is absent counts as off: in "101",
// index 2 is on and index 5 is off.
bool flagAt(const Value& flags, int index)
{
    return flags.text().mid(index, 1) == "1";
}

} // namespace

tmqmultiselect::tmqmultiselect(QString caption, QString omsCaption, ChoiceSource choices, Format format)
    : SmallDialog("tmqmultiselect", std::move(caption)),
      m_omsCaption(std::move(omsCaption)),
      m_choices(std::move(choices)),
      m_format(format)
{
}

Layout tmqmultiselect::layout()
{
    const QString selection = parameter(1).text();
    // Set before anything is ticked, so that cancelling hands back the old selection.
    setResult(selection);
    for (const Choice& choice : m_choices.query ? m_choices.query() : m_choices.fixed) {
        const QString code = choice.value.value_or(choice.text).toString().trimmed();
        // Quoted codes are sought with their quotes, so 'A' is not found inside 'AB'. Joined codes
        // are sought as bare text: "AC" ticks both A and C.
        const bool ticked = selection.contains(m_format == Format::Quoted ? literal(code) : code);
        // Each string contains the empty one, so a choice without a code would otherwise start out
        // ticked.
        m_rows.push_back({choice.text, code, ticked && !code.isEmpty()});
    }
    return Column{tickList(m_omsCaption, m_rows), okOnEnter([this] { setResult(returnCode()); })};
}

// Codes come out in row order, whatever the order of the old selection: "CA" with rows A and C
// becomes "AC". Codes that match no row are dropped.
QString tmqmultiselect::returnCode() const
{
    QStringList codes;
    for (const Tick& row : m_rows) {
        if (row.ticked)
            codes << (m_format == Format::Quoted ? literal(row.code.text()) : row.code.text());
    }
    return codes.join(m_format == Format::Quoted ? "," : "");
}

Layout tmqintresses::layout()
{
    // The rows below read their flags from result(), so it must be filled first.
    setResult(parameter(1).isEmpty() ? QString(interestCount, '0') : parameter(1));
    for (int index = 0; index < interestCount; ++index) {
        if (const QString interest = appl.tIntresses[index + 1].trimmed(); !interest.isEmpty())
            m_rows.push_back({interest, index, flagAt(result(), index)});
    }
    // Sorting by name is harmless to the flags, because each row carries its flag position in
    // code.
    std::ranges::stable_sort(m_rows, {}, &Tick::text);
    return Column{tickList("Omschrijving", m_rows), okOnEnter([this] {
                      // Starts from all zeros, so an interest without a name, which has no row,
                      // ends up as 0.
                      QString flags(interestCount, '0');
                      for (const Tick& row : m_rows)
                          flags[row.code.integer()] = row.ticked ? '1' : '0';
                      setResult(flags);
                  })};
}

tmqintressesbutton::tmqintressesbutton(Binding intressefield)
    : tmqbutton("Interesses",
                [this] {
                    if (tmqintresses dialog; runModal(dialog, {m_intressefield.get()}))
                        m_intressefield.set(dialog.result());
                }),
      m_intressefield(std::move(intressefield))
{
    always().onlyIf(sysvar.interesses);
}

void tmqintressesbutton::display()
{
    QStringList names;
    for (int index = 0; index < interestCount; ++index) {
        if (flagAt(m_intressefield.get(), index))
            names << appl.tIntresses[index + 1].trimmed();
    }
    m_button->setToolTip(names.join(u'\n'));
}

tmqdocbrowse::tmqdocbrowse(Setup setup)
    : SmallDialog("tmqdocbrowse", "Openstaande documenten", {.modal = false}), m_setup(std::move(setup))
{
}

Layout tmqdocbrowse::layout()
{
    const Table& table = tableNamed(m_setup.bestand);
    auto* list = new QTreeWidget;
    list->setRootIsDecorated(false);
    list->setMinimumWidth(460);
    QStringList headings;
    for (const QString& shownField : m_setup.velden)
        headings << translated(table.field(shownField).caption);
    list->setHeaderLabels(headings);

    // Each row adds one list item and one entry to m_documents, in the same order. openDocument()
    // uses the list row as an index, so the list must not be sorted or filtered on its own.
    for (const Row& row : Cursor<Row>(table).where(col(table.field(m_setup.link)) == parameter(1))) {
        auto* item = new QTreeWidgetItem(list);
        for (int column = 0; column < m_setup.velden.size(); ++column) {
            const Value value = row.get(m_setup.velden[column]);
            item->setText(column, value.toString());
            if (value.type() == ValueType::Number) {
                for (QTreeWidgetItem* aligned : {item, list->headerItem()})
                    aligned->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
            }
        }
        m_documents.push_back({row.get(m_setup.keyfield).toString(),
                               m_setup.DocType.isEmpty() ? QString() : row.get(m_setup.DocType).toString()});
    }
    // With no rows this passes null; the current index then stays invalid and its row is -1, which
    // openDocument() catches.
    list->setCurrentItem(list->topLevelItem(0));
    const auto open = [this, list] { openDocument(list->currentIndex().row()); };
    QObject::connect(list, &QTreeWidget::doubleClicked, [this, open] { perform(open); });
    return Column{custom(list).named("doc").filling(), okOnEnter(open)};
}

void tmqdocbrowse::openDocument(int row)
{
    accept();
    if (row < 0)
        return;
    const FormTarget& document = m_documents.at(row);
    // Where a kind field is set up, the kind decides whether there is anything to open; otherwise
    // the key does.
    if (!(m_setup.DocType.isEmpty() ? document.code : document.documentKind).isEmpty())
        DoForm(FormRef::fromData(m_setup.docform), document);
}

Layout tmqdocumentopmaak_keuze::layout()
{
    setResult("");
    for (const Formatting flag : {Bold, Underlined, Italic, Large})
        m_flags[flag] = flagAt(parameter(1), flag);
    return Column{check("Vet", m_flags[Bold]), check("Onderlijnd", m_flags[Underlined]),
                  check("Cursief", m_flags[Italic]), check("Groot", m_flags[Large]), okOnEnter([this] {
                      QString flags;
                      for (const bool flag : m_flags)
                          flags += flag ? '1' : '0';
                      // Bold and italic give "1010", which is padded to "1010000000".
                      setResult(flags.leftJustified(10, '0'));
                  })};
}

tmqdocumentopmaak::tmqdocumentopmaak(Binding opmaak)
    : tmqbutton({}, [this] { chooseFormatting(); }), m_opmaak(std::move(opmaak))
{
    named("opmaak").tabStop(false).toolTip("Opmaak documentlijn");
}

// The button is its own preview: a letter drawn in the chosen formatting, with 12 points standing
// for large and 8 for normal.
void tmqdocumentopmaak::display()
{
    const Value flags = m_opmaak.get();
    QFont font = m_button->font();
    font.setBold(flagAt(flags, Bold));
    font.setUnderline(flagAt(flags, Underlined));
    font.setItalic(flagAt(flags, Italic));
    font.setPointSize(flagAt(flags, Large) ? 12 : 8);
    m_button->setFont(font);
    m_button->setText("a");
    m_button->setFixedSize(28, 26);
}

void tmqdocumentopmaak::chooseFormatting()
{
    tmqdocumentopmaak_keuze dialog;
    // The dialog's result is empty after a cancel, so storing it without this test would wipe the
    // formatting.
    if (runModal(dialog, {m_opmaak.get()}))
        m_opmaak.set(dialog.result());
}

} // namespace quendral
