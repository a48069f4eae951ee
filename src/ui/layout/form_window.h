#pragma once

#include <QHash>
#include <QWidget>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLayout;

namespace quendral {

class Control;
class tmqform;

/// The widget of a form. It knows which control each of its widgets belongs to, and lines the labels up.
class FormWindow : public QWidget {
public:
    using LabelColumn = std::vector<QLabel*>;

    explicit FormWindow(tmqform& form);

    /// The window that holds a widget; null for a widget outside every form, or in a pop-up.
    static FormWindow* holding(QWidget* widget);

    tmqform& form() const { return m_form; }
    /// The widget that has the title bar: this one, or the one around it in the main window.
    QWidget* outerWindow();

    void setOwner(const QWidget* widget, Control& control) { m_owners.insert(widget, &control); }
    /// The innermost control that a widget is part of, or null.
    Control* ownerOf(const QWidget* widget) const;

    /// A new set of labels that are kept equally wide.
    LabelColumn& addLabelColumn() { return m_labelColumns.emplace_back(); }
    void labelsChanged() { m_labelsChanged = true; }
    /// Keeps room in a label column for the caption of a control whose label is not made yet, such as one in a part
    /// that is built when it first shows, so that the labels around it line up as wide as they will then. The same
    /// control's caption again takes the place of the one before. The caption is asked once, when the room is first
    /// measured: a column that holds no label yet has nothing to line up.
    void keepRoomFor(const LabelColumn& column, const Control& control, std::function<QString()> caption);
    /// Gives up that room, as the control's own label takes its place.
    void giveUpRoomOf(const Control& control);
    /// Makes the sets of labels that all lie within a layout one, such as those of columns put below each other.
    void joinLabelColumns(const QLayout& within);
    void alignLabels();
    /// Where the window is too narrow for its captions: those longer than so many characters wrap between their
    /// words from now on, as the form's `captionWidth` makes them do everywhere. True when one of them wraps now.
    bool wrapCaptionsAt(int characters);

    /// For a window that the window manager gives no frame: a title bar of its own, with the caption and no buttons.
    void addTitleBar(int height);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    tmqform& m_form;
    QHash<const QWidget*, Control*> m_owners;
    std::deque<LabelColumn> m_labelColumns;
    struct KeptRoom {
        const LabelColumn* column;
        const Control* control;
        std::function<QString()> captionOf;
        mutable std::optional<QString> caption;

        const QString& text() const { return caption ? *caption : caption.emplace(captionOf()); }
    };
    std::vector<KeptRoom> m_keptRoom;
    bool m_labelsChanged = false;
    int m_captionsWrapAt = 0; ///< characters, where the window is narrow
    QLabel* m_titleBar = nullptr;
};

} // namespace quendral
