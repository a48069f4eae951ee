#pragma once

#include "office/documents/office_automation.h"
#include "platform/base/decimal.h"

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

} // namespace quendral
