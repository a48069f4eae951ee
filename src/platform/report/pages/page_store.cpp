/*
 * Stores the pages of a run as packed bytes, the first twenty in memory and the others one after
 * another in a temporary file. Reading a page fetches its bytes, unpacks the marks and fills in
 * the number of pages, which is not known until the run is complete. The marks point to styles and
 * pictures that are kept here, so the store must outlive them.
 */
#include "platform/report/pages/page_store.h"

#include "platform/base/error.h"
#include "platform/report/pages/text_metrics.h"

#include <cstring>

namespace quendral {
namespace {

constexpr int pagesInMemory = 20;

/// A mark is packed as this and then its characters. It never leaves the process, so its pointers stay good.
struct PackedMark {
    MarkShape shape;
    qsizetype length;
};
// Marks are copied as raw bytes, which a member with a constructor or memory of its own would not
// survive.
static_assert(std::is_trivially_copyable_v<PackedMark>);

QByteArray pack(const std::vector<PageMark>& marks)
{
    QByteArray bytes;
    for (const PageMark& mark : marks) {
        const PackedMark packed{mark, mark.text.size()};
        bytes.append(reinterpret_cast<const char*>(&packed), sizeof packed);
        bytes.append(reinterpret_cast<const char*>(mark.text.constData()), packed.length * qsizetype(sizeof(QChar)));
    }
    return bytes;
}

std::vector<PageMark> unpack(const QByteArray& bytes)
{
    std::vector<PageMark> marks;
    for (const char* at = bytes.begin(); at < bytes.end();) {
        PackedMark packed;
        // Copied out because a record may start at any even address: a text of three characters
        // takes six bytes, which puts the next one out of step.
        std::memcpy(&packed, at, sizeof packed);
        marks.push_back({packed.shape, QString(reinterpret_cast<const QChar*>(at + sizeof packed), packed.length)});
        at += sizeof packed + packed.length * sizeof(QChar);
    }
    return marks;
}

} // namespace

const ReportStyle* PageStore::keep(const ReportStyle& style)
{
    const auto known = std::ranges::find(m_styles, style);
    // Equal styles share one address, by which the painter finds its tools. A deque does not move
    // its elements when it grows at the end, so addresses given out earlier stay good.
    return known != m_styles.end() ? &*known : &m_styles.emplace_back(style);
}

const QImage* PageStore::keep(const QImage& picture)
{
    return &m_pictures.emplace_back(picture);
}

void PageStore::add(const ReportPage& page)
{
    const QByteArray marks = pack(page.marks);
    if (pageCount() < pagesInMemory) {
        m_pages.push_back({page.paper, page.isOverflow, marks});
        return;
    }
    const bool isOpen = m_file.isOpen() || m_file.open();
    // Each page goes where the last one ended. Reading moves this position, so no page may be read
    // back from the file before all are added.
    const qint64 offset = m_file.pos();
    // Flushed at once, so that a full disk is reported here and not when the page is read.
    if (!isOpen || m_file.write(marks) != marks.size() || !m_file.flush())
        throw FileError(QDir::tempPath(), m_file.errorString());
    m_pages.push_back({page.paper, page.isOverflow, {}, offset, marks.size()});
}

QByteArray PageStore::marksOf(const Packed& page) const
{
    if (page.size == 0)
        return page.marks;
    // Seeking and reading share one file position, so two threads must not interleave them.
    const std::scoped_lock lock(m_fileInUse);
    const QByteArray marks = m_file.seek(page.offset) ? m_file.read(page.size) : QByteArray();
    if (marks.size() != page.size)
        throw FileError(m_file.fileName(), m_file.errorString());
    return marks;
}

ReportPage PageStore::page(int index) const
{
    const Packed& packed = m_pages[index];
    ReportPage page{packed.paper, packed.isOverflow, unpack(marksOf(packed))};
    for (PageMark& mark : page.marks) {
        if (mark.isPageNumber)
            mark.text.replace(pageCountMark, QString::number(pageCount()));
    }
    return page;
}

} // namespace quendral
