/*
 * Lets the user browse, edit, add and delete letters in one modal form and returns the text of the
 * current one. The form keeps a copy of the table in m_letters for the grid and one bound record,
 * r, for the fields. Edits go through r to the database, after which reload() reads the copy again
 * and showCurrent() refills r from the grid's row.
 */
#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "office/form_names.h"
#include "office/letters/letters.h"
#include "platform/db/data.h"
#include "schema/f_brief.h"
#include "ui/forms.h"

namespace quendral {
namespace {

/// "Standaard brieven": the standard letters, kept here and handed back to the text box that asked for one.
/// Names and texts are written as they are typed; Cancel undoes nothing.
class brieven final : public tmqform {
public:
    brieven() : tmqform("Standaard brieven", {.windowing = {.modal = true, .preferredSize = {640, 480}}}) {}

private:
    F_brief& r = bind<F_brief>();
    std::vector<F_brief> m_letters;
    // layout() fills this pointer and m_name, so reload() and add() need the layout to be built
    // first.
    tmqbrowse* m_list = nullptr;
    tmqtextbox* m_name = nullptr;

    Layout layout() override
    {
        return Column{
            grid(m_letters, {column("Omschrijving", [](const F_brief& br) { return br.br_oms; }).width(40)})
                .named("lstBrieven")
                .as(m_list)
                .lines(6)
                .onRowChanged([this] { showCurrent(); }),
            heading("Gegevens brief"),
            field(r.br_oms).named("txtOmschrijving").as(m_name).enabledWhen(hasLetter()).changed([this] { store(); }),
            memo(r.br_brief).lines(10).named("edtBrief").enabledWhen(hasLetter()).changed([this] { store(); }),
            Buttons{button("", [this] { add(); })
                        .icon("list-add")
                        .toolTip("Nieuw brief toevoegen (CTRL - PgUp)")
                        .named("btNew")
                        .tabStop(false),
                    button("", [this] { removeCurrent(); })
                        .icon("list-remove")
                        .toolTip("Schrap deze brief (CTRL - DEL)")
                        .named("btDelete")
                        .tabStop(false)
                        .enabledWhen(hasLetter())},
            okCancel([this] {
                setResult(m_letters.empty() ? Value("") : Value(r.br_brief));
                return true;
            })};
    }

    bool initvar() override
    {
        // An empty text stands as the result until OK replaces it.
        setResult("");
        reload(0);
        return true;
    }

    Predicate hasLetter()
    {
        return [this] { return !m_letters.empty(); };
    }

    /// Reads the letters in code order and makes the one at `position` (or the last) the current one.
    void reload(int position)
    {
        m_letters.clear();
        for (const F_brief& br : Cursor(F_brief::brcod))
            m_letters.push_back(br);
        m_list->refreshgrid();
        // std::clamp needs a lower bound no higher than the upper one, which an empty list would
        // break with 0 and -1.
        if (!m_letters.empty())
            m_list->setCurrentIndex(std::clamp(position, 0, int(m_letters.size()) - 1));
        showCurrent();
    }

    void showCurrent()
    {
        const int current = m_list->currentIndex();
        // Without a valid row the fields fall back to a blank record, so that no deleted letter
        // stays in r.
        if (current >= 0 && current < int(m_letters.size()))
            r = m_letters[current];
        else
            r = F_brief();
    }

    void store()
    {
        if (m_letters.empty())
            return;
        update(r);
        reload(m_list->currentIndex());
    }

    void add()
    {
        int highest = 0;
        for (const F_brief& br : Cursor(F_brief::brcod))
            highest = std::max(highest, br.br_cod.toInt());
        F_brief letter;
        // The new code is 20 above the highest, padded to six digits: after 000040 comes 000060,
        // and an empty table gives 000020.
        letter.br_cod = QString("%1").arg(highest + 20, 6, 10, QChar('0'));
        insert(letter);
        // m_letters still has its old size here, which is the index of the new last letter: with
        // three letters before, position 3.
        reload(int(m_letters.size()));
        m_name->setFocus();
    }

    void removeCurrent()
    {
        if (m_letters.empty() || !confirm(KiesTaal("_SYSTEEM.Wilt u zeker dit record schrappen")))
            return;
        // Reloading at the same position lands on the letter after the deleted one; when the last
        // of three goes, position 2 is clamped to 1.
        const int position = m_list->currentIndex();
        remove(r);
        reload(position);
    }
};

} // namespace

void registerLetters()
{
    registerForm<brieven>(forms::brieven);
}

} // namespace quendral
