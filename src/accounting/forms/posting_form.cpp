// "Overdracht naar boekhouding": posts a range of invoices and credit notes.

#include "accounting/form_names.h"
#include "accounting/forms/accounting_forms.h"
#include "accounting/rules/posting.h"
#include "invoicing/form_names.h"
#include "invoicing/rules/document_number.h"
#include "lib/interaction/messages.h"
#include "lib/text/text.h"
#include "lib/translation/translation.h"
#include "schema/f_hfpx.h"
#include "ui/forms.h"

namespace quendral {
namespace {

// Invoices and credit notes have separate ranges here. The four key fields write straight into
// `range`, which post() hands over whole to postDocuments.
class PostingForm final : public tmqform {
public:
    PostingForm() : tmqform("Overdracht naar boekhouding") { windowing.modal = true; }

private:
    PostingRange range;

    // Returning false after the message refuses the start while the invoice form is open.
    bool initvar() override
    {
        if (findOpenForm(forms::factuur)) {
            Dsp_Message(translated("sluit eerst het factuurscherm af"));
            return false;
        }
        return true;
    }

    // The kind is fixed for each field, so it selects the lookup once and is copied into the
    // filter, which can run after this call has ended.
    tmqkeyinput& number(const QString& caption, QString& value, const QString& kind)
    {
        return key(caption, value, kind == "K" ? F_hfpx::creditnote_lookup : F_hfpx::invoice_lookup)
            .mask(QString(documentNumberDigits, u'9'))
            .filter([kind] { return col(&F_hfpx::hf_doc) == kind; });
    }

    Layout layout() override
    {
        return Column{
            number("Van factuur", range.fromInvoice, "F").named("keyVanFactuur"),
            number("Tot factuur", range.toInvoice, "F").named("keyTotFactuur"),
            number("Van creditnota", range.fromCreditNote, "K").named("keyVanKredietnota"),
            number("Tot creditnota", range.toCreditNote, "K").named("keyTotKredietnota"),
            okCancel([this] { return post(); }),
        };
    }

    // A non-empty refusal text counts as failure: it is shown and false goes back to the OK
    // handler. The summary appears only when nothing was refused.
    bool post()
    {
        const PostingReport report = postDocuments(range);
        if (!report.refused.isEmpty()) {
            Dsp_Message(report.refused);
            return false;
        }
        Dsp_Message(postingSummary(report));
        return true;
    }
};

} // namespace

void registerPostingForm()
{
    registerForm<PostingForm>(forms::updboek);
}

} // namespace quendral
