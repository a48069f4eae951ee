/*
 * Named groups of detail lines travel between page controls through a static map keyed by type.
 * Copying turns each selected line into a Row under a name that the user types. Pasting lists the
 * groups of one type and appends the chosen one's rows one by one, so that each comes under the
 * master of the page that receives it. The group stays in the map and can be pasted again.
 */
#include "ui/detail/line_clipboard.h"

#include "lib/interaction/prompts.h"
#include "lib/translation/translation.h"
#include "ui/form_names.h"
#include "ui/forms.h"

namespace quendral {
namespace {

/// A group of lines with its name (naam).
struct tmqcollection {
    QString naam;
    std::vector<Row> lines;
};

// A type not seen before gets an empty list here, which pasteclipboard takes as nothing to paste.
std::vector<tmqcollection>& clipboard(const QString& type)
{
    static std::map<QString, std::vector<tmqcollection>> groupsByType;
    return groupsByType[type];
}

/// Lets the user choose a group; its result is that group's place in the list.
class tmqclipboardpaste final : public tmqform {
public:
    explicit tmqclipboardpaste(std::vector<tmqcollection>& groups)
        : tmqform("Clipboard", {.rights = {.permissions = false}}), m_groups(groups)
    {
        rename(forms::tmqclipboardpaste);
    }

private:
    Layout layout() override
    {
        const auto choose = [this] { accept(m_grid->currentIndex()); };
        return Column{grid(m_groups, {column("Selectie", &tmqcollection::naam).width(40)}).as(m_grid).onChosen(choose),
                      okCancel(choose)};
    }

    std::vector<tmqcollection>& m_groups;
    tmqbrowse* m_grid = nullptr;
};

} // namespace

void copyclipboard(const tmqpagecontrol& lines, const tmqpagecontrol::Selection& selection, const QString& type)
{
    tmqcollection group{tmqInputBox(translated("Clipboard"), translated("Naam voor het clipboard item")), {}};
    if (group.naam.isEmpty())
        return;
    // For the current line at() gives the edit buffer, so values not yet kept in the list are
    // copied too.
    for (const int position : selection)
        group.lines.emplace_back(lines.at(position));
    clipboard(type).push_back(std::move(group));
}

void pasteclipboard(tmqpagecontrol& lines, const QString& type)
{
    std::vector<tmqcollection>& groups = clipboard(type);
    if (groups.empty()) {
        Dsp_Message(translated("Geen overeenkomstige items gevonden in het clipboard"));
        return;
    }
    tmqclipboardpaste dialog(groups);
    if (!runModal(dialog))
        return;
    for (const Row& line : groups.at(dialog.result().integer()).lines)
        lines.append(line);
}

} // namespace quendral
