#pragma once

#include "lib/appl/appl.h"
#include "office/documents/office_automation.h"
#include "platform/base/clock.h"
#include "platform/base/decimal.h"
#include "platform/db/data.h"

#include <QFileInfo>

#include <vector>

namespace quendral {

struct Weeg;

/// One record of merge data, built field by field; a text is cut at its width.
class MergeRecord {
public:
    void text(const QString& name, int width, const QString& value);
    void number(const QString& name, int width, int decimals, Decimal value);
    void date(const QString& name, Date value);
    MergeRecords done();

private:
    MergeRecords m_records;
    std::vector<Value> m_values;
};

/// Post code and town, each trimmed, with one blank between.
QString joinedTown(const QString& postcode, const QString& town);
/// "1.234.567 kg"
QString weightText(Decimal kg);

/// What the weighings of one kind among the selected ones bring: the first and last second weighing, and their net.
struct KindTotals {
    Date first, last;
    Decimal kg;
};
KindTotals totalsOf(const std::vector<Weeg>& weighings, int soort);

/// A new merged document's path without extension: the template's name, the date and the time to the minute, in the
/// folder; a second one of the same minute gets a number after it.
QString mergedDocumentPath(const QString& folder, const OfficeDocument& document);

/// What a log of the documents merged for an owner (a soil project, a lot, ...) calls the fields that every such log
/// has beside its owner's.
template <typename Log>
struct MergedDocumentLog {
    int Log::*type; ///< 1 printed, 0 made and opened
    QString Log::*datasource;
    QString Log::*document; ///< the file's name in the owner's folder
    QString Log::*remark;
    DateTime Log::*made;
    QString Log::*user;
};

/// Stores `row`, whose owner's fields the caller filled, as the log of a document just merged from `datasource`
/// into `file`, with the clerk's remark: at once, whatever becomes of the form.
template <typename Log>
void logMergedDocument(Log row, const MergedDocumentLog<Log>& log, const QString& datasource, const QString& file,
                       DocumentMode mode, const QString& remark)
{
    row.*log.type = mode == DocumentMode::Print ? 1 : 0;
    row.*log.datasource = datasource;
    row.*log.document = QFileInfo(file).fileName();
    row.*log.remark = remark;
    row.*log.made = now();
    row.*log.user = appl.user;
    transaction([&] { insert(row); });
}

} // namespace quendral
