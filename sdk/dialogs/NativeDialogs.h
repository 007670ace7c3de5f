#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

// The companion library's dialogs: a title, a message and buttons, drawn by the engine's UI over
// everything else. The answer is the tapped button's label and arrives on the main thread.
struct DialogRequest {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    // Called once with the tapped button's label.
    std::function<void(const std::string& label)> onAnswer;
};

class NativeDialogs {
public:
    // Opens the dialog; a dialog already open stays below the new one.
    static void Show(DialogRequest request);
    // Open dialogs, newest last.
    static std::size_t OpenCount();
    // Answers the newest open dialog as though its button with this label were tapped; false when
    // no dialog is open or none of its buttons has the label.
    static bool Answer(const std::string& label);

    // Tests and scripted runs: each dialog shown is first offered to the answerer; a label answers
    // it at once (on the next frame), nothing leaves it open for the player.
    using Answerer = std::function<std::optional<std::string>(const DialogRequest&)>;
    static void SetScriptedAnswerer(Answerer answerer);
};

} // namespace sdk
