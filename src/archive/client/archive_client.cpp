/*
 * Searches and changes the digital archive's database over ODBC. Most calls build a statement with
 * bound values and hand it to run(), which waits for a background job and returns the rows or
 * raises. The searches wrap that in searching(), which turns an ODBC error into nullopt, so that a
 * failure stays distinct from an empty result; changeIndex() and removeFilesNamed() let errors
 * through to the caller. The connection string, which create() picks from the settings, is the
 * only state a client keeps.
 */
#include "archive/client/archive_client.h"

#include "lib/appl/appl.h"
#include "lib/interaction/messages.h"
#include "lib/translation/translation.h"
#include "platform/base/background.h"
#include "platform/base/files.h"
#include "printing/output/services.h"

#include <QFileInfo>

#include <algorithm>

namespace quendral {
namespace {

constexpr int nameWidth = 80;

/// A term for LIKE: trimmed and in capitals, its own "%" and "_" left as the wildcards they are.
QString containing(const QString& term)
{
    // For statements without an escape clause, compared with an upper-cased column. A blank term
    // becomes "%%", which matches any text that is not null.
    return "%" + term.trimmed().toUpper() + "%";
}

/// A LIKE pattern that matches the text as it stands, "!" being the escape.
QString beginningWith(const QString& text)
{
    // "A_1" becomes "A!_1%". The "!" is escaped too, or it would take the character after it as
    // escaped. The statement must say escape '!' for this to work.
    QString pattern;
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'!')
            pattern += u'!';
        pattern += c;
    }
    return pattern + "%";
}

// Rows from getfilenames() carry no utctimestamp or extension, and data only on request, so its
// callers cannot rely on those fields.
ArchivedFile fileOf(const OdbcValues& row)
{
    return {row.value("id").toString().trimmed(),
            row.value("name").toString().trimmed().left(nameWidth),
            row.value("utccreated").dateTime(),
            row.value("utctimestamp").dateTime(),
            row.value("data").bytes(),
            row.value("extension").toString().trimmed()};
}

/// The searches say only that they could not connect; their callers speak of the rest.
template <typename Work>
auto searching(Work&& work) -> std::optional<decltype(work())>
{
    // When the work itself returns an optional, the result is nested: the outer one is empty after
    // a failure, the inner one when nothing was found. Exceptions other than the ODBC ones pass
    // through.
    try {
        return work();
    } catch (const OdbcConnectionError&) {
        Dsp_Message(translated("Problemen met de SqlConnectie, bestaat de digitaal_archief odbc ?!"),
                    MessageKind::Error);
    } catch (const OdbcError&) {
    }
    return std::nullopt;
}

} // namespace

QString likePattern(const QString& text, Match match)
{
    // The final "%" of beginningWith() is taken off, and wildcards are then put where the match is
    // open. "A_1" gives "%A!_1%" for Contains, "A!_1%" for BeginsWith, "%A!_1" for EndsWith and
    // "A!_1" for Exact. Case is left alone, so a caller that compares with an upper-cased column
    // must pass capitals.
    QString pattern = beginningWith(text);
    pattern.chop(1);
    const bool open = match == Match::Contains || match == Match::EndsWith;
    const bool openEnd = match == Match::Contains || match == Match::BeginsWith;
    return (open ? "%" : "") + pattern + (openEnd ? "%" : "");
}

QString archiveIdOf(const QString& fileName)
{
    // "ab12.v2.pdf" gives "AB12"; a name without a "." is returned whole.
    return fileName.trimmed().section(u'.', 0, 0).toUpper();
}

std::optional<tmqdigitaal_archief> tmqdigitaal_archief::create()
{
    // A setting of nothing but blanks counts as empty and falls through to the general one.
    const QString chosen = !appl.sql_connectionstringpelidor.trimmed().isEmpty() ? appl.sql_connectionstringpelidor
                                                                                 : appl.sql_connectionstring;
    if (chosen.trimmed().isEmpty()) {
        Dsp_Message(translated("Geen digitaal archief connectiestring in de tmq.ini file"));
        return std::nullopt;
    }
    return tmqdigitaal_archief(chosen);
}

std::vector<OdbcValues> tmqdigitaal_archief::run(const QString& statement, const OdbcValues& parameters) const
{
    // The job fills this local by reference, which holds only because the wait below lasts until
    // the job is done. The connection string is copied, so the job does not reach into this
    // object.
    std::vector<OdbcValues> rows;
    const QString connection = m_connectionString;
    awaitInBackground(
        [&rows, connection, statement, parameters] { rows = runOdbc(connection, statement, parameters); });
    return rows;
}

std::optional<std::vector<OdbcValues>> tmqdigitaal_archief::sqlexec(const QString& statement,
                                                                    const OdbcValues& parameters) const
{
    // Unlike searching(), this also tells the user about a statement that failed, so callers need
    // no message of their own for it.
    try {
        return run(statement, parameters);
    } catch (const OdbcConnectionError&) {
        Dsp_Message(translated("Problemen met de SqlConnectie, bestaat de digitaal_archief odbc ?!"),
                    MessageKind::Error);
    } catch (const OdbcError&) {
        Dsp_Message(translated("Fout tijdens het verwerken van de gegevens !"), MessageKind::Error);
    }
    return std::nullopt;
}

std::optional<std::vector<ArchivedFile>> tmqdigitaal_archief::getfilenames(const QString& term, const QString& company,
                                                                           bool withContents) const
{
    return searching([&] {
        QString statement = QString(R"(select id, name, utccreated%1 from "file" where upper(text) like :term)")
                                .arg(withContents ? ", data" : "");
        OdbcValues parameters{{"term", containing(term)}};
        if (!company.trimmed().isEmpty()) {
            // The company is compared on its first seven characters, as the service stores it.
            statement += " and exists (select 1 from fileindex i where i.fileid = \"file\".id"
                         " and upper(i.name) = 'MAATSCHAPPIJ' and upper(i.data) like :company escape '!')";
            // "0012345678" is searched as "0012345%". A shorter entry works as a prefix: "AB" also
            // finds a company "ABC".
            parameters["company"] = beginningWith(company.trimmed().toUpper().left(7));
        }
        std::vector<ArchivedFile> files;
        for (const OdbcValues& row : run(statement, parameters))
            files.push_back(fileOf(row));
        return files;
    });
}

std::optional<std::vector<KeyFound>> tmqdigitaal_archief::keysearch(const std::vector<KeyCondition>& conditions,
                                                                    const QString& text) const
{
    return searching([&] {
        OdbcValues parameters;
        QStringList met;
        for (size_t i = 0; i < conditions.size(); ++i) {
            const KeyCondition& condition = conditions[i];
            // Numbers the parameters from 1, so that each condition binds its own name1, value1
            // and or1, then name2 and so on.
            const QString n = QString::number(i + 1);
            // The bracket after "and" stays open, so that the alternative pattern below falls
            // under the same name test; the "))" at the end closes both.
            QString test = QString("%1 = :name%2 and (upper(i.data) like :value%2 escape '!'")
                               .arg(condition.nameInLowerCase ? "lower(trim(i.name))" : "i.name", n);
            parameters["name" + n] = condition.nameInLowerCase ? condition.name.toLower() : condition.name;
            // Bound as it comes: the caller must have put it in capitals and escaped it, as
            // likePattern() does for the escaping.
            parameters["value" + n] = condition.pattern;
            if (!condition.orPattern.isEmpty()) {
                test += " or upper(i.data) like :or" + n + " escape '!'";
                parameters["or" + n] = condition.orPattern;
            }
            met << "(" + test + "))";
        }
        // The count must equal the number of conditions: with two, a file with one matching index
        // row or with three is left out. Without conditions "1 = 0" counts none, and 0 = 0 lets in
        // every file with a "Datum" row. A file with two such rows is found twice. The tests put
        // into %1 hold parameter names and no values, so no "%" from a user can disturb the second
        // arg().
        QString statement = QString(R"(select f.id, f.name, f.data, f.extension, f.utccreated, f.utctimestamp,
                                       d.data as datum, d.id as indexid, d.utctimestamp as indexchanged
                                       from "file" f join fileindex d on d.fileid = f.id and d.name = 'Datum'
                                       where (select count(*) from fileindex i where i.fileid = f.id and (%1)) = %2)")
                                .arg(met.isEmpty() ? "1 = 0" : met.join(" or "))
                                // A number of ours: as a bound value some drivers would compare it as text.
                                .arg(conditions.size());
        if (!text.trimmed().isEmpty()) {
            statement += " and upper(f.text) like :text escape '!'";
            parameters["text"] = likePattern(text.trimmed().toUpper(), Match::Contains);
        }
        std::vector<KeyFound> found;
        // The order is added last, because the text condition above still extends the where
        // clause.
        for (const OdbcValues& row : run(statement + " order by f.name desc", parameters))
            found.push_back({fileOf(row), row.value("datum").toString().trimmed(), row.value("indexid").toString(),
                             row.value("indexchanged").dateTime()});
        return found;
    });
}

void tmqdigitaal_archief::changeIndex(const QString& fileId, const QString& name, const QString& value) const
{
    // Called outside searching(), so that a failed change reaches the caller. All index rows of
    // the file with this name get the value.
    run("update fileindex set data = :value where fileid = :id and trim(name) = :name",
        {{"value", value.trimmed()}, {"id", fileId.trimmed()}, {"name", name.trimmed()}});
}

std::optional<std::vector<OdbcValues>> tmqdigitaal_archief::getfilenamesindexkeys(const QString& fileId) const
{
    return searching([&] {
        return run("select name, data, utctimestamp from fileindex where fileid = :id order by sequence",
                   {{"id", fileId.trimmed()}});
    });
}

std::optional<QStringList> tmqdigitaal_archief::archiveIdsByText(const QString& term) const
{
    return searching([&] {
        // An id can occur more than once, since two versions such as "ab12.pdf" and "AB12.v2.pdf"
        // both give "AB12".
        QStringList ids;
        for (const OdbcValues& row : run(R"(select i.data from fileindex i join "file" f on i.fileid = f.id
                                            where i.name = 'indexkey' and upper(f.text) like :term)",
                                         {{"term", containing(term)}}))
            ids << archiveIdOf(row.value("data").toString());
        return ids;
    });
}

std::optional<std::optional<ArchivedFile>> tmqdigitaal_archief::newestVersion(const QString& archiveId) const
{
    return searching([&] {
        // Must be a stem without ".": the comparison below is with the part before the first ".",
        // so an id that has one finds nothing.
        const QString id = archiveId.trimmed().toUpper();
        // The pattern narrows the search; whether the stem is the id itself is decided here.
        const auto versions = run(R"(select f.id, f.utctimestamp, i.data as indexkey from "file" f
                                 join fileindex i on i.fileid = f.id
                                 where i.name = 'indexkey' and upper(i.data) like :id escape '!')",
                                  {{"id", beginningWith(id)}});
        std::optional<OdbcValues> newest;
        for (const OdbcValues& row : versions) {
            if (archiveIdOf(row.value("indexkey").toString()) != id)
                continue;
            // Of versions with the same time, the first one read stays.
            if (!newest || row.value("utctimestamp").dateTime() > newest->value("utctimestamp").dateTime())
                newest = row;
        }
        // A second query reads the whole row. If it is gone by then, the answer is the same as for
        // no version.
        return newest ? file(newest->value("id").toString()) : std::nullopt;
    });
}

std::optional<std::optional<ArchivedFile>> tmqdigitaal_archief::fileById(const QString& id) const
{
    return searching([&] { return file(id); });
}

std::optional<ArchivedFile> tmqdigitaal_archief::file(const QString& id) const
{
    // Raises on failure, so it is called from within searching().
    const auto rows = run(R"(select id, name, utccreated, utctimestamp, data, extension from "file" where id = :id)",
                          {{"id", id.trimmed()}});
    return rows.empty() ? std::nullopt : std::optional(fileOf(rows.front()));
}

void tmqdigitaal_archief::removeFilesNamed(const QString& fileName) const
{
    const QString connection = m_connectionString;
    // In any case: the drop once wrote its names in lower case, and a reprint replaces the copy of such a name too.
    const QString name = fileName.trimmed().toUpper();
    // The search and the removal share one background job, which works on copies of the connection
    // string and the name.
    awaitInBackground([connection, name] {
        std::vector<OdbcStatement> statements;
        for (const OdbcValues& row :
             runOdbc(connection, R"(select id from "file" where upper(trim(name)) = :name)", {{"name", name}})) {
            // Kept exactly as read, without trimming, so that both deletes compare with the stored
            // id.
            const Value id = row.value("id");
            // Two statements for each file found, so three files of the same name give six, all
            // handed over in one call so that no file is left without its index rows or the
            // reverse.
            statements.push_back({R"(delete from "file" where id = :id)", {{"id", id}}});
            statements.push_back({"delete from fileindex where fileid = :id", {{"id", id}}});
        }
        if (!statements.empty())
            runOdbcTogether(connection, statements);
    });
}

bool tmqdigitaal_archief::opendoc(const QByteArray& contents, const QString& path)
{
    // Only a failure to write gives false. True means that the file was written, and does not tell
    // whether a program opened it.
    try {
        replaceFile(path, contents);
    } catch (const Error&) {
        Dsp_Message(translated("Problemen tijdens het terug zetten van het document !"), MessageKind::Error);
        return false;
    }
    // A type without a program for it opens nothing, and says nothing.
    printDesktop.openFile(path);
    return true;
}

} // namespace quendral
