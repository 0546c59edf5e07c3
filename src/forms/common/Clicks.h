#pragma once
// Button clicks for the windows that stay alive after they close (the set-up window and its court
// coding, the overview, options and match windows, the member dialog). A mnemonic key ("&Start" by
// Alt+S) clicks its button about 100 ms after the key (QAbstractButton::animateClick); when a key typed
// ahead has closed the window in between, that click reaches a hidden button. There it does nothing:
// "&Start" would otherwise calculate again, out of sight, over the schedule the overviews show.
#include <QAbstractButton>

#include <type_traits>

namespace tandemx {

// Connects a click on button to action: a member function of receiver (a slot or a signal without
// arguments) or a callable.
template <typename Receiver, typename Action>
void onClick(QAbstractButton* button, Receiver* receiver, Action action)
{
    QObject::connect(button, &QAbstractButton::clicked, receiver, [button, receiver, action] {
        if (!button->isVisible())
            return;
        if constexpr (std::is_member_function_pointer_v<Action>)
            (receiver->*action)();
        else
            action();
    });
}

} // namespace tandemx
