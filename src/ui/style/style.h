#pragma once

#include "ui/style/tone.h"

#include <QIcon>

class QAction;
class QAbstractButton;
class QLineEdit;
class QWidget;

namespace quendral {

/// Distances in pixels, the same on every form.
namespace spacing {
inline constexpr int margin = 12;
inline constexpr int betweenLines = 4;
inline constexpr int withinLine = 8;
inline constexpr int betweenColumns = 16;
} // namespace spacing

/// Gives the application its style, palette, font and icons.
void applyStyle();

/// An icon of the Breeze theme, by name.
QIcon themeIcon(const QString& name);

/// A colour as settings hold it: red + 256 * green + 65536 * blue.
QColor storedColour(int number);
int colourNumber(const QColor& colour);
/// The colour mixed with white, as a background to read on.
QColor pale(const QColor& colour);
/// The height of an input of one line.
int inputHeight();
/// Set this property on a widget of several lines to keep its label at the top.
inline constexpr auto tallProperty = "tall";
/// A thin line.
QWidget* horizontalRule();
/// A widget that holds others next to each other.
QWidget* sideBySide(std::initializer_list<QWidget*> parts, int distance);
/// A text for a widget that would take an "&" in it as the mark of an access key.
QString withoutAccessKey(QString text);

/// Colours the text of a label.
void setTextColour(QWidget* label, const QColor& colour);
/// Fills a widget with a colour, and gives it and what it holds a text colour that reads on that.
void fillWithColour(QWidget* widget, const QColor& colour);
/// Makes the text bold, and of that size unless it is 0.
void setBold(QWidget* widget, int pointSize = 0);
/// Colours an input: by its mark if it has one, else by whether it can be edited.
void paintInput(QWidget* input, bool editable, const QColor& mark = {});
/// Colours a line edit by its mark. Without one, the style shows it as the other inputs whether it is read-only or not,
/// so that a form that goes from editing to browsing has only to repaint it.
void markLineEdit(QLineEdit* input, const QColor& mark = {});
/// Gives a button the accent colour, or takes that away.
void paintAsPrimary(QWidget* button, bool primary = true);
/// A button that shows an action takes over its icon, texts and font again whenever the action changes, which costs
/// most of a switch between editing and browsing. Of an action that changes only in whether it is enabled, the button
/// follows just that, from the action itself: the widgets that hold the action (a toolbar, a line edit) have nothing to
/// do for it.
void followEnabledOnly(QAction* action, QWidget* button);
/// Qt tells an assistive tool of each button that is switched on or off, and in Qt 6.4 looks the button's interface
/// up for that before it asks whether any tool listens: that look-up costs more than the repaint. While none listens,
/// a switched button is only repainted; while one does, Qt tells it as before.
void switchQuietlyWhileUnheard(QAbstractButton* button);
/// While it lives, a button inside `whole` that is switched quietly leaves its repaint to `whole`, which is repainted
/// once at the end if any did: asking Qt for a repaint costs about as much for a small button as for a whole toolbar,
/// and switching from editing to browsing switches most of one. Where `whole` has asked for its repaint already, it is
/// not asked again.
class RepaintedWhole {
public:
    explicit RepaintedWhole(QWidget* whole, bool repaintAsked = false);
    ~RepaintedWhole();
    RepaintedWhole(const RepaintedWhole&) = delete;
    RepaintedWhole& operator=(const RepaintedWhole&) = delete;

private:
    QWidget* m_outer;
    bool m_outerOwed;
    bool m_repaintAsked;
};

} // namespace quendral
