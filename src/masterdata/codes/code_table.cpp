/*
 * Builds one data form for many small code tables from a CodeTable description. registerCodeTables
 * stores a factory for each, and the form reads the declared fields when its layout is made.
 */
#include "masterdata/codes/code_table.h"

#include "ui/data_forms.h"

namespace quendral {
namespace {

class CodeTableForm final : public tmqdataform {
public:
    explicit CodeTableForm(const CodeTable& codes)
        : tmqdataform(codes.caption, codes.lookup, {.numbering = {.allowkeyinput = false}}), m_codes(codes)
    {
    }

private:
    Layout layout() override
    {
        Column fields;
        // find() reads the table's declaration here, not at registration.
        for (const MemberField& plain : m_codes.fields)
            fields.add(input(*plain.find()));
        // The extra controls come after the plain fields and work on the same record.
        if (m_codes.more)
            fields.add(m_codes.more(*this, r));

        Column all{masterKey("Code", {r, m_codes.lookup->mainindex.codeField().name})};
        if (!m_codes.hasPages)
            return all.add(fields);
        return all.add(Pages{Page{"Algemeen", fields},
                             Page{"Dossier opties", label("Deze tabel heeft geen dossieropties.").tone(Tone::Muted)}});
    }

    Layout input(const Field& plain)
    {
        if (plain.type == FieldType::Memo)
            return memo({r, plain.name}).lines(8);
        return field({r, plain.name});
    }

    QString controledata() override { return m_codes.controledata ? m_codes.controledata(r) : QString(); }

    CodeTable m_codes;
    Row& r = bindRow();
};

} // namespace

void registerCodeTables(const std::vector<CodeTable>& tables)
{
    // Each factory holds its own copy of the description, since the caller's vector may be a
    // temporary that is gone when the form is opened.
    for (const CodeTable& codes : tables)
        registerForm(codes.lookup.dataform(), [codes] { return std::make_unique<CodeTableForm>(codes); });
}

} // namespace quendral
