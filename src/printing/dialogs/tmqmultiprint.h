#pragma once

#include "platform/db/query.h"
#include "printing/dialogs/print_dialog.h"

namespace quendral {

/// One of the lists that a dialog offers.
struct ListKind {
    QString caption;
    /// Its report; `rows()` may still choose another. A label sheet is named with its extension.
    QString rapport = {};
    /// The value of `lijst`; by default its position, from 1.
    int number = 0;
    /// It is left out unless this holds.
    bool offered = true;
    /// It prints nothing, so there is no output to choose.
    bool no_output = false;
};

/// One of the orders that a dialog offers.
struct ListOrder {
    QString caption;
    Query::Names fields = {};
};

/// The dialog from which lists are printed. A subclass says its lists, its selection fields and its rows:
///
///     TarraList() : tmqmultiprint("Afdrukken tarra's")
///     {
///         lists = {{"lijst tarra's", "tarras"}};
///         orders = {{"nrplaat", {&Tarra::tar_nrplaat}}};
///     }
///     Layout selectie() override { return key("Klant", klant, Klpx::lookup); }
///     ReportData rows() override { return gather(query(Cursor(Tarra::code)).where(...)); }
class tmqmultiprint : public PrintDialog {
public:
    explicit tmqmultiprint(const QString& caption = "$tmqmultiprint.Caption");

    /// Set these in the constructor.
    std::vector<ListKind> lists;
    std::vector<ListOrder> orders;
    QString selectionCaption = "Selecties";
    /// The number of the chosen list, and the position from 1 of the chosen order (volgorde).
    int lijst = 0;
    int Volgorde = 1;
    /// The filter that a data form handed over in `appl.printfilter`.
    QString printfilter;

    /// The letterhead for lists.
    bool headerLijst = false;
    /// See ReportRun.
    bool summary = false;
    bool pagbereken = false;
    /// Only the row on which the cursor stands is printed, or with `gotop` its first.
    bool nodetail = false;
    bool gotop = false;
    /// For the report to read: without (geen) detail lines.
    bool sel_geendetail = false;

protected:
    /// The rows of the chosen list, sorted for its report. It may set `rapport`, the titles and `oEmail`.
    virtual ReportData rows() = 0;
    /// Runs after the list has been printed, or has not.
    virtual void afterPrint(const PrintResult&) {}
    /// Runs when the user has chosen another list, before its selection fields are shown.
    virtual void listChosen() {}

    /// For selection fields that belong to some of the lists: `.visibleWhen(onLists({1, 2}))`.
    Predicate onLists(QList<int> numbers) const;
    /// The fields of the chosen order.
    Query::Names orderFields() const;
    /// The rows of a cursor that pass `printfilter`, in the chosen order.
    Query query(const TableCursor& source) const;
    /// Runs a query with progress. When the user cancels, so does the print.
    static MemoryTable gather(const Query& query, const QString& alias = "sqlLijst");
    /// From `rows()`: prints nothing, and leaves the dialog open for another try.
    [[noreturn]] static void stopPrint();
    /// Goes through gathered rows in the same way, to make others of them.
    static void forEachRow(const MemoryTable& gathered, const std::function<void(const Row&)>& use);

    void Command1() override;
    Layout layout() final;
    bool Init() override;
    void unload() override;

private:
    bool isList() const final { return true; }
    Letterhead letterhead() const final;
    std::vector<StoredProperty> savedChoices() final;
    bool prepare(ReportRun& run) final;
    bool staysOpen() const final;

    Layout choicesWith(const Layout& selection);
    ListKind chosenList() const;
    void editReport(const ReportRun& run);

    bool m_modifyReport = false;
    bool m_stopped = false;
};

} // namespace quendral
