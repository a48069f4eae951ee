/*
 * Collects the texts that a window shows and reports those that are still Dutch although the
 * catalogue has another text for them in the language asked for. The widgets visible in the window
 * give their captions, tips, headings and actions; each text is then looked up in several
 * spellings, and the hits are listed unless an exception keeps them. For a form this is repeated
 * page by page, since a page behind another does not count as visible. The results of all those
 * looks gather in one list, in which an entry appears once.
 */
#include "support/ui/shown_texts.h"

#include "lib/translation/shipped_texts.h"
#include "ui/form/tmqform.h"
#include "ui/layout/containers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>

#include <functional>

namespace quendral {
namespace {

bool seen(const QWidget& widget, const QWidget& window)
{
    // isVisibleTo asks whether the widget would show if the window did, so a window that is not on
    // the screen can be read too.
    return &widget == &window || widget.isVisibleTo(&window);
}

// Follows submenus through their actions, because a closed menu is not itself a visible widget. A
// hidden action is skipped together with its whole submenu.
void addActions(QStringList& texts, const QList<QAction*>& actions)
{
    for (const QAction* action : actions) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        // Qt derives the tip from the action's text when none is set, so the same words may come
        // twice; addDutch drops the repeated entry.
        texts << action->text() << action->toolTip();
        if (action->menu())
            addActions(texts, action->menu()->actions());
    }
}

void addHeadings(QStringList& texts, const QAbstractItemView& view, const QHeaderView* header)
{
    if (!view.model() || !header)
        return;
    for (int column = 0; column < header->count(); ++column) {
        if (!header->isSectionHidden(column))
            texts << view.model()->headerData(column, Qt::Horizontal).toString()
                  << view.model()->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString();
    }
}

/// Texts that these forms show as they stand, although the catalogue translates the same words elsewhere.
struct Kept {
    // Compared without regard to case with a form's name or a toolbar's object name; the texts
    // beside it must match exactly.
    const char* form;
    QStringList texts;
    const char* why;
};
const std::vector<Kept>& keptTexts()
{
    static const std::vector<Kept> kept{
        {"touchscreen_zedra", {"In", "Uit"}, "the Dutch driver's buttons beside the French ones"},
        {"inputbadge", {"CLEAR"}, "the key of the badge keypad"},
        {"tmqdigitaalarchiefkeychange", {"Datum"}, "the name of the archive's index key, which the archive gives"},
        {"grondrecyclage_weeg_consultatie", {"Project"}, "the French heading of the merge project, as it stands"},
        // The names and states of an outputs schema are the site's own; the demo's are Dutch.
        {"aanduider_schema_outputs",
         {"Slagboom 1", "Slagboom 2", "Slagboom 1 openen", "Slagboom 2 openen", "Dicht", "Rood", "Overbelasting",
          "Nee"},
         "the site's names"},
        {"weightbar", {"Import"}, "the exchange bar's two captions are fixed texts"},
        {"BeheerBar",
         {"orders", "Leveringsbons", "Facturen"},
         "the management bar's document buttons keep their Dutch tips in every language"},
        {"tmqaanduideroutputs",
         {"Slagboom 1", "Slagboom 2", "Slagboom 1 openen", "Slagboom 2 openen", "Dicht", "Rood", "Overbelasting",
          "Nee"},
         "the site's names"},
    };
    return kept;
}

/// Whether the form, or the toolbar, of that name shows the text as it stands.
bool isKept(const QString& name, const QString& text)
{
    // A key of a keyboard.
    if (text.size() == 1)
        return true;
    // What arrives here is one spelling of a shown text, not the text itself: "Datum:" is looked
    // up as "Datum:" and as "Datum", and an exception for "Datum" covers the second only.
    return std::ranges::any_of(keptTexts(), [&](const Kept& kept) {
        return name.compare(kept.form, Qt::CaseInsensitive) == 0 && kept.texts.contains(text);
    });
}

/// A text as the catalogue may hold it: with or without its access key, and without the colon that ends a label.
QStringList spellings(const QString& shown)
{
    // "&Zoek" gives "&Zoek" and "Zoek". "Startup : 10/03/2026" gives itself, "Startup :" and
    // "Startup". A time such as "10:30" stays whole, as no blank follows its colon.
    QString text = shown.trimmed();
    QStringList forms{text};
    if (text.contains(u'&'))
        forms << QString(text).remove(QRegularExpression("&(?!&)")).replace("&&", "&");
    if (text.endsWith(u':'))
        forms << text.chopped(1).trimmed();
    // A caption before its value, as "Startup : 10/03/2026".
    if (const qsizetype colon = text.indexOf(u':'); colon > 0 && colon < text.size() - 1 && text[colon + 1] == u' ')
        forms << text.left(colon + 1) << text.left(colon).trimmed();
    return forms;
}

} // namespace

QStringList shownTexts(const QWidget& window)
{
    // Lets pending events, such as a delayed layout or update, take effect before anything is
    // read.
    QCoreApplication::processEvents();
    QStringList texts{window.windowTitle()};
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!seen(*widget, window))
            continue;
        texts << widget->toolTip();
        // A label with several lines gives one text per line, since each is looked up on its own.
        // A rich text label adds only its tip and its actions.
        if (const auto* label = qobject_cast<const QLabel*>(widget); label && !Qt::mightBeRichText(label->text()))
            texts << label->text().split(u'\n');
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            texts << button->text();
        else if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            texts << group->title();
        else if (const auto* edit = qobject_cast<const QLineEdit*>(widget))
            texts << edit->placeholderText();
        else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab) {
                if (tabs->isTabVisible(tab))
                    texts << tabs->tabText(tab) << tabs->tabToolTip(tab);
            }
        } else if (const auto* table = qobject_cast<const QTableView*>(widget)) {
            addHeadings(texts, *table, table->horizontalHeader());
        } else if (const auto* tree = qobject_cast<const QTreeView*>(widget)) {
            addHeadings(texts, *tree, tree->header());
        }
        addActions(texts, widget->actions());
    }
    // Unset tips and captions have added empty strings; they go out here, so a caller gets only
    // texts with something in them.
    texts.removeAll(QString());
    return texts;
}

namespace {

/// Adds to `found` each of the texts that is Dutch with a text of its own in `taal`, but for those that `kept` keeps.
void addDutch(QStringList& found, const QStringList& texts, QChar taal,
              const std::function<bool(const QString&)>& kept = {})
{
    for (const QString& text : texts) {
        for (const QString& dutch : spellings(text)) {
            // An empty answer counts as no translation and is passed over. A word that reads the
            // same in both languages is no hit either: its translation's own spellings then
            // contain it. If the catalogue gave "Date" for "Datum", the entry would read "Datum",
            // not "Date", each in quotes.
            const QString other = shippedTranslation(taal, dutch);
            const QString entry = '"' + dutch + "\", not \"" + other + '"';
            if (!other.isEmpty() && spellings(other).count(dutch) == 0 && !(kept && kept(dutch)) &&
                !found.contains(entry))
                found << entry;
        }
    }
}

} // namespace

QStringList inDutch(const QStringList& texts, QChar taal)
{
    QStringList lines;
    for (const QString& text : texts)
        lines << text.split(u'\n');
    QStringList found;
    // A single character is let through, like the key of a keyboard; the exceptions by form or
    // toolbar do not apply, as there is no window here to name one.
    addDutch(found, lines, taal, [](const QString& text) { return text.size() == 1; });
    return found;
}

QStringList shownInDutch(const QWidget& window, QChar taal)
{
    QStringList found;
    QStringList toolBars;
    for (const QToolBar* bar : window.findChildren<QToolBar*>()) {
        if (seen(*bar, window))
            toolBars << bar->objectName();
    }
    addDutch(found, shownTexts(window), taal, [&](const QString& text) {
        // An exception of any visible toolbar holds for the whole window, also where the text
        // stands outside that bar. The test for one character is repeated because isKept is not
        // reached when no toolbar is visible.
        return std::ranges::any_of(toolBars, [&](const QString& bar) { return isKept(bar, text); }) || text.size() == 1;
    });
    return found;
}

QStringList shownInDutch(tmqform& form, QChar taal)
{
    QStringList found;
    const auto look = [&] {
        QStringList texts = shownTexts(*form.outerWindow());
        // The form's own window can differ from its outer one; both are then read, each with its
        // own title. What they share is reported once.
        if (form.window() != form.outerWindow())
            texts << shownTexts(*form.window());
        addDutch(found, texts, taal, [&form](const QString& text) { return isKept(form.name(), text); });
    };
    // The first look takes the form as it stands, which also covers a form without pages.
    look();
    for (Control* control : form.controls()) {
        auto* page = dynamic_cast<tmqframepage*>(control);
        bool visible = page != nullptr;
        // A page counts only if it and every container around it are visible, so one inside a
        // hidden page is not brought up. For a control that is no page, `visible` starts as false
        // and the loop does not run.
        for (const Control* outer = control; visible && outer; outer = outer->container())
            visible = outer->isVisible();
        if (visible) {
            // The page must be shown before the look, because shownTexts skips what is hidden.
            // Nothing here returns to the page that was in front at the start.
            page->show();
            look();
        }
    }
    return found;
}

} // namespace quendral
