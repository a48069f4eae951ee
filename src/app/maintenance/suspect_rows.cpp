#include "app/maintenance/maintenance.h"
#include "ui/dialogs/small_dialogs.h"

namespace quendral {
namespace {

struct Suspect {
    Row row;
    bool marked = false;
};

/// Lets the user mark the rows to delete.
class tmqrepairdel final : public SmallDialog {
public:
    explicit tmqrepairdel(std::vector<Suspect>& suspects)
        : SmallDialog("tmqrepairdel", "Duid de te schrappen records aan ..",
                      {.modal = true, .closable = false, .LoadProperties = false, .preferredSize = {820, 420}}),
          curBst(suspects)
    {
    }

private:
    Layout layout() override
    {
        const Table& table = curBst.front().row.table();
        GridColumns columns =
            columnsOf(table, [this](const GridRow& shown) -> const Record& { return curBst[shown.index()].row; });
        columns.insert(columns.begin(), column("Schrap", &Suspect::marked));
        return Column{
            label("Deze lijst bevat dubbele lijnen of lijnen die mogelijks beschadigd of ongeldig zijn. Duid de "
                  "ongeldige rijen aan door het vakje voor de rij zwart te maken.")
                .wrap(),
            label([&table] { return table.name().toUpper(); }).bold(),
            grid(curBst, columns).selectfield().selectfield_column().named("data").as(m_data),
            Buttons{button("Alles", [this] { markAll(); }).tabStop(false), okButton(), cancelButton()}};
    }

    void markAll()
    {
        for (Suspect& suspect : curBst)
            suspect.marked = true;
        m_data->goFirst();
    }

    std::vector<Suspect>& curBst;
    tmqbrowse* m_data = nullptr;
};

} // namespace

GridColumns columnsOf(const Table& table, const std::function<const Record&(const GridRow&)>& rowOf)
{
    constexpr std::size_t mostColumns = 40;
    GridColumns columns{column("Record", [rowOf](const GridRow& shown) { return rowOf(shown).rowId(); })};
    for (const Field& field : table.fields()) {
        if (columns.size() == mostColumns || field.type == FieldType::Blob || field.caption.isEmpty())
            continue;
        columns.push_back(
            column(field.caption, [rowOf, &field](const GridRow& shown) { return rowOf(shown).get(field); }));
        columns.back().describe(field);
    }
    return columns;
}

std::vector<Row> askRowsToDelete(const std::vector<Row>& suspects)
{
    std::vector<Suspect> listed;
    for (const Row& row : suspects)
        listed.push_back({row});
    std::vector<Row> chosen;
    if (tmqrepairdel dialog(listed); !listed.empty() && runModal(dialog)) {
        for (const Suspect& suspect : listed) {
            if (suspect.marked)
                chosen.push_back(suspect.row);
        }
    }
    return chosen;
}

} // namespace quendral
