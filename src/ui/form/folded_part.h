#pragma once

#include "ui/layout/form_window.h"
#include "ui/layout/layout.h"

#include <memory>
#include <vector>

namespace quendral {

class Panel;
class StoredRows;
class tmqform;

/// A part of a form that is folded away (`Layout::builtWhenShown`): its panel is built with the form, what it holds
/// only once the panel's conditions first show it, or once anything asks for one of its controls. Until then its
/// controls' names are taken, so that those placed after it are named as they were, and it keeps its place in the
/// order of the form's controls, which is their tab order.
class FoldedPart {
public:
    /// Lets what the panel holds wait, where it can be named before it is built, and enters the part in its form; else
    /// builds it at once. True when it takes the room that is left, as it will once built.
    static bool foldAway(tmqform& form, Panel& panel, const Layout& item, FormWindow::LabelColumn& labels,
                         bool indents);

    /// For a control that fills the room that is left and asks to be built when shown: places it, hidden, and gives
    /// the widget that stands in its place until then. Null where it is built at once.
    static QWidget* foldAway(tmqform& form, Control& control, Control* container);

    FoldedPart(tmqform& form, Panel& panel, const Layout& item, FormWindow::LabelColumn& labels, bool indents);
    FoldedPart(tmqform& form, Control& control, QWidget* standIn);

    bool isBuilt() const { return m_built; }
    /// Its panel's conditions show it now.
    bool isDue() const;
    /// Whether one of the controls that it will hold takes that name, in lower case.
    bool holds(const QString& name) const;
    /// Gives the captions that keep room for its labels the texts of the form's language, after a change of language.
    void retranslate();
    /// Gives the controls that it will hold their stored properties, so that the room kept for their labels is that
    /// of a caption that a site stored.
    void loadprop(const StoredRows& rows);
    /// Builds what it holds, once, and gives it its stored properties.
    void build();
    /// The name that the control now placed in it takes.
    QString nextName();
    /// Where in the form's order of controls the next one placed in it goes.
    std::size_t nextPlace() { return m_placeAt++; }

private:
    /// Takes the names of what an arrangement holds, in the order in which it will be placed. False where that
    /// cannot be known before it is built.
    bool reserveArrangement(const Layout& item);
    bool reserve(const Layout& item);
    void reserveName(const QString& name, Control* control);
    /// Until it is built, the caption of each label that its controls will put in the label column that they share
    /// with what lies around the part keeps its room there, so that those line up as wide as they did.
    void standInLabels(const Layout& item, bool indents);
    void standInLabelsOfColumn(const std::vector<const Layout*>& items);
    void standInLabel(const std::vector<const Layout*>& line, bool indents);
    static QString labelText(const Control& control);
    /// Shows what the controls that it made hold, where the form's refresh does not run.
    void refresh(const std::vector<Control*>& made);
    /// Whether what an arrangement holds takes the room that is left, as the layout builder will find.
    bool fills(const Layout& item) const;

    void buildControl();

    tmqform& m_form;
    /// What shows it: its panel, or the control that is the part.
    Control& m_shownBy;
    Panel* m_panel = nullptr;
    QWidget* m_standIn = nullptr;
    Layout m_content;
    FormWindow::LabelColumn* m_labels = nullptr;
    bool m_indents = false;
    bool m_reservable = true;
    bool m_built = false;
    std::vector<QString> m_names;
    /// The controls whose captions keep their room in the label column until it is built.
    std::vector<const Control*> m_standIns;
    std::size_t m_nextName = 0;
    std::size_t m_placeAt = 0;
};

} // namespace quendral
