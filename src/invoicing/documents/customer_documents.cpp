#include "invoicing/documents/customer_documents.h"

#include "invoicing/form_names.h"
#include "invoicing/rules/document_search.h"
#include "lib/interaction/forms.h"
#include "masterdata/form_names.h"
#include "schema/f_hfpx.h"
#include "schema/f_hlpx.h"
#include "schema/f_hopx.h"
#include "ui/form/form_registry.h"
#include "ui/search/column_search.h"

namespace quendral {
namespace {

/// What sets one kind of document apart in the list of a customer's documents.
struct DocumentList {
    ColumnSearch search;
    /// The customer's field and the number's, by which the newest comes first.
    Operand customer;
    Operand number;
    /// The form that opens a document: an invoice's form, opened as a plain data form, takes an invoice's number.
    FormRef form;
    Condition only = {};
};

/// The documents of the customer whose code the form is opened with, newest first; Enter opens the chosen one in its
/// own form and the list stays, for the next.
class CustomerDocuments final : public tmqbrowsesearch {
public:
    explicit CustomerDocuments(DocumentList list) : tmqbrowsesearch(list.search), m_list(std::move(list)) {}

private:
    bool initvar() override
    {
        // The argument is the customer, not a text to search for.
        m_customer = request.text;
        request.text.clear();
        return tmqbrowsesearch::initvar();
    }

    void restrict(Cursor<Row>& rows) override
    {
        rows.where((m_list.customer == m_customer) && m_list.only);
        rows.orderBy({descending(m_list.number)});
    }

    void confirm() override
    {
        if (const auto row = browse().current<Row>())
            DoForm(m_list.form, {.code = keyText(*row), .modal = true});
    }

    /// The document's whole key in one text, each segment padded to its width: the form finds an invoice by its kind
    /// and number together.
    QString keyText(const Row& row) const
    {
        QString text;
        for (const Segment& segment : m_index->segments) {
            const QString value = segment.of(row).toString();
            text += &segment == &m_index->segments.back() ? value : value.leftJustified(segment.field->width);
        }
        return text;
    }

    DocumentList m_list;
    QString m_customer;
};

/// Opens on the date, which no search claims, so that the rows keep the newest-first order.
constexpr int dateColumn = 3;

/// The list is declared when it is first opened, as its columns read the declaration of their table.
void registerList(const FormRef& name, DocumentList (*list)())
{
    registerForm(name, [list] { return std::make_unique<CustomerDocuments>(list()); });
}

} // namespace

void registerCustomerDocuments()
{
    registerList(forms::DocOrd, [] {
        return DocumentList{
            .search = {.caption = "Orders van de klant",
                       .index = F_hopx::code,
                       .firstColumn = dateColumn,
                       .columns = documentSearchColumns(&F_hopx::ho_nr, &F_hopx::ho_naam, &F_hopx::ho_klt,
                                                        &F_hopx::ho_dat, &F_hopx::ho_ref, F_hopx::code, F_hopx::naam)},
            .customer = &F_hopx::ho_klt,
            .number = &F_hopx::ho_nr,
            .form = forms::order};
    });
    registerList(forms::DocLvb, [] {
        return DocumentList{
            .search = {.caption = "Leveringsbons van de klant",
                       .index = F_hlpx::code,
                       .firstColumn = dateColumn,
                       .columns = documentSearchColumns(&F_hlpx::hl_nrl, &F_hlpx::hl_naam, &F_hlpx::hl_klt,
                                                        &F_hlpx::hl_dat, &F_hlpx::hl_ref, F_hlpx::code, F_hlpx::naam)},
            .customer = &F_hlpx::hl_klt,
            .number = &F_hlpx::hl_nrl,
            .form = forms::levbon};
    });
    registerList(forms::DocFact, [] {
        return DocumentList{.search = {.caption = "Facturen van de klant",
                                       .index = F_hfpx::code,
                                       .firstColumn = dateColumn,
                                       .columns = documentSearchColumns(&F_hfpx::hf_nr, &F_hfpx::hf_naam,
                                                                        &F_hfpx::hf_klt, &F_hfpx::hf_dat,
                                                                        &F_hfpx::hf_ref, F_hfpx::factnr, F_hfpx::naam)},
                            .customer = &F_hfpx::hf_klt,
                            .number = &F_hfpx::hf_nr,
                            .form = forms::factuur,
                            .only = col(&F_hfpx::hf_doc) == "F"};
    });
}

} // namespace quendral
