/*
 * Builds the inputs and the refusal that the forms of vehicles, trailers and drivers share. It
 * reaches the fields by name or through an index, so one function serves records of different
 * tables. tagField() attaches settleTag() to its input, which checks a typed tag and writes the
 * padded code back into the record.
 */
#include "masterdata/vehicles/vehicle_controls.h"

#include "ui/data_forms.h"

namespace quendral {
namespace {

// The code is padded before the search, so 42 is looked for and stored as 000042 and meets a row
// that already holds it in that form. The record's own row is left out by its primary key;
// otherwise an unchanged tag would clash with itself. An empty tag is accepted without a search,
// so several rows can go without one.
bool settleTag(Record& record, KeyIndex tags)
{
    const QString typed = tags.codeOf(record).trimmed();
    if (typed.isEmpty())
        return true;
    const QString tag = typed.rightJustified(tagWidth, u'0');
    const KeyIndex plates = *tags.table().primaryIndex();
    auto others = Cursor<Row>(*tags).range(tag).where(col(plates.codeField()) != plates.codeOf(record));
    if (others.first()) {
        Dsp_Message("Tag existe déjà : " + plates.codeOf(*others), MessageKind::Error);
        return false;
    }
    record.set(tags.codeField(), tag);
    return true;
}

} // namespace

Layout tagField(ControlFactory& form, Record& record, KeyIndex tags)
{
    return form.field("Tag code", {record, tags.codeField().name})
        .named("txtTar_tag")
        .mask(QString(tagWidth, u'9'))
        .changed([&record, tags] { return settleTag(record, tags); });
}

Layout expiryDates(ControlFactory& form, const QString& caption, Record& record, const QString& prefix)
{
    Columns dates;
    // Gives two columns, with the dates 1 to 5 and 6 to 10. The field names are put together at
    // run time, so the compiler does not notice when a record lacks one of the ten.
    for (const int first : {1, 6}) {
        Column five;
        for (int n = first; n < first + 5; ++n)
            five.add(form.field(QString::number(n), {record, prefix + "controle_datum" + QString::number(n)}));
        dates.add(five);
    }
    return Group{caption, dates};
}

QString adrRefusal(bool hasCertificate, const QString& faultCode)
{
    return hasCertificate && !faultCode.isEmpty() ? KiesTaal(faultCode) : QString();
}

} // namespace quendral
