#pragma once

#include "ui/form/form_registry.h"

#include <QMainWindow>
#include <QMdiArea>

namespace quendral {

/// A main window away from the screen's corner that holds the forms opened while it lives, as the program's does:
/// a form's own coordinates are then not those of the screen.
class MainWindowHost {
public:
    MainWindowHost()
    {
        m_window.setCentralWidget(m_host);
        m_window.setGeometry(20, 30, 1000, 650);
        m_window.show();
        setFormHost(m_host);
    }
    ~MainWindowHost()
    {
        closeAllForms();
        setFormHost(nullptr);
    }
    MainWindowHost(const MainWindowHost&) = delete;
    MainWindowHost& operator=(const MainWindowHost&) = delete;

private:
    QMainWindow m_window;
    QMdiArea* m_host = new QMdiArea;
};

} // namespace quendral
