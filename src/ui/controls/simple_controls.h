#pragma once

#include "ui/form/control.h"
#include "ui/style/tone.h"

class QCheckBox;
class QPlainTextEdit;

namespace quendral {

/// A text on the form.
class tmqlabel : public FluentControl<tmqlabel> {
public:
    explicit tmqlabel(QString text);
    explicit tmqlabel(std::function<QString()> text);

    tmqlabel& bold() { return set(m_bold, true); }
    /// Large and bold, to be read from a distance.
    tmqlabel& large(int pointSize = 18) { return set(m_pointSize, pointSize).bold(); }
    /// Broken into lines to fit the width.
    tmqlabel& wrap() { return set(m_wraps, true).stretch(); }
    tmqlabel& align(Qt::Alignment alignment) { return set(m_alignment, alignment).stretch(); }
    /// Keeps room for so many characters, for a text that comes and goes.
    tmqlabel& width(int characters) { return set(m_characters, characters); }
    tmqlabel& tone(Tone tone)
    {
        return toneFrom([tone] { return tone; });
    }
    tmqlabel& toneFrom(std::function<Tone()> get) { return set(m_tone, get); }
    /// Looks like a link, and runs the action when it is clicked.
    tmqlabel& hyperlink(Action action) { return set(m_onClick, action); }

    QWidget* focusWidget() const override { return nullptr; }
    Shape shape() const override { return Shape::Free; }

protected:
    QWidget* createWidget() override;
    void display() override;
    /// A fixed text is its caption, shown again only once that has changed, as in another language.
    bool showsOnlyItsValue() const override { return !m_textFrom && !m_tone; }
    ShowsLater showsLater() const override { return showsOnlyItsValue() ? ShowsLater::Always : ShowsLater::Never; }
    void showCaption() override;
    void showEditable(bool) override {}
    bool showsEditable() const override { return false; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_text = nullptr;
    std::function<QString()> m_textFrom;
    std::function<Tone()> m_tone;
    QColor m_shownColour; ///< of its tone, as last set
    Action m_onClick;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    int m_pointSize = 0;
    int m_characters = 0;
    bool m_bold = false;
    bool m_wraps = false;
};

class tmqcheckbox : public FluentControl<tmqcheckbox> {
public:
    tmqcheckbox(QString caption, Binding source) : FluentControl(std::move(caption), std::move(source)) {}

    Shape shape() const override { return Shape::Indented; }

protected:
    QWidget* createWidget() override;
    void display() override;
    bool showsOnlyItsValue() const override { return true; }
    ShowsLater showsLater() const override { return ShowsLater::Always; }
    void showCaption() override;
    void showEditable(bool editable) override;

private:
    QCheckBox* m_box = nullptr;
};

/// A signal lamp: a filled or open dot and a caption, in the colour of its state.
class tmqled : public FluentControl<tmqled> {
public:
    tmqled(QString caption, Predicate lit);

    /// Red when lit and green when not, in place of the reverse.
    tmqled& alarm() { return set(m_tones, std::pair{Tone::Bad, Tone::Good}); }
    /// Green when lit and plain when not, and not bold.
    tmqled& quiet() { return set(m_tones, std::pair{Tone::Good, Tone::Normal}); }

    QWidget* focusWidget() const override { return nullptr; }
    Shape shape() const override { return Shape::Free; }

protected:
    QWidget* createWidget() override;
    void display() override;
    void showEditable(bool) override {}
    bool showsEditable() const override { return false; }

private:
    std::pair<Tone, Tone> m_tones{Tone::Good, Tone::Bad};
};

/// A text of several lines. When it cannot be edited it can still be read and scrolled.
class tmqedit : public FluentControl<tmqedit> {
public:
    tmqedit(QString caption, Binding source) : FluentControl(std::move(caption), std::move(source)) {}

    /// So many lines high, beside its label; 0 to fill the room that is left. Three unless told.
    tmqedit& lines(int count) { return set(m_lines, count); }
    /// At least so many characters wide, for lines that should not wrap.
    tmqedit& width(int characters) { return set(m_characters, characters); }
    /// In a fixed-width font and without wrapping, for templates and logs.
    tmqedit& monospaced() { return set(m_monospaced, true); }
    /// The Tab key types a tab; Shift+Tab still leaves.
    tmqedit& allowTabs() { return set(m_allowTabs, true); }
    /// A right click offers the standard letters (brief: letter).
    tmqedit& brief() { return set(m_brief, true); }

    /// Puts a text where the caret stands and gives the box the focus, with the caret behind what was put.
    void insertAtCursor(const QString& text);

    Shape shape() const override { return m_lines > 0 ? Shape::Labelled : Shape::Filling; }

protected:
    QWidget* createWidget() override;
    void display() override;
    bool showsOnlyItsValue() const override { return true; }
    ShowsLater showsLater() const override { return ShowsLater::Always; }
    void showEditable(bool editable) override;
    bool storeInput() override;
    void entered() override;
    bool keepsKey(const QKeyEvent& key) const override;
    bool rightClicked() override;

private:
    void typed();

    QPlainTextEdit* m_edit = nullptr;
    int m_lines = 3;
    int m_characters = 0;
    bool m_keepCaret = false;
    bool m_monospaced = false;
    bool m_allowTabs = false;
    bool m_brief = false;
};

/// Any widget as a control. It takes the focus if the widget does.
class WidgetControl : public FluentControl<WidgetControl> {
public:
    WidgetControl(QWidget* widget, QString caption);
    ~WidgetControl() override;

    /// Runs at every refresh.
    WidgetControl& onRefresh(Action action) { return set(m_onRefresh, action); }
    /// Takes all the room that is left.
    WidgetControl& filling() { return set(m_shape, Shape::Filling); }
    /// Begins at the left margin, not after the labels.
    WidgetControl& unindented() { return set(m_shape, Shape::Free); }

    QWidget* focusWidget() const override;
    Shape shape() const override { return m_shape; }

protected:
    QWidget* createWidget() override;
    void display() override;
    bool keepsKey(const QKeyEvent& key) const override;

private:
    std::unique_ptr<QWidget> m_unplaced;
    Action m_onRefresh;
    Shape m_shape = Shape::Labelled;
};

} // namespace quendral
