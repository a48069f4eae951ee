#pragma once

#include "lib/register_lib.h"
#include "printing/dialogs/tmqmultiprint.h"
#include "support/db/rows.h"
#include "support/printing/scripted_printing.h"
#include "support/ui/form_test.h"
#include "weighing/lists/register_lists.h"
#include "weighing/rules/expressions/functions.h"

namespace quendral {

/// The list dialogs on the demo's master data, without weighings.
class ListsTest : public FormTest {
protected:
    explicit ListsTest(Engine engine = Engine::Embedded) : FormTest(ShippedRows::Demo, engine)
    {
        registerLib();
        registerWeighingFunctions();
        registerLists();
    }

    /// Opens a dialog on one of its lists, for the screen.
    FormDriver openList(const QString& name, int list = 1, const FormArguments& arguments = {})
    {
        const FormDriver form = open(name, arguments);
        auto& dialog = form.as<tmqmultiprint>();
        dialog.lijst = list;
        dialog.output_type = Output::Screen;
        dialog.refreshform();
        return form;
    }

    /// Presses OK, and gives the detail lines of the preview if one comes.
    QStringList print(const FormDriver& form)
    {
        desk.previews.clear();
        form.click("btOk");
        return desk.previews.empty() ? QStringList() : printedLines(desk.last(), BandKind::Detail);
    }

    /// The same, but only one cell of each line.
    QStringList printColumn(const FormDriver& form, int cell = 0)
    {
        QStringList lines = print(form);
        for (QString& line : lines)
            line = line.section(" | ", cell, cell);
        return lines;
    }

    const std::vector<FormEntry> frameworkForms = registeredForms();
    ScriptedPrinting desk;
};

} // namespace quendral
