#pragma once

#include "schema/weeg.h"
#include "ui/forms.h"
#include "weighing/consultation/consultations.h"

namespace quendral {

/// "Raadplegen wegingen": lists the weighings that a filter selects, newest number first, and acts on them. The list is
/// read a page at a time, and leaves out what was weighed after it was loaded. An edition can fill `Places::buttons`.
class tmqweeg_consultatie : public tmqform {
public:
    explicit tmqweeg_consultatie(Consultation kind);

    struct Places {
        /// Before the consultation's own buttons.
        static constexpr PlaceName buttons{"buttons"};
    };

    /// Lists the weighings of a filter; without one, those of today or all. A filter that fails is reported and
    /// selects nothing.
    void loaddata(QString filter = {});

    /// The filter that was loaded; empty when there is none.
    QString dataFilter;

protected:
    Layout layout() override;
    bool initvar() override;
    void refreshed() override;
    bool keyPressed(const QKeyEvent& key) override;

private:
    Layout weighings();
    Layout details();
    QString stateText() const;
    Layout legend();
    Layout filterButtons();
    Layout actionButtons();

    void showRows();
    void narrow();
    void storedFilters();
    void print();
    bool hasSelection() const;
    void deleteSelection();
    void changeSelection();
    void declareSelection();

    Consultation m_kind;
    tmqbrowse* browseWegingen = nullptr;
    QString m_listedFilter; ///< stays when `dataFilter` is dropped
    QString m_gridFilter;   ///< narrows the list, but not what is printed, mailed or deleted
    QString m_period;       ///< of `dataFilter`, as the lists print it
    RowId m_newestRow = 0;
    /// A badge weighing stays in the buffer until it is complete, and so out of this list.
    bool m_badgeWeighingsOpen = false;
};

} // namespace quendral
