#include "lib/appl/code_lists.h"
#include "lib/settings/sysvar.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "printing/print_forms.h"
#include "schema/badgereg2.h"
#include "schema/badges.h"
#include "schema/klpx.h"
#include "schema/lvpx.h"
#include "schema/overgw.h"
#include "stations/badges/badge_forms.h"
#include "stations/form_names.h"
#include "weighing/rules/access/badges.h"

namespace quendral {
namespace {

/// What the two logs share: a period and a badge to search for, and the rows that were found last.
class LogConsultation : public tmqform {
protected:
    explicit LogConsultation(const QString& caption) : tmqform(caption) { windowing.borderstyle_sizeable = true; }

    /// The rows of the selection that also pass `only`.
    virtual MemoryTable select(const Condition& only) const = 0;

    Layout arrange(GridColumns columns, const Layout& moreFields = {}, const Layout& moreButtons = {})
    {
        m_found = select(Condition::never());
        // Where the line is too long for the desk, the badge goes below the period and the buttons below the fields.
        return Column{
            Columns{Column{Across{field("$_term.periode", sel_periode_van).named("sel_periode_van"),
                                  field("", sel_periode_tot).named("sel_periode_tot")}},
                    Column{Across{field("$_term.badgecode", sel_badge).named("sel_badge").width(8), moreFields}},
                    Column{Across{button("$_term.zoeken", [this] { search(); }).primary().byDefault(), moreButtons}}},
            grid(*m_found, std::move(columns)).as(m_grid).lines(16)};
    }

    /// The typed text counts by the digits that it begins with.
    Condition periodAndBadge(Operand date, Operand number) const
    {
        static const QRegularExpression digits(R"(^\s*0*(\d*))");
        const Condition inPeriod = date.between(sel_periode_van, sel_periode_tot);
        const QString typed = digits.match(sel_badge).captured(1);
        return isBlank(sel_badge) ? inPeriod : inPeriod && number == typed.rightJustified(number.field->width, u'0');
    }

    std::optional<MemoryTable> m_found;

private:
    void search()
    {
        m_found = select({});
        m_grid->setRows(*m_found);
    }

    Date sel_periode_van = today();
    Date sel_periode_tot = today();
    QString sel_badge;
    tmqbrowse* m_grid = nullptr;
};

MemoryTable passages(const Condition& selection)
{
    return Query(Cursor(Badgereg2::datum).where(selection))
        .leftJoin(Badges::badge, {&Badgereg2::br_badge}, {&Badges::bd_klt, &Badges::bd_lev})
        .leftJoin(Klpx::code, {&Badges::bd_klt}, {&Klpx::kl_nam})
        .leftJoin(Lvpx::code, {&Badges::bd_lev}, {&Lvpx::lv_nam})
        .compute({"toepassing", FieldType::Text, 20},
                 [](const Record& row) { return BadgeControleToepassing(row.get("br_richting").text()); })
        // A reader gives its reason in the driver's language, and the log keeps it so; the office reads it in its own.
        .compute({"reden", FieldType::Text, 60},
                 [](const Record& row) { return translated(row.get("br_geweigerd").text().trimmed()); })
        .run("sqlBadgeRegistratiesLog");
}

/// Prints the passages that the consultation has found.
class AccessLogList final : public tmqmultiprint {
public:
    AccessLogList() { lists = {{"Lijst badgeregistraties", "weeg_badge_log_consultatie"}}; }

    MemoryTable found = passages(Condition::never());

private:
    ReportData rows() override { return found; }
};

/// The passages at the badge readers.
class AccessLog final : public LogConsultation {
public:
    AccessLog() : LogConsultation("Logging toegangscontrole") {}

private:
    QString sel_richting;

    Layout layout() override
    {
        return arrange({column("$_term.badge", "br_badge"), column("$_term.datum", "br_datum"),
                        column("$_term.uur", "br_tijd"), column("$_term.richting", "toepassing"),
                        column(sysvar.weeg_scherm_klant, "kl_nam"), column(sysvar.weeg_scherm_leverancier, "lv_nam"),
                        column("Geweigerd", "reden")},
                       choice("$_term.richting", sel_richting, lists::tBadgeControleToepassing2)
                           .named("sel_richting")
                           .untranslated()
                           .allowEmpty(),
                       button("$_term.print", [this] { print(); }).named("btnPrint").icon("document-print"));
    }

    MemoryTable select(const Condition& only) const override
    {
        const Condition direction = isBlank(sel_richting) ? Condition() : col(&Badgereg2::br_richting) == sel_richting;
        return passages(only && periodAndBadge(&Badgereg2::br_datum, &Badgereg2::br_badge) && direction);
    }

    void print()
    {
        auto dialog = createForm(forms::weeg_badge_log_consultatie_print);
        dynamic_cast<AccessLogList&>(*dialog).found = *m_found;
        showForm(std::move(dialog));
    }
};

/// The weighings that a cycle found too heavy (overgewicht).
class OverweightLog final : public LogConsultation {
public:
    OverweightLog() : LogConsultation("Logging overgewicht") {}

private:
    Layout layout() override
    {
        return arrange({column("$_term.weegnr", "ov_weegnr"), column("$_term.badge", "ov_badge"),
                        column("$_term.datum", "ov_datum"), column("$_term.uur", "ov_tijd"),
                        column("$_term.bruto", "ov_bruto"), column("$_term.netto", "ov_netto")});
    }

    MemoryTable select(const Condition& only) const override
    {
        return Query(Cursor(Overgw::datum).where(only && periodAndBadge(&Overgw::ov_datum, &Overgw::ov_badge)))
            .run("sqlBadgeRegistratiesOvergewicht");
    }
};

} // namespace

void registerBadgeLogs()
{
    registerForm<AccessLog>(forms::weeg_badge_log_consultatie);
    registerForm<AccessLogList>(forms::weeg_badge_log_consultatie_print);
    registerForm<OverweightLog>(forms::weeg_badge_overgewicht_consultatie);
}

} // namespace quendral
