// "Document kopieren": a Word document of a soil project or a lot, copied into another one's folder and listed there.

#include "editions/soil/form_names.h"
#include "editions/soil/rules/archive.h"
#include "editions/soil/soil_forms.h"
#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "masterdata/form_names.h"
#include "platform/base/clock.h"
#include "platform/base/text.h"
#include "platform/db/data.h"
#include "schema/grond.h"
#include "schema/grond_lot.h"
#include "schema/grond_lot_office_log.h"
#include "schema/grond_office_log.h"
#include "ui/forms.h"

namespace quendral {
namespace {

/// Where the two dialogs differ: the log of the Word documents, and the owners that it names.
template <class T>
struct CopiedLog {
    QString T::*owner;
    QString T::*document;
    QString T::*remark;
    DateTime T::*created;
    QString T::*user;
    const DeclaredLookupOf* owners;
    QString ownerCaption;
    QString keyName;
    /// The translation code of the text that refuses the document's own owner.
    QString refusal;
    QString (*folder)(const QString& root, const QString& code);
};

const CopiedLog<Grond_office_log> soilProjectWords{&Grond_office_log::gol_grond,
                                                   &Grond_office_log::gol_document,
                                                   &Grond_office_log::gol_opmerking,
                                                   &Grond_office_log::gol_aanmaak,
                                                   &Grond_office_log::gol_user,
                                                   &Grond::lookup,
                                                   "$_term.grond",
                                                   "sel_grond",
                                                   "_error.grondcode is zelfde",
                                                   soilProjectFolder};
const CopiedLog<Grond_lot_office_log> lotWords{&Grond_lot_office_log::gll_code,
                                               &Grond_lot_office_log::gll_document,
                                               &Grond_lot_office_log::gll_opmerking,
                                               &Grond_lot_office_log::gll_aanmaak,
                                               &Grond_lot_office_log::gll_user,
                                               &Grond_lot::lookup,
                                               "$_term.lot",
                                               "sel_lot",
                                               "_error.lotcode is zelfde",
                                               lotFolder};

QString withoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace())
        --end;
    return text.left(end);
}

/// Opened with the row id of the document's log row and the archive root; it does not block its caller.
template <class T>
class DocumentCopyDialog final : public tmqform {
public:
    explicit DocumentCopyDialog(const CopiedLog<T>& log) : tmqform("Document kopieren"), m_log(log) {}

private:
    const CopiedLog<T>& m_log;
    T record_office_log;
    QString document_archief_path;
    QString m_target;
    QString m_remark;

    Layout layout() override
    {
        return Column{key(m_log.ownerCaption, m_target, *m_log.owners).named(m_log.keyName),
                      memo("$_term.opmerking", m_remark).named("edtOpmerking").lines(3),
                      okCancel([this] { return copy(); })};
    }

    bool initvar() override
    {
        if (auto row = findById<T>(parameter(1).number().toInt64()))
            record_office_log = *row;
        document_archief_path = isBlank(parameter(2).text()) ? archiveRoot() : parameter(2).text();
        m_remark = withoutTrailingBlanks(record_office_log.*m_log.remark);
        return true;
    }

    /// False keeps the dialog open: there is nothing to copy to.
    bool copy()
    {
        if (isBlank(m_target) || m_target.trimmed() == (record_office_log.*m_log.owner).trimmed()) {
            Dsp_Message(KiesTaal(m_log.refusal), MessageKind::Information);
            return false;
        }
        // A failure is shown; a file that was copied stays copied. Either way the dialog closes.
        attempt([this] {
            const QString stored = copyDocument(m_log.folder(document_archief_path, record_office_log.*m_log.owner),
                                                (record_office_log.*m_log.document).trimmed(),
                                                m_log.folder(document_archief_path, m_target));
            T copy;
            copy.copyFrom(record_office_log);
            copy.*m_log.owner = m_target;
            copy.*m_log.document = stored;
            copy.*m_log.remark = m_remark;
            copy.*m_log.created = now();
            copy.*m_log.user = appl.user;
            transaction([&] { insert(copy); });
        });
        return true;
    }
};

} // namespace

void registerDocumentCopies()
{
    registerForm(forms::grondrecyclage_weeg_grond_document_kopieren,
                 [] { return std::make_unique<DocumentCopyDialog<Grond_office_log>>(soilProjectWords); });
    registerForm(forms::grondrecyclage_weeg_grond_lot_document_kopieren,
                 [] { return std::make_unique<DocumentCopyDialog<Grond_lot_office_log>>(lotWords); });
}

} // namespace quendral
