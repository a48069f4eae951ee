/*
 * Times a data form of sixty controls against plain Qt widgets that show the same sixty fields.
 * Both sides take their fields from shownFields(), so captions, order and the three columns of
 * twenty agree. A round of either side builds its window, shows it, paints it and closes it, and
 * handles the events left over before it returns, so that one side does not pay for the other.
 */
#include "figures.h"
#include "schema/klpx.h"
#include "support/lib/test_dossier.h"
#include "ui/data_forms.h"
#include "ui/register_ui.h"
#include "ui/style/style.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QToolBar>

namespace quendral {
namespace {

constexpr int columnCount = 3;
constexpr int linesPerColumn = 20;

/// Sixty fields of a customer, the first of them its code.
std::vector<const Field*> shownFields()
{
    // The pointers lead into the table's own field list, so the callers read captions and types
    // from there without copies.
    std::vector<const Field*> fields;
    for (const Field& field : Klpx::staticTable().fields()) {
        if (field.type != FieldType::Memo && field.type != FieldType::Blob && field.width <= 30)
            fields.push_back(&field);
    }
    // This test has to come before the resize: on a shorter list resize() would append null
    // pointers, which both callers follow.
    if (std::ssize(fields) < columnCount * linesPerColumn)
        throw Error("The customer has too few fields");
    fields.resize(columnCount * linesPerColumn);
    return fields;
}

class SixtyControls final : public tmqdataform {
public:
    SixtyControls() : tmqdataform("Klanten", Klpx::lookup) { rename(FormRef(u"zestig")); }

private:
    Klpx& r = bind<Klpx>();

    Layout layout() override
    {
        std::array<Column, columnCount> columns;
        for (int line = 0; const Field* shown : shownFields()) {
            const Binding place(r, shown->name);
            columns[line / linesPerColumn].add(line == 0 ? Layout(masterKey(shown->caption, place))
                                               : shown->type == FieldType::Logical
                                                   ? Layout(check(shown->caption, place))
                                                   : Layout(field(shown->caption, place)));
            ++line;
        }
        return Columns{columns[0], columns[1], columns[2]};
    }
};

/// Waits until a window that was shown has been painted.
void paint(QWidget& window)
{
    // The events that show() left waiting go first; repaint() then paints before it returns, where
    // update() would only queue the painting.
    QCoreApplication::processEvents();
    window.repaint();
}

void openDataForm()
{
    tmqform* form = showForm(std::make_unique<SixtyControls>());
    paint(*form->window());
    form->nvexit();
    QCoreApplication::processEvents();
}

// The bar comes back without a parent. The caller has to add it to a window's layout, which then
// takes over the bar and its widgets.
QLayout* bareActionBar()
{
    auto* toolbar = new QToolBar;
    toolbar->setIconSize({22, 22});
    for (const char* icon :
         {"go-first", "go-previous", "go-next", "go-last", "document-new", "document-save", "edit-undo",
          "document-edit", "edit-find", "view-filter", "edit-delete", "document-print", "window-close"})
        toolbar->addAction(themeIcon(icon), {});
    auto* bar = new QHBoxLayout;
    bar->addWidget(toolbar);
    // The empty label takes all spare width and so pushes the button to the right edge.
    bar->addWidget(new QLabel, 1);
    bar->addWidget(new QPushButton("Acties"));
    return bar;
}

void openBareWidgets(const Klpx& customer)
{
    // The window owns the layouts and widgets put in it, and deletes them when it goes out of
    // scope, so their destruction is timed too.
    QWidget window;
    auto* all = new QVBoxLayout(&window);
    auto* columns = new QHBoxLayout;
    all->addLayout(bareActionBar());
    all->addLayout(columns);
    QFormLayout* column = nullptr;
    for (int line = 0; const Field* shown : shownFields()) {
        if (line++ % linesPerColumn == 0)
            columns->addLayout(column = new QFormLayout);
        if (shown->type == FieldType::Logical)
            column->addRow("", new QCheckBox(shown->caption));
        else
            column->addRow(shown->caption, new QLineEdit(customer.get(*shown).toString()));
    }
    window.show();
    paint(window);
    window.hide();
    QCoreApplication::processEvents();
}

} // namespace

FIGURE(form_vs_widgets)
{
    const TestDossier dossier;
    applyStyle();
    registerUi();
    appl.loadproperties = true;
    Klpx customer;
    customer.kl_cod = "000001";
    customer.kl_nam = "WEGENBOUW JANSSENS";
    insert(customer);
    // The 31 rounds are rounded up to 32, which makes sixteen pairs.
    bench::report("form_vs_widgets", bench::ratio(
                                         openDataForm, [&] { openBareWidgets(customer); }, 31));
}

} // namespace quendral
