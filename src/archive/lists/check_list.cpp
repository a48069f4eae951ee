/*
 * Reports the log rows whose PDF has no value in the archive's index, and holds the query that
 * finds them. The form opens the archive in initvar(); rows() then asks missingFromArchive() for
 * the rows, lets the user decide whether to print, sorts them and copies them into a memory table
 * with two added columns. File names pass through comparedName() on the log's side and through the
 * same trimming and upper-casing in SQL on the archive's side, so the two must change together.
 */
#include "archive/client/archive_client.h"
#include "archive/form_names.h"
#include "archive/register_archive.h"
#include "archive/search/archive_search.h"
#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "platform/base/clock.h"
#include "platform/db/data.h"
#include "platform/db/memory_table.h"
#include "printing/print_forms.h"
#include "schema/archief_log.h"

#include <QSet>

#include <algorithm>

namespace quendral {
namespace {

/// How many ids one question to the archive asks about.
constexpr int idsPerQuestion = 200;

// The name under which a logged document is looked up: the id " A12 " gives "A12.pdf".
QString pdfOf(const Archief_log& row)
{
    return row.al_id.trimmed() + ".pdf";
}

/// A file name as the check compares it: in any case, since the drop once wrote the names in lower case.
QString comparedName(const QString& name)
{
    return name.trimmed().toUpper();
}

// A code outside the table reads "Ongekend". The padding to 17 matches the width of the
// al_document column, but does not cut a longer translation.
QString own_documentdescription(const QString& code)
{
    static const QMap<QString, QString> descriptions{
        {"AKF", "Aankoopfactuur"},    {"AKN", "Aankoopcreditnota"}, {"LVB", "Leveringsbon"}, {"VKF", "Verkoopfactuur"},
        {"VKN", "Verkoopcreditnota"}, {"IVF", "Interventiefiche"},  {"WKF", "Werkfiche"},
    };
    return translated(descriptions.value(code.trimmed(), "Ongekend")).leftJustified(17);
}

/// The logged documents that the archive does not hold (controle lijst digitaal archief).
class tmqdigitaal_archief_controlelijst final : public tmqmultiprint {
public:
    tmqdigitaal_archief_controlelijst()
    {
        lists = {{"Controle lijst digitaal archief", "digitaal_archief_ontbrekende_documenten"}};
        orders = {{"Document type"}, {"datum"}, {"Derde"}, {"Bedrag"}};
    }

private:
    Layout selectie() override
    {
        return Across{choice("Datum", m_operator, {"<=", "=", ">=", "tussen"}).named("sel_operator"),
                      dateField("", sel_datumvan).named("sel_datumvan"),
                      dateField("tot", sel_datumtot)
                          .visibleWhen([this] { return m_operator == "tussen"; })
                          .named("sel_datumtot")};
    }

    bool initvar() override
    {
        // With "<=" as the operator's start value, this selects the documents up to and including
        // today.
        sel_datumvan = sel_datumtot = today();
        m_archive = tmqdigitaal_archief::create();
        // rows() dereferences m_archive without a test, so a missing archive has to fail here.
        return m_archive.has_value();
    }

    ReportData rows() override
    {
        auto missing = missingFromArchive(*m_archive, m_operator, sel_datumvan, sel_datumtot);
        if (!missing) {
            Dsp_Message(translated("Fout tijdens het opzoeken van de gegevens ?"), MessageKind::Error, "TMQ");
            // The next step dereferences the result, so it counts on this call not returning.
            stopPrint();
        }
        std::vector<Archief_log>& logged = *missing;
        if (!logged.empty()) {
            QStringList ids;
            for (const Archief_log& row : logged)
                ids << "'" + row.al_id + "'";
            if (Dsp_Message(translated("Volgende docuemten werden niet terug gevonden : ") + ids.join(","),
                            MessageKind::QuestionYes, translated("Lijst afdrukken ?")) != Answer::Yes)
                stopPrint();
        }
        // The table is filled in the order of this vector, so the sort has to come first.
        sortByOrder(logged);
        std::vector<Field> fields = Archief_log::staticTable().fields();
        // fields is a copy, so neither this nor the two added columns touch the description of
        // Archief_log.
        for (Field& field : fields)
            field.offset = 0;
        fields.push_back({.name = "al_relatie_naam", .width = 50, .caption = "Relatie"});
        fields.push_back({.name = "al_document", .width = 17, .caption = "Document"});
        const MemoryTable found("sqlKeyFound", fields);
        for (const Archief_log& row : logged) {
            Row added = found.add(row);
            added.set("al_relatie_naam", relationName(row));
            added.set("al_document", own_documentdescription(row.al_document_type));
            save(added);
        }
        return found;
    }

    void sortByOrder(std::vector<Archief_log>& rows) const
    {
        // Volgorde counts from 1 in the order of `orders`, with 1 falling under the default. Rows
        // that tie on the chosen field go by document number, and rows that tie on that too stay
        // in the log's order.
        const auto before = [this](const Archief_log& a, const Archief_log& b) {
            const auto byNumber = [&](const auto& x, const auto& y) {
                return x < y || (x == y && a.al_document_nr < b.al_document_nr);
            };
            switch (Volgorde) {
            case 2: return byNumber(a.al_document_datum, b.al_document_datum);
            case 3: return byNumber(a.al_relatie_nr, b.al_relatie_nr);
            case 4: return byNumber(a.al_bedrag, b.al_bedrag);
            default: return byNumber(a.al_document_type, b.al_document_type);
            }
        };
        std::ranges::stable_sort(rows, before);
    }

    QString m_operator = "<=";
    Date sel_datumvan;
    Date sel_datumtot;
    std::optional<tmqdigitaal_archief> m_archive;
};

} // namespace

std::optional<std::vector<Archief_log>>
missingFromArchive(const tmqdigitaal_archief& archive, const QString& dateOperator, const Date& from, const Date& to)
{
    std::vector<Archief_log> logged;
    for (const Archief_log& row : Cursor<Archief_log>())
        if (onDate(row.al_document_datum, dateOperator, from, to))
            logged.push_back(row);
    // Of the PDFs of these rows, those that the archive has an index value for.
    QSet<QString> archived;
    // The names go in portions of idsPerQuestion: 450 rows make three questions of 200, 200 and 50
    // names. The parameters start again at n0 in each, as both containers are new each round.
    // Without logged rows nothing is asked, and the result is an empty list, not nullopt.
    for (std::size_t start = 0; start < logged.size(); start += idsPerQuestion) {
        OdbcValues names;
        QStringList parameters;
        for (std::size_t i = start; i < std::min(logged.size(), start + idsPerQuestion); ++i) {
            const QString name = QString("n%1").arg(i - start);
            names[name] = comparedName(pdfOf(logged[i]));
            parameters << ":" + name;
        }
        const auto found = archive.sqlexec("select distinct upper(trim(data)) as data from fileindex"
                                           " where upper(trim(data)) in (" +
                                               parameters.join(",") + ")",
                                           names);
        // One failed question ends the check, since its documents would otherwise be listed as
        // missing.
        if (!found)
            return std::nullopt;
        for (const OdbcValues& row : *found)
            archived.insert(comparedName(row.value("data").toString()));
    }
    // Rows that share an id stay or go together, and those that stay keep the log's order.
    std::erase_if(logged, [&](const Archief_log& row) { return archived.contains(comparedName(pdfOf(row))); });
    return logged;
}

void registerArchiveLists()
{
    registerForm<tmqdigitaal_archief_controlelijst>(forms::digitaal_archief_controlelijst);
}

} // namespace quendral
