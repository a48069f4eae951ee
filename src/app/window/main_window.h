#pragma once

#include "platform/base/clock.h"

#include <QMainWindow>

#include <future>
#include <map>
#include <optional>
#include <vector>

class QDockWidget;
class QLabel;

namespace quendral {

class Desk;
class DockHost;
class MenuDefinition;
struct MenuEntry;
class tmqform;

/// The menu bar, the toolbars, the desk for the forms and the status line.
class MainWindow final : public QMainWindow {
public:
    explicit MainWindow(const MenuDefinition& menu);
    /// Closes all forms.
    ~MainWindow() override;

    /// Has the icons that it shows first read on a worker, which needs neither the dossier nor the log-in.
    static void drawIconsAhead();
    /// The same for the icons of the toolbars' menu entries, once MenuDefinition::readShippedAhead() has started.
    static void drawToolBarIconsAhead();
    /// Reads the style's icons of the toolbars' extension button and the dock's title bar, best once the image plugins
    /// are loaded where the user's store lacks their pictures.
    static void readStandardIcons();
    /// Whether the style makes those icons of the pictures that the user's store keeps, without Qt's image plugins.
    static bool standardIconsKept();
    /// The fonts of its texts: the program's, and its bold for the lanes' message.
    static std::vector<QFont> fonts();
    /// Loads the fonts of its texts. Once the fonts have been found, it waits for nothing else.
    static void loadFontsAhead();
    /// Draws one of the `glyphParts` parts of the glyphs that its texts are made of, in their fonts, once
    /// loadFontsAhead() has loaded them: the fonts keep them, so that the window measures and paints its texts without
    /// having each glyph made first.
    static void drawGlyphsAhead(int part);
    static constexpr int glyphParts = 6;
    /// The fonts that a worker is finding, which the window waits for before its first text: Qt would meanwhile find
    /// them all again on this thread, from the start of the system's font configuration.
    static void findsFontsAhead(std::shared_future<void> found);

    Desk& desk() const { return *m_desk; }
    /// Where the stations and the other device windows lie, beside the forms.
    QDockWidget& stations() const { return *m_stations; }
    /// Restores it when it is minimised, and puts it in front.
    void comeForward();
    /// Shows `appl.lblautomessage` and `appl.lbltaginfo`.
    void showScreenLines();
    /// Shows the stations' dock while it holds windows, as wide as they need, and hides it while it holds none.
    void fitStationDock();

private:
    static Desk* deskOnceFontsAreFound();
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// No toolbar can be switched off.
    QMenu* createPopupMenu() override { return nullptr; }

    /// Has the system give the memory of the window's picture before the window is first painted.
    void preparePicture();
    void addPulldown(const MenuEntry& group);
    /// With the actions of `made` for the entries that have them already.
    void addEntries(QMenu& menu, const std::vector<MenuEntry>& entries,
                    const std::map<const MenuEntry*, QAction*>& made);
    QAction* makeAction(const MenuEntry& entry);
    void addWindowMenu();
    void addLaneMessage();
    /// Where the toolbar is too narrow for the quick buttons' names and the message beside them on two lines, the
    /// buttons show only their icons, with their names under the mouse.
    void fitQuickBar();
    void addStatusLine();
    void addStationDock();
    /// Shows the dock while a window lies in it, wide enough for its columns.
    void restoreStationDock();
    void storeStationDock() const;
    void showDate();
    void applyConditions();

    Desk* m_desk;
    std::shared_future<void> m_pictureReady;
    QDockWidget* m_stations;
    DockHost* m_stationArea;
    int m_neededWidth = 0;
    std::optional<QRect> m_floatingPlace;
    QToolBar* m_quickBar;
    QLabel* m_laneMessage;
    QLabel* m_dateAndDossier;
    std::vector<std::function<void()>> m_conditions;
    /// The pulldowns that were shown when the menu bar's keys were last given.
    std::vector<const QAction*> m_keyedPulldowns;
    const tmqform* m_lastActive = nullptr;
    Timer m_minute{[this] { showDate(); }};
    /// The dock's place as the machine's register holds it, so that one that did not change is not written again.
    mutable QString m_keptDockPlace;
    /// Keeps the dock's place once its windows have settled: those that open together change its width one by one.
    Timer m_keepingDock{[this] { storeStationDock(); }};
};

/// "Quendral - " and the name of the first firm; just "Quendral" while that has none.
QString programCaption(const QString& firm);
QString programCaption();

} // namespace quendral
