#pragma once

#include "platform/report/definition/definition.h"

#include <functional>
#include <optional>

namespace quendral {

/// Which item of which band.
struct ItemPlace {
    int band;
    int item;

    auto operator<=>(const ItemPlace&) const = default;
};

/// A definition while it is being designed: what is selected in it, the changes that can be made, and undoing them.
class ReportDesign {
public:
    using Change = std::function<void(ReportDefinition&)>;

    explicit ReportDesign(const ReportDefinition& definition)
        : m_definition(definition), m_kept(definition), m_saved(definition)
    {
    }

    const ReportDefinition& definition() const { return m_definition; }
    const ReportItem& item(ItemPlace place) const { return m_definition.bands[place.band].items[place.item]; }
    /// Called after any change, also of the selection.
    std::function<void()> changed = [] {};

    /// Items, or else a band, or else neither: the page.
    const std::vector<ItemPlace>& selectedItems() const { return m_items; }
    /// With items selected, that of the first.
    std::optional<int> currentBand() const { return m_items.empty() ? m_band : m_items.front().band; }
    void select(std::vector<ItemPlace> items, std::optional<int> band = {});

    /// One step that can be undone. When it raises, nothing has changed.
    void change(const Change& change);
    void changeSelected(const std::function<void(ReportItem&)>& change);
    /// While dragging: shows a change in place of the one that was tried before it, until keep().
    void tryOut(const Change& change);
    void keep();

    /// Each selects what it adds. A band grows to hold a new item.
    void addItem(int band, const ReportItem& item);
    void addBand(BandKind kind);
    /// Inside the others, on the selected value, with a header and a footer.
    void addGroup();
    void duplicateSelected();
    /// A group goes with its last band.
    void removeSelected();
    /// Ends a drag: each selected item goes to the band and the height in it that `landing` gives.
    void dropSelected(const std::function<std::pair<int, double>(ItemPlace)>& landing);

    bool canUndo() const { return !m_earlier.empty(); }
    bool canRedo() const { return !m_later.empty(); }
    void undo() { step(m_earlier, m_later); }
    void redo() { step(m_later, m_earlier); }

    bool isModified() const { return m_kept != m_saved; }
    void markSaved();

private:
    ItemPlace place(int band, ReportItem item);
    void selectLastBand(BandKind kind, int group);
    void step(std::vector<ReportDefinition>& from, std::vector<ReportDefinition>& to);

    ReportDefinition m_definition, m_kept, m_saved;
    std::vector<ReportDefinition> m_earlier, m_later;
    std::vector<ItemPlace> m_items;
    std::optional<int> m_band;
};

} // namespace quendral
