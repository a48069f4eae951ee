#pragma once

#include "ui/form/dock_host.h"
#include "ui/form/form_registry.h"

#include <QMdiArea>
#include <QPointer>

#include <functional>

class QEventLoop;

namespace quendral {

/// Puts forms on screen, owns those that are not modal, and knows which one is active.
/// The rest of the program uses it through form_registry.h.
class FormManager {
public:
    static FormManager& instance();

    bool runModal(tmqform& form, FormArguments arguments);
    tmqform* show(std::unique_ptr<tmqform> form, FormArguments arguments);
    bool showWithoutWaiting(tmqform& form, FormArguments arguments);
    void activate(tmqform& form);
    void closeAll();

    /// What a form tells about itself.
    void setActive(tmqform& form);
    void refreshed(const tmqform& form);
    /// Makes room for what a form has come to show, where its window would not do so itself.
    void grewInside(const tmqform& form);
    /// Gives the windows that opened on a smaller desk the room that their contents need there.
    void deskResized(const QObject& desk);
    /// A window was minimised, restored or maximised.
    void windowStateChanged();
    /// Makes what a form that opened minimised left to be made once it is in sight: as it opens in sight after all, or
    /// is first brought back.
    void bringIntoSight(tmqform& form);
    void closed(tmqform& form);
    void forget(tmqform& form);
    /// Deletes the closed forms once control is back in the event loop.
    void releaseClosedSoon();

    std::vector<tmqform*> forms() const;
    tmqform* active() const { return m_active; }
    QMdiArea* host() const { return m_host; }
    void setHost(QMdiArea* host);
    DockHost* dockHost() const { return m_dockHost; }
    void setDockHost(DockHost* host);
    void keepInDock(const tmqform& form) { m_keptInDock.insert(&form); }
    bool isKeptInDock(const tmqform& form) const { return m_keptInDock.contains(&form); }
    void openAt(const tmqform& form, std::function<QPoint()> place) { m_places[&form] = std::move(place); }
    /// In the dock, when there is one.
    bool goesToDock(const tmqform& form) const { return m_dockHost && isKeptInDock(form); }
    void watch(QObject* owner, Action notify);

    std::function<void(tmqform&)> modalStandIn;

private:
    struct Shown {
        tmqform* form;
        QEventLoop* loop;
        bool countsAsScreen;
        int lastActive;
    };

    FormManager();
    void present(tmqform& form, QEventLoop* loop);
    void wait(tmqform& form);
    void activateLatest();
    /// `bringBack`: a window that is minimised or hidden comes back in sight.
    void activate(tmqform& form, bool bringBack);
    /// Brings the program forward, once until the window system answers.
    void activateProgram(QWidget& window);
    void releaseClosed();
    void notify();
    std::vector<Shown>::iterator entryOf(const tmqform& form);

    std::vector<Shown> m_shown;
    std::vector<std::unique_ptr<tmqform>> m_owned;
    std::vector<std::pair<QPointer<QObject>, Action>> m_watchers;
    void followActivation(QMdiArea* host);

    QPointer<QMdiArea> m_host;
    QPointer<DockHost> m_dockHost;
    /// Follows the desk's size for the windows on it.
    QPointer<QObject> m_deskWatch;
    std::set<const tmqform*> m_keptInDock;
    /// Where they open in the window that holds them.
    std::map<const tmqform*, std::function<QPoint()>> m_places;
    tmqform* m_active = nullptr;
    int m_activations = 0;
    /// The window that has been asked to become active, until the window system moves the focus.
    QPointer<QWindow> m_askedActive;
};

} // namespace quendral
