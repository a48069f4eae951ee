// The periods of the book years and the journals, which posting reads.

#include "accounting/form_names.h"
#include "accounting/forms/accounting_forms.h"
#include "lib/settings/ms_sys.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "schema/codes/accounting.h"
#include "schema/dbpx.h"
#include "schema/mntpx.h"
#include "schema/pepx.h"
#include "ui/data_forms.h"

namespace quendral {
namespace {

/// A period of a book year: its first and last day.
class PeriodForm final : public tmqdataform {
public:
    PeriodForm() : tmqdataform("Periodes", Pepx::lookup) {}

private:
    Pepx& r = bind<Pepx>();

    Layout layout() override
    {
        return Column{field(r.pe_jaar).named("txtJaar").editableIn(FormStatus::KeyEntry), masterKey(r.pe_periode),
                      field(r.pe_bda), field(r.pe_eda), check(r.pe_euro)};
    }

    /// The book year leads the key: a new period is asked with it, and the book year that posting takes is offered.
    void afternew() override
    {
        if (isBlank(r.pe_jaar))
            r.pe_jaar = !isBlank(ms_lbj) ? QString(ms_lbj).remove(' ') : QString::number(today().year());
        refreshform();
    }

    /// Periods are kept right-aligned, as they are counted in key order: "1" is " 1", before "10".
    void setkey() override { r.pe_periode = r.pe_periode.trimmed().rightJustified(2); }

    QString controledata() override
    {
        return r.pe_eda < r.pe_bda ? translated("De einddatum ligt voor de begindatum") : QString();
    }
};

/// A journal: its kind, account, last number and balance.
class JournalForm final : public tmqdataform {
public:
    JournalForm() : tmqdataform("Dagboeken", Dbpx::lookup) {}

private:
    Dbpx& r = bind<Dbpx>();

    Layout layout() override
    {
        return Column{
            choice(r.db_typ, {{JournalType::Sales, "Verkopen"}, {JournalType::Financial, "Financieel"}})
                .named("cbxType"),
            masterKey(r.db_afk),
            choice(r.db_mnt, rowsOf(&Mntpx::mt_cod, &Mntpx::mt_oms)).named("cbxMunt").allowEmpty(),
            field(r.db_ark),
            field(r.db_lnr),
            field(r.db_sal).readOnly(),
        };
    }
};

} // namespace

void registerBookForms()
{
    registerForm<PeriodForm>(forms::pepx);
    registerForm<JournalForm>(forms::dbpx);
}

} // namespace quendral
