// The kinds of a message for the user, as data: the computing core returns
// messages with their icon and the title they belong under, and the
// application layer shows them (ui.h).
#pragma once

namespace ellipton {

// The title of every message box of the main window.
inline constexpr const char* ProductTitle = "ELLIPTON 2000";

enum class MsgIcon { None, Information, Question, Exclamation, Critical };
enum class MsgButtons { Ok, YesNo, YesNoDefaultNo };
enum class MsgAnswer { Ok, Yes, No };

}  // namespace ellipton
