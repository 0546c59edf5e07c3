/*
 * Maps each listed window to its action in the menu. An entry goes in three ways: through
 * remove(), through the event filter on Close or Hide, or through the window's destroyed signal.
 * Only visible windows can be added, and a window gets at most one entry.
 */
#include "forms/shell/WindowList.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QWidget>

namespace tandemx {

WindowList::WindowList(QMenu* menu, QObject* parent) : QObject(parent), menu_(menu) { }

bool WindowList::add(QWidget* window, const QString& hint)
{
    if (!window || !window->isVisible())
        return false;
    // A repeated add keeps the existing entry and still reports success.
    if (entries_.count(window))
        return true;
    // The caption is the title at the moment of adding; later title changes are not followed.
    auto* action = menu_->addAction(window->windowTitle());
    action->setStatusTip(hint);
    connect(action, &QAction::triggered, window, [this, window] { raise(window); });
    entries_[window] = action;
    window->installEventFilter(this);
    // This covers windows that are deleted without being closed or hidden. Only the map entry and
    // the action are removed, because the widget is already being destroyed.
    connect(window, &QObject::destroyed, this, [this, window] {
        auto it = entries_.find(window);
        if (it != entries_.end()) {
            delete it->second;
            entries_.erase(it);
        }
    });
    return true;
}

void WindowList::remove(QWidget* window)
{
    auto it = entries_.find(window);
    if (it == entries_.end())
        return;
    delete it->second;
    entries_.erase(it);
    window->removeEventFilter(this);
}

bool WindowList::raise(QWidget* window)
{
    if (!entries_.count(window))
        return false;
    window->show();
    window->raise();
    window->activateWindow();
    window->setFocus();
    return true;
}

QAction* WindowList::entry(QWidget* window) const
{
    auto it = entries_.find(window);
    return it == entries_.end() ? nullptr : it->second;
}

bool WindowList::eventFilter(QObject* watched, QEvent* event)
{
    // Hiding a window drops its entry just as closing does.
    if (event->type() == QEvent::Close || event->type() == QEvent::Hide)
        if (auto* w = qobject_cast<QWidget*>(watched))
            remove(w);
    // The base result is returned, so the window still receives the event.
    return QObject::eventFilter(watched, event);
}

} // namespace tandemx
