#pragma once
// Windows are built in code: every control carries its given name as its
// objectName, which is also what the window-string translator looks up.

#include <QString>
#include <utility>

// A new widget of type Widget, constructed from the arguments and named.
template <typename Widget, typename... Arguments>
Widget* MakeNamed(const char* name, Arguments&&... arguments) {
    auto* widget = new Widget(std::forward<Arguments>(arguments)...);
    widget->setObjectName(QLatin1String(name));
    return widget;
}
