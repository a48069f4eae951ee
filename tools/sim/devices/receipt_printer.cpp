/*
 * Collects the printed bytes as text and files a ticket at each cut, with the printer codes taken
 * out.
 */
#include "sim/devices/receipt_printer.h"

#include "platform/base/text.h"

namespace quendral::sim {

void ReceiptPrinter::receive(const QByteArray& bytes)
{
    static const QRegularExpression cut(R"(\x1DVB.)");
    // ESC @ comes first because it is two characters long, while the other codes take three.
    static const QRegularExpression codes(R"(\x1B@|[\x1B\x1D]..|\r)", QRegularExpression::DotMatchesEverythingOption);
    m_paper += fromWindows1252(bytes);
    for (auto found = cut.match(m_paper); found.hasMatch(); found = cut.match(m_paper)) {
        tickets << m_paper.left(found.capturedStart()).remove(codes).trimmed();
        m_paper = m_paper.mid(found.capturedEnd());
    }
}

} // namespace quendral::sim
