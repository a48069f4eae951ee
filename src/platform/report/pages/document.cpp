/*
 * Keeps a list of entries, each a shared run and a page's index in it, and passes requests for
 * pages on to that run. Joining documents and cutting out a range therefore copy entries, not
 * marks.
 */
#include "platform/report/pages/document.h"

#include "platform/report/pages/page_store.h"

namespace quendral {

ReportDocument::ReportDocument(QString title, const std::shared_ptr<const PageStore>& run) : m_title(std::move(title))
{
    for (int index = 0; index < run->pageCount(); ++index)
        m_pages.push_back({run, index});
}

ReportPage ReportDocument::page(int index) const
{
    const Entry& entry = m_pages.at(index);
    return entry.run->page(entry.index);
}

QSizeF ReportDocument::paper(int index) const
{
    const Entry& entry = m_pages.at(index);
    return entry.run->paper(entry.index);
}

void ReportDocument::append(const ReportDocument& other)
{
    if (m_pages.empty())
        m_title = other.m_title;
    // Copied first, because a document appended to itself would otherwise grow while it is being
    // read.
    std::ranges::copy(std::vector(other.m_pages), std::back_inserter(m_pages));
}

ReportDocument ReportDocument::range(int first, int last) const
{
    const int end = last > 0 ? std::min(last, pageCount()) : pageCount();
    ReportDocument part;
    part.m_title = m_title;
    // Of ten pages, 3 to 5 takes indices 2 up to but not including 5. If `first` is beyond the
    // end, both ends meet and the part is empty.
    part.m_pages.assign(m_pages.begin() + std::clamp(first - 1, 0, end), m_pages.begin() + end);
    return part;
}

} // namespace quendral
