/*
 * Holds a report definition under design, its selection and its history. The definition on display
 * may run ahead of the kept one while a change is tried out; keep() makes it the kept one and
 * files the previous state for undo. Methods that edit the displayed definition directly therefore
 * end in keep(). Selected places are plain indexes, so whatever moves or removes items or bands
 * also has to renew the selection.
 */
#include "platform/report/designer/design.h"

#include "platform/report/definition/text_template.h"

namespace quendral {
namespace {

constexpr double newBandHeight = 8;

void removeItems(ReportDefinition& definition, std::vector<ItemPlace> places)
{
    // From the last place to the first, so that an erasure does not shift places still to come: of
    // items 1 and 3, 3 goes first. The places must be distinct.
    std::ranges::sort(places, std::greater());
    for (const auto [band, item] : places)
        definition.bands[band].items.erase(definition.bands[band].items.begin() + item);
}

} // namespace

void ReportDesign::select(std::vector<ItemPlace> items, std::optional<int> band)
{
    m_items = std::move(items);
    m_band = band;
    changed();
}

void ReportDesign::tryOut(const Change& change)
{
    // Starts from the kept definition, so a new try replaces the previous one. The change works on
    // a copy; if it raises, the displayed definition is untouched.
    ReportDefinition tried = m_kept;
    change(tried);
    m_definition = std::move(tried);
    changed();
}

void ReportDesign::keep()
{
    // A gesture that ends where it began adds no step. A real change makes the undone steps
    // unreachable.
    if (m_definition != m_kept) {
        m_earlier.push_back(std::exchange(m_kept, m_definition));
        m_later.clear();
    }
    changed();
}

void ReportDesign::change(const Change& change)
{
    tryOut(change);
    keep();
}

void ReportDesign::changeSelected(const std::function<void(ReportItem&)>& changeItem)
{
    change([&](ReportDefinition& definition) {
        for (const auto [band, item] : m_items)
            changeItem(definition.bands[band].items[item]);
    });
}

// Edits the displayed definition without recording it, so callers must follow with keep(). An item
// at height 6 that is 5 high makes a band of 8 grow to 11.
ItemPlace ReportDesign::place(int band, ReportItem item)
{
    ReportBand& target = m_definition.bands[band];
    item.rect.moveTo(std::max(0.0, item.rect.x()), std::max(0.0, item.rect.y()));
    target.height = std::max(target.height, item.rect.bottom());
    target.items.push_back(std::move(item));
    return {band, int(target.items.size()) - 1};
}

void ReportDesign::addItem(int band, const ReportItem& item)
{
    m_items = {place(band, item)};
    keep();
}

void ReportDesign::duplicateSelected()
{
    for (ItemPlace& selected : m_items) {
        // Has to be a copy, as place() may reallocate the list that the original is in.
        ReportItem copy = item(selected);
        copy.rect.translate(5, 0);
        selected = place(selected.band, copy);
    }
    keep();
}

void ReportDesign::dropSelected(const std::function<std::pair<int, double>(ItemPlace)>& landing)
{
    // All landings are worked out before anything is removed, while the selected places still
    // point to the right items.
    std::vector<std::pair<int, ReportItem>> landed;
    for (const ItemPlace selected : m_items) {
        const auto [band, top] = landing(selected);
        landed.emplace_back(band, item(selected)).second.rect.moveTop(top);
    }
    removeItems(m_definition, std::exchange(m_items, {}));
    for (const auto& [band, moved] : landed)
        m_items.push_back(place(band, moved));
    keep();
}

void ReportDesign::selectLastBand(BandKind kind, int group)
{
    // Sorting can move the new band, so it is found again by kind and group.
    m_definition.sortBands();
    m_items.clear();
    for (int band = 0; band < std::ssize(m_definition.bands); ++band) {
        if (m_definition.bands[band].kind == kind && m_definition.bands[band].group == group)
            m_band = band;
    }
    keep();
}

void ReportDesign::addBand(BandKind kind)
{
    ReportBand band{kind, newBandHeight};
    if (band.isOfGroup()) {
        if (m_definition.groups.empty())
            return addGroup();
        const ReportBand* current = currentBand() ? &m_definition.bands[*currentBand()] : nullptr;
        // Joins the group of the current band, or else the last group.
        band.group = current && current->isOfGroup() ? current->group : int(m_definition.groups.size()) - 1;
    }
    m_definition.bands.push_back(band);
    selectLastBand(kind, band.group);
}

void ReportDesign::addGroup()
{
    const TextTemplate selected = TextTemplate::parse(m_items.empty() ? QString() : item(m_items.front()).content);
    const int group = int(m_definition.groups.size());
    m_definition.groups.push_back({selected.sole() ? selected.sole()->text() : "''"});
    m_definition.bands.push_back({BandKind::GroupHeader, newBandHeight, group});
    m_definition.bands.push_back({BandKind::GroupFooter, newBandHeight, group});
    selectLastBand(BandKind::GroupHeader, group);
}

void ReportDesign::removeSelected()
{
    auto& bands = m_definition.bands;
    if (!m_items.empty()) {
        removeItems(m_definition, std::exchange(m_items, {}));
        // Otherwise a band chosen earlier would turn up as selected once the items are gone.
        m_band.reset();
    } else if (const auto index = std::exchange(m_band, {})) {
        const ReportBand removed = bands[*index];
        bands.erase(bands.begin() + *index);
        const auto isOfSameGroup = [&](const ReportBand& band) {
            return band.isOfGroup() && band.group == removed.group;
        };
        if (removed.isOfGroup() && std::ranges::none_of(bands, isOfSameGroup))
            m_definition.removeGroup(removed.group);
    }
    keep();
}

void ReportDesign::step(std::vector<ReportDefinition>& from, std::vector<ReportDefinition>& to)
{
    if (from.empty())
        return;
    // Serves undo and redo alike, with the two lists swapped. The selection is cleared because its
    // indexes may not fit the other state.
    to.push_back(std::exchange(m_kept, from.back()));
    from.pop_back();
    m_definition = m_kept;
    select({});
}

void ReportDesign::markSaved()
{
    m_saved = m_kept;
    changed();
}

} // namespace quendral
