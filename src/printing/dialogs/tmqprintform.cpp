/*
 * Lays out the dialog for documents and settles, for each one, its recipient, letterhead and pages
 * before the shared `print` sends it.
 */
#include "printing/dialogs/tmqprintform.h"

#include "platform/report/definition/report_files.h"

namespace quendral {

tmqprintform::tmqprintform(const QString& caption) : PrintDialog(caption)
{
    windowing.modal = true;
    windowing.preferredSize = {560, 0};
}

Layout tmqprintform::layout()
{
    return Column{Group{"Selecties", selectie()}, outputControls(), buttons()};
}

PrintResult tmqprintform::print(const ReportData& data, const MailRecipient& recipient)
{
    // Set for each call, because the base's `print` clears it again.
    oEmail = recipient;
    return PrintDialog::print(data);
}

Letterhead tmqprintform::letterhead() const
{
    bool first = printHeader;
    bool second = printHeader2;
    if (output_type == Output::Mail && Email_printheader)
        first = *Email_printheader;
    else if (const std::optional<bool> byCode = emailHeader())
        (printHeader2 ? second : first) = *byCode;
    return first ? Letterhead::Header : second ? Letterhead::Header2 : Letterhead::None;
}

bool tmqprintform::prepare(ReportRun& run)
{
    // Label sheets on a printer drop the page range.
    if (output_type == Output::Printer && run.fileName().endsWith(labelExtension, Qt::CaseInsensitive))
        run.van = run.tot = 0;
    // Mail and files keep their letterhead even with `nodriver`.
    if (nodriver && (output_type == Output::Printer || output_type == Output::Screen))
        run.letterhead = Letterhead::None;
    return true;
}

} // namespace quendral
